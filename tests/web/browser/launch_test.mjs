// Saved games opened with the installed app. Chromium installs the site as an
// app, in a profile of the test's own, and launches it with files as the
// system's file manager has it do (the DevTools protocol's PWA domain, which
// goes through the browser's own launch). The game starts with the file as
// with one named on a command line: a sound one in play, a damaged one's fault
// shown before the main window, which then opens in its start look; with no
// network too, from the service worker's copy of the site.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { chromiumPath, playwright, siteFolder, startSite, watchContext } from './harness.mjs';
import { Program } from './program.mjs';

// 1 at column 3, row 4, 2 at column 5, row 5, 3 at column 4, row 3.
const SAVED = '#;3,4,1;4,3,3;5,5,2:3#';

let scratch, site, context, problems, devtools, manifestId;
before(async () => {
    scratch = mkdtempSync(path.join(tmpdir(), 'velmora-launch-'));
    site = await startSite(siteFolder);
    // Chromium installs nothing from an off-the-record profile.
    const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
    context = await playwright().chromium.launchPersistentContext(path.join(scratch, 'profile'),
                                                                  { executablePath: chromiumPath, args });
    problems = await watchContext(context, site);
    const page = context.pages()[0] ?? await context.newPage();
    await page.goto(site.url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    devtools = await context.newCDPSession(page);
    manifestId = site.url;
    await devtools.send('PWA.install', { manifestId, installUrlOrBundleUrl: site.url });
});
after(async () => {
    await context?.close();
    await site?.close();
    rmSync(scratch, { recursive: true, force: true });
});

// The app's window that the browser opens for a launch (with `files`, as the
// file manager's Open does), as a Program.
async function launchApp(files) {
    const opened = context.waitForEvent('page');
    if (files) await devtools.send('PWA.launchFilesInApp', { manifestId, files });
    else await devtools.send('PWA.launch', { manifestId });
    return new Program(site, { context, page: await opened, problems });
}

function savedGame(name, content) {
    const file = path.join(scratch, name);
    writeFileSync(file, content, 'latin1');
    return file;
}

test('the installed app is the handler of the saved games\' type', async () => {
    const { fileHandlers } = await devtools.send('PWA.getOsAppState', { manifestId });
    assert.deepEqual(fileHandlers.map(handler => handler.accepts),
                     [[{ mediaType: 'application/x-velmora-save', fileExtensions: ['.vlm'] }]]);
});

test('a saved game opened with the app starts the game with it in play', async () => {
    const program = await launchApp([savedGame('my saved game.vlm', SAVED)]);
    await program.mainWindow.getByRole('grid').waitFor();
    assert.deepEqual(await program.counters(), ['3', '97']);
    assert.equal(await program.inkIn(4, 3), 'red');
    assert.equal(await program.inkIn(3, 4), 'blue');
    await program.clickSquare(6, 4);  // the game goes on from its last number
    assert.deepEqual(await program.counters(), ['4', '96']);
    // The file came with the launch alone: the page starting again starts afresh.
    await program.page.reload();
    await program.startButton.waitFor();
    assert.deepEqual(await program.counters(), [null, null]);
    await program.page.close();
    assert.deepEqual(problems, []);
});

test('a damaged file opened with the app gives its fault before the main window opens', async () => {
    const program = await launchApp([savedGame('damaged.vlm', ';3,4,1:1#')]);  // no leading '#'
    assert.deepEqual(await program.box(), {
        caption: 'Error --[CODE:10]--', text: 'Фаил повреждён!', icon: 'error', buttons: ['OK'],
    });
    assert.equal(await program.mainWindow.isVisible(), false);
    await program.answerBox('OK');
    await program.startButton.waitFor();
    assert.deepEqual(await program.counters(), [null, null]);
    await program.page.close();
    assert.deepEqual(problems, []);
});

test('the app started from the launcher, with no file, opens in its start look', async () => {
    const program = await launchApp(null);
    await program.startButton.waitFor();
    assert.deepEqual(await program.counters(), [null, null]);
    assert.equal(await program.page.getByRole('alertdialog').count(), 0);
    await program.page.close();
    assert.deepEqual(problems, []);
});

test('with the network gone, a saved game still opens with the app', async () => {
    await site.close();
    const program = await launchApp([savedGame('offline.vlm', SAVED)]);
    await program.mainWindow.getByRole('grid').waitFor();
    assert.deepEqual(await program.counters(), ['3', '97']);
    await program.page.close();
    assert.deepEqual(problems, []);
});
