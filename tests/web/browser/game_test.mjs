// Whole games in headless Chromium, as a player plays them: one to the win
// with the mouse, one with the keyboard alone, and the warnings of a refused
// move and of a click beside the board.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { launchChromium } from './harness.mjs';
import { MISS, REFUSED_MOVE, WIN, knightsTour, withProgram } from './program.mjs';

const OK_ONLY = ['OK'];
let browser, tour;
before(async () => {
    tour = knightsTour();
    assert.equal(tour.length, 100);
    browser = await launchChromium();
});
after(() => browser?.close());

// Until the last number: the counters, the newest number in red and the
// older ones in blue. The last one wins.
async function expectWinAfterLastMove(program, placeLast) {
    assert.deepEqual(await program.counters(), ['99', '1']);
    assert.equal(await program.inkIn(...tour[98]), 'red');
    assert.equal(await program.inkIn(...tour[0]), 'blue');
    assert.equal(await program.inkIn(...tour[99]), 'none');
    await placeLast();
    assert.deepEqual(await program.box(), { ...WIN, buttons: OK_ONLY });
}

async function expectEndLook(program) {
    assert.equal(await program.boardDrawn(), false);
    assert.deepEqual(await program.counters(), [null, null]);
    assert.ok(await program.startButton.isVisible());
}

test('a whole game with the mouse, to the win', async () => {
    await withProgram(browser, async program => {
        await program.startButton.click();
        assert.deepEqual(await program.counters(), ['0', '100']);
        assert.equal(await program.boardDrawn(), true);
        for (const square of tour.slice(0, 99)) await program.clickSquare(...square);
        await expectWinAfterLastMove(program, () => program.clickSquare(...tour[99]));
        await program.answerBox('OK');
        await expectEndLook(program);
    });
});

test('a whole game with the keyboard alone, to the win', async () => {
    await withProgram(browser, async program => {
        const keyboard = program.page.keyboard;
        await keyboard.press('Enter');  // Start Game, wherever the focus is
        assert.deepEqual(await program.counters(), ['0', '100']);
        let cursor = [1, 1];  // a new game's cursor starts at the top-left square
        const moveTo = async ([col, row]) => {
            for (; cursor[0] < col; ++cursor[0]) await keyboard.press('ArrowRight');
            for (; cursor[0] > col; --cursor[0]) await keyboard.press('ArrowLeft');
            for (; cursor[1] < row; ++cursor[1]) await keyboard.press('ArrowDown');
            for (; cursor[1] > row; --cursor[1]) await keyboard.press('ArrowUp');
        };
        for (const square of tour.slice(0, 99)) {
            await moveTo(square);
            await keyboard.press('Space');
        }
        await expectWinAfterLastMove(program, async () => {
            await moveTo(tour[99]);
            await keyboard.press('Space');
    });
    await keyboard.press('Enter');
    await program.page.getByRole('alertdialog').waitFor({ state: 'detached' });
    await expectEndLook(program);
    });
});

test('a refused move and a click beside the board are warned about, and change nothing', async () => {
    await withProgram(browser, async program => {
        await program.startButton.click();
        await program.clickSquare(3, 4);
        for (const square of [[3, 5], [3, 4]]) {  // not a knight's move; taken
            await program.clickSquare(...square);
            assert.deepEqual(await program.box(), { ...REFUSED_MOVE, buttons: OK_ONLY }, `square ${square}`);
            await program.answerBox('OK');
        }
        assert.deepEqual(await program.counters(), ['1', '99']);
        assert.equal(await program.inkIn(3, 5), 'none');

        await program.clickClient(20, 110);  // in the paint box, beside the board
        assert.deepEqual(await program.box(), { ...MISS, buttons: OK_ONLY });
        await program.answerBox('OK');
        // Without the warnings a refused move and a miss show nothing.
        await program.chooseMenu('Game', 'Options', 'Ошибки', 'Выводить сообщения об промахах');
        await program.chooseMenu('Game', 'Options', 'Ошибки', 'Выводить сообщение об ошибках хода');
        await program.clickClient(20, 110);
        await program.clickSquare(3, 5);
        await program.clickSquare(5, 5);  // a knight's move from 1
        assert.deepEqual(await program.counters(), ['2', '98']);
        assert.equal(await program.page.getByRole('alertdialog').count(), 0);
    });
});
