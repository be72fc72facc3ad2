// Saved games in headless Chromium: saved into a file the browser's save
// picker hands over and loaded from one its open picker hands over (the
// pickers' own windows answered by stand-ins that pick files of the page's
// private file system, so the program writes and reads through the browser's
// real file handles), saved as a download where the browser has no picker,
// and a damaged file, chosen through the file input, refused with its code.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import { launchChromium } from './harness.mjs';
import { withProgram } from './program.mjs';

// 1 at column 3, row 4, 2 at column 5, row 5, 3 at column 4, row 3.
const MOVES = [[3, 4], [5, 5], [4, 3]];
const SAVED = '#;3,4,1;4,3,3;5,5,2:3#';

let browser;
before(async () => { browser = await launchChromium(); });
after(() => browser?.close());

async function playThreeMoves(program) {
    await program.startButton.click();
    for (const square of MOVES) await program.clickSquare(...square);
}

// The pickers answer with a file of the page's private file system (made
// with `content` for the open picker); the names asked for are noted.
function pickFromPrivateFiles(program, name, content) {
    return program.page.evaluate(async ([name, content]) => {
        const folder = await navigator.storage.getDirectory();
        const handle = await folder.getFileHandle(name, { create: true });
        if (content !== null) {
            const writable = await handle.createWritable();
            await writable.write(content);
            await writable.close();
        }
        window.pickersShown = [];
        window.showSaveFilePicker = async options => { window.pickersShown.push(['save', options]); return handle; };
        window.showOpenFilePicker = async options => { window.pickersShown.push(['open', options]); return [handle]; };
    }, [name, content]);
}

function privateFile(program, name) {
    return program.page.evaluate(async name => {
        const folder = await navigator.storage.getDirectory();
        return (await (await folder.getFileHandle(name)).getFile()).text();
    }, name);
}

async function expectLoadedGame(program) {
    assert.deepEqual(await program.counters(), ['3', '97']);
    assert.equal(await program.inkIn(4, 3), 'red');
    assert.equal(await program.inkIn(3, 4), 'blue');
    assert.equal(await program.inkIn(5, 5), 'blue');
    assert.equal(await program.inkIn(1, 1), 'none');
}

test('a game saved into the file the save picker hands over, and loaded from it again', async () => {
    await withProgram(browser, async saver => {
        await pickFromPrivateFiles(saver, 'game.vlm', null);
        await playThreeMoves(saver);
        await saver.chooseMenu('Game', 'Save Game');
        await saver.page.waitForFunction(async () => {
            const folder = await navigator.storage.getDirectory();
            return (await (await folder.getFileHandle('game.vlm')).getFile()).size > 0;
    });
    assert.equal(await privateFile(saver, 'game.vlm'), SAVED);
    const [[kind, options]] = await saver.page.evaluate(() => window.pickersShown);
    assert.equal(kind, 'save');
    assert.deepEqual(options.types.map(type => type.accept), [{ 'application/octet-stream': ['.vlm'] }]);
    });

    await withProgram(browser, async loader => {
        await pickFromPrivateFiles(loader, 'game.vlm', SAVED);
        await loader.chooseMenu('Game', 'Load Game');
        await loader.page.waitForFunction(() => document.querySelector('[role=grid]'));
        await expectLoadedGame(loader);
        // The game goes on from its last number.
        await loader.clickSquare(6, 4);
        assert.deepEqual(await loader.counters(), ['4', '96']);
    });
});

test('without a save picker the game is saved as a download under the name asked for', async () => {
    await withProgram(browser, async program => {
        await program.page.evaluate(() => { window.showSaveFilePicker = undefined; });
        await playThreeMoves(program);
        await program.chooseMenu('Game', 'Save Game');
        const nameBox = program.page.getByRole('dialog', { name: 'Save As' });
        await nameBox.getByRole('textbox').fill('my.game');  // cut at its first full stop
        const downloaded = program.page.waitForEvent('download');
        await nameBox.getByRole('button', { name: 'OK' }).click();
        const download = await downloaded;
        assert.equal(download.suggestedFilename(), 'my.vlm');
        assert.equal(readFileSync(await download.path(), 'latin1'), SAVED);
    });
});

test('a damaged file chosen through the file input is refused with its fault code', async () => {
    await withProgram(browser, async program => {
        await program.page.evaluate(() => { window.showOpenFilePicker = undefined; });
        const chooser = program.page.waitForEvent('filechooser');
        await program.chooseMenu('Game', 'Load Game');
        await (await chooser).setFiles({ name: 'damaged.vlm', mimeType: 'application/octet-stream',
                                         buffer: Buffer.from(';3,4,1:1#') });  // no leading '#'
        assert.deepEqual(await program.box(), {
            caption: 'Error --[CODE:10]--', text: 'Фаил повреждён!', icon: 'error', buttons: ['OK'],
    });
    await program.answerBox('OK');
    assert.deepEqual(await program.counters(), [null, null]);
    });
});
