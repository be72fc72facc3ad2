// The program at device scale factors 1 and 2: canvases in device pixels,
// the start picture drawn from the bitmap made for that scale pixel for
// pixel, the board's lines whole device pixels with no blur, and the about
// dialog's clip drawn from the drawing for the scale, the only one fetched. Each look
// is saved as a screenshot for a person to see (VELMORA_SCREENSHOTS, by
// default build/web/screenshots).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';

import { launchChromium, sourceRoot } from './harness.mjs';
import { PAINT_BOX, ORIGIN, CELL, withProgram } from './program.mjs';

const screenshots = process.env.VELMORA_SCREENSHOTS ?? path.join(sourceRoot, 'build/web/screenshots');
const START_PICTURE = { left: 120, top: 192, side: 180 };  // the main window's Image1, in layout pixels
const BITMAPS = { 1: 'board.bmp', 2: 'board@2x.bmp' };

let browser;
before(async () => {
    mkdirSync(screenshots, { recursive: true });
    browser = await launchChromium();
});
after(() => browser?.close());

// An uncompressed 8-bit Windows bitmap as rows of [r, g, b], top row first.
function readBitmap(file) {
    const bytes = readFileSync(file);
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const [offset, width, height] = [view.getUint32(10, true), view.getInt32(18, true), view.getInt32(22, true)];
    assert.equal(view.getUint16(28, true), 8, `${file}: 8 bits a pixel`);
    const paletteAt = 14 + view.getUint32(14, true);
    const stride = Math.ceil(width / 4) * 4;
    const rows = [];
    for (let y = 0; y < Math.abs(height); ++y) {
        const stored = height > 0 ? Math.abs(height) - 1 - y : y;
        const row = [];
        for (let x = 0; x < width; ++x) {
            const entry = paletteAt + 4 * bytes[offset + stored * stride + x];
            row.push([bytes[entry + 2], bytes[entry + 1], bytes[entry]]);
        }
        rows.push(row);
    }
    return rows;
}

// Device pixels of the main window's canvas, [r, g, b] rows, from a layout rectangle.
function canvasPixels(program, left, top, width, height) {
    return program.mainWindow.locator('canvas.velmora-canvas').evaluate((canvas, [x, y, w, h]) => {
        const scale = canvas.width / canvas.clientWidth;
        const data = canvas.getContext('2d').getImageData(x * scale, y * scale, w * scale, h * scale).data;
        const rows = [];
        for (let row = 0; row < h * scale; ++row) {
            const pixels = [];
            for (let col = 0; col < w * scale; ++col) {
                const i = 4 * (row * w * scale + col);
                pixels.push([data[i], data[i + 1], data[i + 2]]);
            }
            rows.push(pixels);
        }
        return rows;
    }, [left, top, width, height]);
}

for (const scale of [1, 2]) {
    test(`at device scale factor ${scale} the pictures are drawn for it and the lines are sharp`, async () => {
        await withProgram(browser, { deviceScaleFactor: scale }, async program => {
            const canvas = program.mainWindow.locator('canvas.velmora-canvas');
            assert.deepEqual(await canvas.evaluate(c => [c.width, c.height, c.clientWidth, c.clientHeight]),
                             [418 * scale, 407 * scale, 418, 407]);
            await program.page.screenshot({ path: path.join(screenshots, `start-look@${scale}x.png`) });

            const drawn = await canvasPixels(program, START_PICTURE.left, START_PICTURE.top, START_PICTURE.side,
                                             START_PICTURE.side);
            const bitmap = readBitmap(path.join(sourceRoot, 'assets/images', BITMAPS[scale]));
            assert.equal(drawn.length, bitmap.length);
            const differing = drawn.flatMap((row, y) => row.filter((pixel, x) =>
                pixel.some((channel, c) => Math.abs(channel - bitmap[y][x][c]) > 2)));
            assert.equal(differing.length, 0, `${differing.length} pixels differ from ${BITMAPS[scale]}`);

            await program.startButton.click();
            await program.clickSquare(1, 1);
            await program.page.screenshot({ path: path.join(screenshots, `game@${scale}x.png`) });
            // Across the board's first vertical line, in the middle of its first square: one layout
            // pixel of line, `scale` device pixels wide, and the square's colour beside it, nothing between.
            const left = PAINT_BOX.left + ORIGIN;
            const [across] = await canvasPixels(program, left - 2, PAINT_BOX.top + ORIGIN + CELL / 2 + 3, 5, 1);
            const colour = pixel => pixel.join(',');
            const dark = across.filter(([r, g, b]) => Math.max(r, g, b) <= 40);
            assert.equal(dark.length, scale, JSON.stringify(across));
            assert.deepEqual(new Set(across.map(colour)), new Set([colour(dark[0]), colour(across[0])]),
                             JSON.stringify(across));
        });
    });
}

// The clip's frame size from its AVI main header ('avih': width and height at 32 and 36).
function clipSize(file) {
    const bytes = readFileSync(path.join(sourceRoot, 'assets/Data', file));
    const at = bytes.indexOf('avih') + 8;
    return [bytes.readUInt32LE(at + 32), bytes.readUInt32LE(at + 36)];
}

for (const [scale, drawing] of [[1, 'Cool.avi'], [1.5, 'Cool@1.5x.avi'], [2, 'Cool@2x.avi']]) {
    test(`at device scale factor ${scale} the clip is drawn from ${drawing}, the only drawing fetched`, async () => {
        await withProgram(browser, { deviceScaleFactor: scale }, async program => {
            await program.page.evaluate(() => {
                const clipFrame = VelmoraDom.clipFrame;
                VelmoraDom.clipFrame = function (id, wid, w, h) {
                    window.clipFrameSize = [w, h];
                    return clipFrame.apply(this, arguments);
                };
            });
            await program.clickClient(200, 150, { button: 'right' });
            await program.page.locator('.velmora-menu .velmora-menuitem[aria-label="About Автор"]').click();
            await program.page.waitForFunction(() => window.clipFrameSize?.[0] > 0);
            assert.deepEqual(await program.page.evaluate(() => window.clipFrameSize), clipSize(drawing));
            const fetched = await program.page.evaluate(() => performance.getEntriesByType('resource')
                .map(entry => decodeURIComponent(new URL(entry.name).pathname))
                .filter(name => name.startsWith('/Data/')));
            assert.deepEqual(fetched, ['/Data/drawings.json', ...(scale === 1 ? [] : [`/Data/${drawing}`])]);
        });
    });
}

test('a pixel ratio that changes has its drawing fetched before the clip is drawn anew', async () => {
    await withProgram(browser, async program => {
        await program.clickClient(200, 150, { button: 'right' });
        await program.page.locator('.velmora-menu .velmora-menuitem[aria-label="About Автор"]').click();
        await program.page.evaluate(() => {
            const clipFrame = VelmoraDom.clipFrame;
            VelmoraDom.clipFrame = function (id, wid, w, h) {
                window.clipFrameSize = [w, h];
                return clipFrame.apply(this, arguments);
            };
        });
        const cdp = await program.context.newCDPSession(program.page);
        // Another ratio, as a zoom gives it, with a resize.
        await cdp.send('Emulation.setDeviceMetricsOverride', { width: 790, height: 600, deviceScaleFactor: 2,
                                                               mobile: false });
        await program.page.waitForFunction(([w, h]) => window.clipFrameSize?.join() === `${w},${h}`,
                                           clipSize('Cool@2x.avi'));
    });
});
