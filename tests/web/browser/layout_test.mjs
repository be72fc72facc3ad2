// The page's widgets where the desktop program puts them: the main window's
// layout as the native build writes it (build/debug/window-layout.sh, made
// by tests/layout/write_window_layout.cpp from the model the Qt program
// realises) against the places of the page's elements (native controls and
// the elements that lie over painted widgets), within 2 px, at the start look
// and during a game. Only the native debug build writes the layout, and
// scripts/test builds it before the web build; without it the test is skipped.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';

import { launchChromium, sourceRoot } from './harness.mjs';
import { withProgram } from './program.mjs';

const layoutFile = process.env.VELMORA_WINDOW_LAYOUT ?? path.join(sourceRoot, 'build/debug/window-layout.sh');
const TOLERANCE = 2;

let browser;
before(async () => { browser = await launchChromium(); });
after(() => browser?.close());

// The layout file's client size, squares' middles and widgets' bounds, the
// widgets in the form's order (the page's data-wid).
function readLayout(file) {
    const text = readFileSync(file, 'utf8');
    const number = name => Number(text.match(new RegExp(`^${name}=(\\d+)$`, 'm'))[1]);
    const middles = name => Object.fromEntries([...text.match(new RegExp(`^${name}=\\((.*)\\)$`, 'm'))[1]
        .matchAll(/\[(\d+)\]=(\d+)/g)].map(([, index, value]) => [Number(index), Number(value)]));
    const widgets = [...text.matchAll(/^(\w+)_LEFT=(\d+) \1_TOP=(\d+) \1_RIGHT=(\d+) \1_BOTTOM=(\d+)/gm)]
        .map(([, name, ...bounds]) => ({ name, bounds: bounds.map(Number) }));
    return { client: [number('CLIENT_WIDTH'), number('CLIENT_HEIGHT')], squareX: middles('SQUARE_X'),
             squareY: middles('SQUARE_Y'), widgets };
}

// The main window's shown widget elements, { wid: [left, top, right, bottom] } in
// its client area, and the client's size.
function pagePlaces(program) {
    return program.mainWindow.locator('.velmora-client').evaluate(client => {
        const origin = client.getBoundingClientRect();
        const places = {};
        for (const e of client.querySelectorAll('[data-wid]')) {
            const b = e.getBoundingClientRect();
            if (b.width === 0 && b.height === 0) continue;  // hidden
            places[e.dataset.wid] = [b.left - origin.left, b.top - origin.top, b.right - origin.left,
                                     b.bottom - origin.top];
        }
        return { places, client: [origin.width, origin.height] };
    });
}

// Names of the widgets shown on the page, each checked against its layout bounds.
async function expectPlaces(program, layout) {
    const { places, client } = await pagePlaces(program);
    assert.deepEqual(client, layout.client);
    const shown = [];
    for (const [wid, place] of Object.entries(places)) {
        const { name, bounds } = layout.widgets[Number(wid)];
        const off = place.map((p, i) => Math.abs(p - bounds[i]));
        assert.ok(off.every(d => d <= TOLERANCE), `${name}: page ${place}, desktop ${bounds}`);
        shown.push(name);
    }
    return shown.sort();
}

test('the widgets and squares lie where the desktop program puts them', { skip: !existsSync(layoutFile) &&
     `no ${layoutFile}: the native debug build writes it` }, async () => {
    const layout = readLayout(layoutFile);
    await withProgram(browser, async program => {
        assert.deepEqual(await expectPlaces(program, layout),
                         ['Bevel1', 'Image1', 'Label3', 'Label4', 'Panel1', 'StartGam']);

        await program.startButton.click();
        await program.clickSquare(3, 4);
        await program.page.locator('[role=gridcell][aria-label="Column 3, row 4, 1"]').waitFor();
        assert.deepEqual(await expectPlaces(program, layout),
                         ['Bevel1', 'Edit1', 'Edit2', 'Label1', 'Label2', 'Label4', 'PaintBox1', 'Panel1',
                          'StartGam']);
        // The squares' cells, centred on the squares' middles.
        const board = layout.widgets.findIndex(w => w.name === 'PaintBox1');
        const middles = await program.mainWindow.locator('.velmora-client').evaluate((client, board) => {
            const origin = client.getBoundingClientRect();
            return [...client.querySelectorAll(`[id^="velmora-cell-1-${board}-"]`)].map(cell => {
                const b = cell.getBoundingClientRect();
                return [(b.left + b.right) / 2 - origin.left, (b.top + b.bottom) / 2 - origin.top];
            });
        }, board);
        assert.equal(middles.length, 100);
        middles.forEach(([x, y], index) => {
            const [col, row] = [index % 10 + 1, Math.floor(index / 10) + 1];
            assert.ok(Math.abs(x - layout.squareX[col]) <= TOLERANCE && Math.abs(y - layout.squareY[row]) <= TOLERANCE,
                      `square ${col},${row}: page ${x},${y}, desktop ${layout.squareX[col]},${layout.squareY[row]}`);
        });
    });
});
