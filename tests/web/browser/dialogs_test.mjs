// The information dialogs and boxes in headless Chromium: the rules from F1,
// the version dialog from the Info menu with its mail link, the about
// dialog from the context menu with its gallery chord, the question before
// a game in progress is given up for a new one, and UnRegistry's question
// and notice, after which the program ends and the page says so.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { launchChromium } from './harness.mjs';
import { withProgram } from './program.mjs';

let browser;
before(async () => { browser = await launchChromium(); });
after(() => browser?.close());

// Addresses the page hands to the browser to open, through a link it clicks
// or a new window, are noted instead of followed; runs before the page's scripts.
function noteLinks() {
    window.linksOpened = [];
    window.open = url => { window.linksOpened.push(url); return null; };
    document.addEventListener('click', event => {
        const link = event.target.closest?.('a[href]');
        if (!link) return;
        window.linksOpened.push(link.href);
        event.preventDefault();
    }, true);
}

function dialog(program, caption) {
    return program.page.locator(`.velmora-form[aria-label="${caption}"]`);
}

// A click on the main window's Start Game button, at its place on the
// screen, starts a game unless a modal window takes it.
async function clickWhereStartGameIs(program) {
    const box = await program.startButton.boundingBox();
    await program.page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

async function expectModal(program, window) {
    assert.equal(await window.getAttribute('aria-modal'), 'true');
    await clickWhereStartGameIs(program);
    assert.deepEqual(await program.counters(), [null, null]);
}

test('F1 opens the rules, modal; Escape leaves them open and Enter closes them', async () => {
    await withProgram(browser, async program => {
        await program.page.keyboard.press('F1');
        const rules = dialog(program, 'About Rules');
        await rules.waitFor();
        await expectModal(program, rules);
        await program.page.keyboard.press('Escape');  // no cancel button: nothing happens
        assert.ok(await rules.isVisible());
        await program.page.keyboard.press('Enter');
        await rules.waitFor({ state: 'hidden' });
        await program.startButton.click();  // the main window takes input again
        assert.deepEqual(await program.counters(), ['0', '100']);
    });
});

test('the version dialog from the Info menu follows its mail link and stays open', async () => {
    await withProgram(browser, { initScript: noteLinks }, async program => {
        await program.chooseMenu('Info', 'Version');
        const version = dialog(program, 'About Version');
        await version.waitFor();
        await expectModal(program, version);
        // The first address: its label's middle, inside the "Прочее:" group.
        const client = await version.locator('.velmora-client').boundingBox();
        await program.page.mouse.click(client.x + 8 + 16 + 233 / 2, client.y + 136 + 32 + 13 / 2);
        await program.page.waitForFunction(() => window.linksOpened.length > 0);
        assert.deepEqual(await program.page.evaluate(() => window.linksOpened), ['mailto:lev.morozov@example.org']);
        assert.ok(await version.isVisible());
        await version.getByRole('button', { name: 'OK' }).click();
        await version.waitFor({ state: 'hidden' });
    });
});

// The author's name is red in every other half second of the blink.
function nameIsRed(about) {
    return about.locator('canvas.velmora-canvas').evaluate(canvas => {
        const scale = canvas.width / canvas.clientWidth;
        const pixels = canvas.getContext('2d').getImageData(64 * scale, 8 * scale, 121 * scale, 17 * scale).data;
        for (let i = 0; i < pixels.length; i += 4)
            if (pixels[i] > 200 && pixels[i + 1] < 60 && pixels[i + 2] < 60) return true;
        return false;
    });
}

async function untilNameTurnsRed(program, about) {
    await program.page.waitForFunction(() => true);
    for (const wanted of [false, true])
        for (let tries = 0; (await nameIsRed(about)) !== wanted; ++tries) {
            assert.ok(tries < 100, 'the name does not blink');
            await program.page.waitForTimeout(20);
        }
}

test('the about dialog from the context menu opens its gallery on the chord and a Yes', async () => {
    await withProgram(browser, async program => {
        await program.clickClient(200, 150, { button: 'right' });
        await program.page.locator('.velmora-menu .velmora-menuitem[aria-label="About Автор"]').click();
        const about = dialog(program, 'About Me');
        await about.waitFor();
        await expectModal(program, about);
        const closedHeight = (await about.boundingBox()).height;
        // V pressed with Shift and Ctrl, released with Shift alone, while the name is red.
        const keyboard = program.page.keyboard;
        const confirm = program.page.getByRole('alertdialog');
        for (let tries = 0; tries < 3 && !(await confirm.count()); ++tries) {
            await untilNameTurnsRed(program, about);
            await keyboard.down('Shift');
            await keyboard.down('Control');
            await keyboard.down('KeyV');
            await keyboard.up('Control');
            await keyboard.up('KeyV');
            await keyboard.up('Shift');
            await program.page.waitForTimeout(50);
        }
        assert.deepEqual(await program.box(), {
            caption: 'Confirm', text: 'Ohhh! You Get Secret\nYou Want look Secret Picture?', icon: 'question',
            buttons: ['Yes', 'No'],
    });
    await program.answerBox('Yes');
    assert.equal((await about.boundingBox()).height, closedHeight + 230);
    await about.getByRole('button', { name: 'Cool Game' }).click();
    await about.waitFor({ state: 'hidden' });
    });
});

test('a new game during one asks first, and No keeps the game', async () => {
    await withProgram(browser, async program => {
        await program.startButton.click();
        await program.clickSquare(3, 4);
        await program.clickSquare(5, 5);  // one number is not worth a question
        await program.page.keyboard.press('F2');
        assert.deepEqual(await program.box(), {
            caption: 'Внимание!', text: 'Вы хотите закончить эту игру?', icon: 'question', buttons: ['Yes', 'No'],
    });
    await program.answerBox('No');
    assert.deepEqual(await program.counters(), ['2', '98']);
    await program.page.keyboard.press('F2');
    await program.answerBox('Yes');
    assert.deepEqual(await program.counters(), ['0', '100']);
    assert.equal(await program.inkIn(3, 4), 'none');
    });
});

test('UnRegistry asks, tells that it is done, and the program ends with a page that offers a new start', async () => {
    await withProgram(browser, async program => {
        await program.chooseMenu('Game', 'UnRegistry');
        assert.deepEqual(await program.box(), {
            caption: 'Внимание!',
            text: 'Вы действительно хотите Отменить регистрацию в реестре?\n   А затем удалить Игру?\n',
            icon: 'question',
            buttons: ['Yes', 'No'],
        });
        await program.answerBox('Yes');
        assert.deepEqual(await program.box(), {
            caption: 'Операция завершена!', text: 'Теперь Можете удалить папку Где находится игра!', icon: null,
            buttons: ['OK'],
        });
        await program.answerBox('OK');
        const ended = program.page.getByRole('alert');
        await ended.getByText('The game has ended.').waitFor();
        assert.equal(await program.mainWindow.isVisible(), false);
        await ended.getByRole('button', { name: 'Start the game again' }).click();
        await program.startButton.waitFor();
    });
});
