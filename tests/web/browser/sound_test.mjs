// Sound in headless Chromium, through its Web Audio: a move plays Click.wav
// as the file holds it, and a sound the browser cannot take beeps once and
// turns Sound Effect off and disabled. What the page starts is noted by
// wrapping the browser's own audio nodes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';

import { launchChromium, sourceRoot } from './harness.mjs';
import { withProgram } from './program.mjs';

let browser;
before(async () => { browser = await launchChromium(); });
after(() => browser?.close());

// Channels, sample rate and frames of a PCM WAV file of the Data folder.
function wavFormat(name) {
    const bytes = readFileSync(path.join(sourceRoot, 'assets/Data', name));
    const channels = bytes.readUInt16LE(22), rate = bytes.readUInt32LE(24), bits = bytes.readUInt16LE(34);
    const data = bytes.indexOf('data', 36);
    return { channels, rate, frames: bytes.readUInt32LE(data + 4) / (channels * bits / 8) };
}

// Notes every buffer the page starts playing and every tone it starts; runs
// before the page's scripts.
function noteAudio() {
    window.audioStarted = [];
    const startBuffer = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
        const { numberOfChannels: channels, sampleRate: rate, length: frames } = this.buffer;
        window.audioStarted.push({ channels, rate, frames });
        return startBuffer.apply(this, args);
    };
    const startTone = OscillatorNode.prototype.start;
    OscillatorNode.prototype.start = function (...args) {
        window.audioStarted.push('tone');
        return startTone.apply(this, args);
    };
}

// As noteAudio, in a browser that has no buffer for any sound.
const noteAudioWithoutBuffers = `(${noteAudio})();
    AudioContext.prototype.createBuffer = () => { throw new Error('no buffer for this sound'); };`;

const started = program => program.page.evaluate(() => window.audioStarted);

// The menu item as the menu shows it, closed again.
async function soundEffectItem(program) {
    await program.chooseMenu('Game', 'Options');
    const item = program.page.locator('.velmora-menu .velmora-menuitem[aria-label="Sound Effect"]');
    const state = {
        checked: await item.getAttribute('aria-checked'),
        disabled: await item.getAttribute('aria-disabled'),
    };
    await program.page.mouse.click(5, 5);  // beside the window: the menus close
    await program.page.locator('.velmora-menu').first().waitFor({ state: 'detached' });
    return state;
}

test('each move plays Click.wav as the file holds it', async () => {
    await withProgram(browser, { initScript: noteAudio }, async program => {
        assert.deepEqual(await soundEffectItem(program), { checked: 'false', disabled: null });  // off at start
        await program.chooseMenu('Game', 'Options', 'Sound Effect');
        assert.deepEqual(await soundEffectItem(program), { checked: 'true', disabled: null });
        await program.startButton.click();
        await program.clickSquare(3, 4);
        await program.clickSquare(5, 5);
        await program.page.waitForFunction(() => window.audioStarted.length >= 2);
        const click = wavFormat('Click.wav');
        assert.deepEqual(await started(program), [click, click]);
    });
});

test('a sound the browser cannot take beeps once and turns Sound Effect off and disabled', async () => {
    await withProgram(browser, { initScript: noteAudioWithoutBuffers }, async program => {
        await program.chooseMenu('Game', 'Options', 'Sound Effect');
        await program.startButton.click();
        await program.clickSquare(3, 4);
        await program.page.waitForFunction(() => window.audioStarted.length >= 1);
        await program.clickSquare(5, 5);
        assert.deepEqual(await program.counters(), ['2', '98']);
        assert.deepEqual(await started(program), ['tone']);
        assert.deepEqual(await soundEffectItem(program), { checked: 'false', disabled: 'true' });
    });
});
