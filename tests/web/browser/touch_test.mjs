// The game on a phone: a page of 390 x 844 at three device pixels a pixel,
// played by touch. The desktop scales down to fit the page, a tap plays the
// square drawn under the finger and a screen reader finds that square's cell
// there, a long press opens the context menu and plays nothing, menus and
// boxes take taps, no hint follows a touch; the mouse meets the same
// mapping, and a turned page is fitted anew. Screenshots go into
// VELMORA_SCREENSHOTS (by default build/web/screenshots).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';

import { launchChromium, sourceRoot } from './harness.mjs';
import { CELL, ORIGIN, PAINT_BOX, REFUSED_MOVE, withProgram } from './program.mjs';

const screenshots = process.env.VELMORA_SCREENSHOTS ?? path.join(sourceRoot, 'build/web/screenshots');
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const DEVICE_PIXEL = 1 / PHONE.deviceScaleFactor;
const HINT_PAUSE = 500;  // the main window's hint shows after the mouse rests this long

// Through the four corners and along every edge, each a knight's move from the one before: [column, row].
const WAY = [[1, 1], [2, 3], [4, 4], [6, 3], [8, 2], [10, 1], [9, 3], [10, 5], [9, 7], [8, 9], [10, 10], [9, 8],
             [7, 9], [5, 10], [3, 9], [1, 10]];

let browser;
before(async () => {
    mkdirSync(screenshots, { recursive: true });
    browser = await launchChromium();
});
after(() => browser?.close());

function onPhone(play) { return withProgram(browser, PHONE, play); }

// The window (the main one unless given) lies wholly in the page, which scrolls nowhere.
async function expectFits(program, window = program.mainWindow) {
    const page = program.page.viewportSize();
    const box = await window.boundingBox();
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= page.width && box.y + box.height <= page.height,
              `a window at ${JSON.stringify(box)} on a page of ${JSON.stringify(page)}`);
    assert.deepEqual(await program.page.evaluate(() => {
        const screen = document.getElementById('velmora-screen');
        return [document.documentElement.scrollWidth <= innerWidth, screen.scrollWidth <= screen.clientWidth,
                screen.scrollHeight <= screen.clientHeight];
    }), [true, true, true], 'the page or the screen scrolls');
}

// Where the page shows the main window's client area: its top left, and the
// page pixels of a layout pixel.
async function clientOnPage(program) {
    const client = program.mainWindow.locator('.velmora-client');
    const box = await client.boundingBox();
    return { x: box.x, y: box.y, scale: box.width / await client.evaluate(element => element.offsetWidth) };
}

// A square on the page with the grid lines at its top and left, as the
// model bounds its cell.
function squareOnPage(client, [col, row]) {
    const left = PAINT_BOX.left + ORIGIN + (col - 1) * CELL, top = PAINT_BOX.top + ORIGIN + (row - 1) * CELL;
    return { x: client.x + left * client.scale, y: client.y + top * client.scale, side: CELL * client.scale };
}

// A point one device pixel inside an inner corner of the square's grid
// lines: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
function justInside(client, square, corner) {
    const near = at => at + client.scale + DEVICE_PIXEL, far = at => at + square.side - DEVICE_PIXEL;
    return { x: corner === 1 || corner === 2 ? far(square.x) : near(square.x),
             y: corner >= 2 ? far(square.y) : near(square.y) };
}

function middle(square) { return { x: square.x + square.side / 2, y: square.y + square.side / 2 }; }

function cellReading(program, [col, row], number) {
    return program.page.locator(`[role=gridcell][aria-label="Column ${col}, row ${row}, ${number}"]`);
}

async function tap(program, at) { await program.page.touchscreen.tap(at.x, at.y); }

// A pen's events, which the browser hands on as a mouse's too: over the page,
// pressed and lifted.
async function pen(program, types, at) {
    const cdp = await program.context.newCDPSession(program.page);
    for (const type of types)
        await cdp.send('Input.dispatchMouseEvent', { type, ...at, button: type === 'mouseMoved' ? 'none' : 'left',
                                                    clickCount: 1, pointerType: 'pen' });
}
const penTap = (program, at) => pen(program, ['mouseMoved', 'mousePressed', 'mouseReleased'], at);

async function startGameByTap(program) {
    const button = await program.startButton.boundingBox();
    await tap(program, { x: button.x + button.width / 2, y: button.y + button.height / 2 });
    await program.page.getByRole('grid').waitFor();
}

// Notes whether the hint shows at any time from now on.
function watchHint(program) {
    return program.page.evaluate(() => {
        const hint = document.getElementById('velmora-hint');
        window.hintShowed = false;
        new MutationObserver(() => { window.hintShowed ||= hint.style.display === 'block'; })
            .observe(hint, { attributes: true });
    });
}

