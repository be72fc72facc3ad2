// The browser program as a player meets it: started from its site in a page
// of its own, driven with real mouse and key events, and looked at through
// the page's elements, its accessibility roles and the pixels of its canvases.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

import { openPage, siteFolder, sourceRoot, startSite } from './harness.mjs';

// The main window's layout, in layout pixels of its client area: the board's
// paint box, and the board inside it as a new game draws it (medium squares,
// centred).
export const PAINT_BOX = { left: 8, top: 96, width: 401, height: 305 };
export const CELL = 20;
export const ORIGIN = 50;

export const REFUSED_MOVE = { caption: 'Ошибочка вышла!', text: 'Этот Ход Не Допустим!!!', icon: 'warning' };
export const MISS = {
    caption: 'Ошибочка вышла!', text: '   Ну ты Снайпер!!!\nПопадай хотя бы по полю!', icon: 'warning',
};
export const WIN = {
    caption: 'Доигрался!',
    text: '               Ура ! ! !                       \n            Вы Выйграли!                    \n' +
          '             Вы Герой!                      \n    Вырешьте себе медаль из картошки!       ',
    icon: 'information',
};

// The tour of tests/support/knights_tour.h, [column, row] pairs.
export function knightsTour() {
    const program =
        process.env.VELMORA_KNIGHTS_TOUR ?? path.join(sourceRoot, 'build/web/tests/web/web_knights_tour.js');
    return JSON.parse(execFileSync(process.execPath, ['--no-experimental-fetch', program]).toString());
}

// The program started in a fresh context of `browser`, from a server of its
// own; resolves once the main window shows its Start Game button. A given
// `initScript` runs in the page before the page's own scripts; the page is
// 800 x 600 unless `device` says otherwise (openPage's options).
async function startProgram(browser, { folder = siteFolder, initScript, ...device } = {}) {
    const site = await startSite(folder);
    const opened = await openPage(browser, site, { viewport: { width: 800, height: 600 }, ...device });
    if (initScript) await opened.context.addInitScript(initScript);
    const program = new Program(site, opened);
    await opened.page.goto(site.url);
    await program.startButton.waitFor();
    return program;
}

// Starts the program as startProgram does, plays `play` on it, expects the
// page to have met no problem, and closes it whatever happened.
export async function withProgram(browser, options, play) {
    if (typeof options === 'function') [options, play] = [{}, options];
    const program = await startProgram(browser, options);
    try {
        await play(program);
        assert.deepEqual(program.problems, [], 'requests outside the site, page errors or console errors');
    } finally {
        await program.close();
    }
}

export class Program {
    constructor(site, { context, page, problems }) {
        this.site = site;
        this.context = context;
        this.page = page;
        this.problems = problems;  // requests outside the site, page errors, console errors
        this.mainWindow = page.locator('.velmora-form[aria-label="Velmora"]');
        this.startButton = this.mainWindow.getByRole('button', { name: 'Start Game' });
    }

    async close() {
        await this.context.close();
        await this.site.close();
    }

    // A point of the main window's client area, in page coordinates.
    async clientPoint(x, y) {
        const box = await this.mainWindow.locator('.velmora-client').boundingBox();
        return { x: box.x + x, y: box.y + y };
    }

    async clickClient(x, y, options) {
        const at = await this.clientPoint(x, y);
        await this.page.mouse.click(at.x, at.y, options);
    }

    // The top-left pixel of a square inside its grid lines, and its middle.
    squareCorner(col, row) {
        return [PAINT_BOX.left + ORIGIN + (col - 1) * CELL + 1, PAINT_BOX.top + ORIGIN + (row - 1) * CELL + 1];
    }

    squareMiddle(col, row) {
        const [left, top] = this.squareCorner(col, row);
        return [left - 1 + CELL / 2, top - 1 + CELL / 2];
    }

    async clickSquare(col, row) {
        await this.clickClient(...this.squareMiddle(col, row));
    }

    // The counters "placed" and "left" as they read; null while hidden.
    async counters() {
        return this.mainWindow.locator('input.velmora-edit').evaluateAll(edits =>
            edits.sort((a, b) => a.offsetLeft - b.offsetLeft).map(e => (e.offsetParent ? e.value : null)));
    }

    // What the main window's canvas shows inside a square's grid lines:
    // 'red' (the newest number), 'blue' (an older one) or 'none'.
    async inkIn(col, row) {
        const [left, top] = this.squareCorner(col, row);
        return this.mainWindow.locator('canvas.velmora-canvas').evaluate((canvas, [x, y, side]) => {
            const scale = canvas.width / canvas.clientWidth;
            const pixels = canvas.getContext('2d').getImageData(Math.round(x * scale), Math.round(y * scale),
                                                               Math.floor(side * scale), Math.floor(side * scale)).data;
            let red = 0, blue = 0;
            for (let i = 0; i < pixels.length; i += 4) {
                const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
                if (r > 160 && g < 90 && b < 90) ++red;
                if (b > 160 && r < 90 && g < 90) ++blue;
            }
            return red > blue ? 'red' : blue > red ? 'blue' : 'none';
        }, [left, top, CELL - 1]);
    }

    // True when some of the board's grid lines are drawn.
    async boardDrawn() {
        return this.mainWindow.locator('canvas.velmora-canvas').evaluate((canvas, box) => {
            const scale = canvas.width / canvas.clientWidth;
            const pixels = canvas.getContext('2d').getImageData(box.left * scale, box.top * scale,
                                                               box.width * scale, box.height * scale).data;
            for (let i = 0; i < pixels.length; i += 4)
                if (pixels[i] < 40 && pixels[i + 1] < 40 && pixels[i + 2] < 40) return true;
            return false;
        }, PAINT_BOX);
    }

    // The message box that shows (waiting for one), as it reads.
    async box() {
        const box = this.page.getByRole('alertdialog');
        await box.waitFor();
        return box.evaluate(element => ({
            caption: element.getAttribute('aria-label'),
            text: element.querySelector('.velmora-boxtext').textContent,
            icon: element.querySelector('[data-icon]')?.dataset.icon ?? null,
            buttons: [...element.querySelectorAll('.velmora-boxbutton')].map(button => button.textContent),
        }));
    }

    // Clicks the box's button that reads `button` and waits until that box
    // has gone (another may follow it at once).
    async answerBox(button) {
        const box = this.page.locator(`#${await this.page.getByRole('alertdialog').getAttribute('id')}`);
        await box.locator('.velmora-boxbutton').filter({ hasText: new RegExp(`^${button}$`) }).click();
        await box.waitFor({ state: 'detached' });
    }

    // Opens a menu of the main window's bar with the mouse and clicks the
    // items of the path, a submenu's entry first (a submenu opened by the
    // click may open its own first submenu too).
    async chooseMenu(barEntry, ...path) {
        await this.mainWindow.getByRole('menubar').getByRole('menuitem', { name: barEntry }).click();
        for (const item of path)
            await this.page.locator(`.velmora-menu .velmora-menuitem[aria-label="${item}"]`).click();
    }
}