// A finger held on the page until the context menu shows, then lifted.
async function longPress(program, at) {
    const cdp = await program.context.newCDPSession(program.page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
    await program.page.locator('.velmora-menu').waitFor();
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The page boxes of the accessibility tree's cells so named, where a screen
// reader under a finger finds them.
async function cellBoxesInTree(program, names) {
    const cdp = await program.context.newCDPSession(program.page);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    return Promise.all(names.map(async name => {
        const cell = nodes.find(node => node.role?.value === 'gridcell' && node.name?.value === name);
        assert.ok(cell, `no cell "${name}" in the accessibility tree`);
        const { model } = await cdp.send('DOM.getBoxModel', { backendNodeId: cell.backendDOMNodeId });
        const [left, top, right, , , bottom] = model.border;
        return { x: left, y: top, width: right - left, height: bottom - top };
    }));
}

test('the desktop fits the phone, each tap of a finger or pen plays the square drawn under it, where its cell lies, ' +
     'and no hint follows', async () => {
    await onPhone(async program => {
        await expectFits(program);
        await program.page.screenshot({ path: path.join(screenshots, 'phone-start-look.png') });
        await watchHint(program);
        await startGameByTap(program);
        const client = await clientOnPage(program);
        assert.ok(client.scale < 1, `the desktop is not scaled down (${client.scale})`);
        for (const [i, square] of WAY.entries()) {
            await (i % 3 === 2 ? penTap : tap)(program, justInside(client, squareOnPage(client, square), i % 4));
            await cellReading(program, square, i + 1).waitFor({ timeout: 5000 });
        }
        assert.deepEqual(await program.counters(), [String(WAY.length), String(100 - WAY.length)]);
        const cells = await cellBoxesInTree(program, WAY.map(([col, row], i) => `Column ${col}, row ${row}, ${i + 1}`));
        for (const [i, square] of WAY.entries()) {
            assert.equal(await program.inkIn(...square), i === WAY.length - 1 ? 'red' : 'blue', `square ${square}`);
            const [cell, drawn] = [cells[i], squareOnPage(client, square)];
            for (const [got, wanted] of [[cell.x, drawn.x], [cell.y, drawn.y], [cell.width, drawn.side],
                                         [cell.height, drawn.side]])
                assert.ok(Math.abs(got - wanted) < 0.5,
                          `cell ${square}: ${JSON.stringify(cell)}, drawn ${JSON.stringify(drawn)}`);
        }
        await program.page.screenshot({ path: path.join(screenshots, 'phone-game.png') });
        // A pen resting over a control with a hint, as a mouse would.
        const button = await program.startButton.boundingBox();
        await pen(program, ['mouseMoved'], { x: button.x + button.width / 2, y: button.y + button.height / 2 });
        await program.page.waitForTimeout(2 * HINT_PAUSE);
        assert.equal(await program.page.evaluate(() => window.hintShowed), false, 'a hint showed after touches');
    });
});

test('a long press opens the context menu at the finger and plays nothing; menus and boxes take taps', async () => {
    await onPhone(async program => {
        await startGameByTap(program);
        const client = await clientOnPage(program);
        await tap(program, middle(squareOnPage(client, [3, 4])));
        await cellReading(program, [3, 4], 1).waitFor();
        const finger = middle(squareOnPage(client, [5, 5]));
        await longPress(program, finger);
        const menu = await program.page.locator('.velmora-menu').boundingBox();
        assert.ok(Math.abs(menu.x - finger.x) <= client.scale && Math.abs(menu.y - finger.y) <= client.scale,
                  `menu at ${menu.x},${menu.y}, finger at ${finger.x},${finger.y}`);
        await program.page.screenshot({ path: path.join(screenshots, 'phone-context-menu.png') });
        const about = program.page.locator('.velmora-menu .velmora-menuitem[aria-label="About Автор"]');
        await about.tap();
        const dialog = program.page.locator('.velmora-form[aria-label="About Me"]');
        await dialog.waitFor();
        await expectFits(program, dialog);  // placed for a larger screen, kept on this one
        await dialog.getByRole('button', { name: 'Cool Game' }).tap();
        await dialog.waitFor({ state: 'hidden' });
        assert.deepEqual(await program.counters(), ['1', '99']);
        assert.equal(await program.inkIn(5, 5), 'none');

        // A tap beside an open menu closes it and plays nothing.
        await program.mainWindow.getByRole('menubar').getByRole('menuitem', { name: 'Info' }).tap();
        await program.page.locator('.velmora-menu').waitFor();
        await tap(program, middle(squareOnPage(client, [5, 5])));
        await program.page.locator('.velmora-menu').waitFor({ state: 'detached' });
        // A square no knight reaches: the warning, answered by a tap.
        await tap(program, middle(squareOnPage(client, [4, 4])));
        assert.deepEqual(await program.box(), { ...REFUSED_MOVE, buttons: ['OK'] });
        await program.page.getByRole('alertdialog').getByRole('button', { name: 'OK' }).tap();
        await program.page.getByRole('alertdialog').waitFor({ state: 'detached' });
        await tap(program, middle(squareOnPage(client, [5, 5])));
        await cellReading(program, [5, 5], 2).waitFor();
        assert.deepEqual(await program.counters(), ['2', '98']);
    });
});

test('the mouse plays where it points on the scaled desktop', async () => {
    await onPhone(async program => {
        await program.startButton.click();
        const client = await clientOnPage(program);
        const corner = justInside(client, squareOnPage(client, [10, 10]), 2);
        await program.page.mouse.click(corner.x, corner.y);
        await cellReading(program, [10, 10], 1).waitFor({ timeout: 5000 });
    });
});

test('a page turned on its side is fitted anew, the window still in its middle, and a tap still plays the square under it', async () => {
    await onPhone(async program => {
        await startGameByTap(program);
        // The page's own handler of the resize runs before this one, added after it.
        const resized =
            program.page.evaluate(() => new Promise(done => addEventListener('resize', done, { once: true })));
        await program.page.setViewportSize({ width: PHONE.viewport.height, height: PHONE.viewport.width });
        await resized;
        await expectFits(program);
        // The window the program centred, and nobody moved, is in the middle of the turned page.
        const page = program.page.viewportSize(), window = await program.mainWindow.boundingBox();
        assert.ok(Math.abs(window.x + window.width / 2 - page.width / 2) <= 1, `window at ${JSON.stringify(window)}`);
        const client = await clientOnPage(program);
        await tap(program, justInside(client, squareOnPage(client, [1, 10]), 3));
        await cellReading(program, [1, 10], 1).waitFor({ timeout: 5000 });
        await program.page.screenshot({ path: path.join(screenshots, 'phone-turned.png') });
    });
});
