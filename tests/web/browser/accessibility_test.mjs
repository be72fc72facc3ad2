// The board as assistive technology reads it through Chromium's own
// accessibility tree: a grid of 10 x 10 named cells only while a game is
// drawn, the selection on the newest number, the focus on the cursor's cell
// with "legal move" where the next number may go, and a cell's default
// action writing the number there; and a message box as a screen reader
// meets it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { launchChromium } from './harness.mjs';
import { withProgram } from './program.mjs';

let browser;
before(async () => { browser = await launchChromium(); });
after(() => browser?.close());

// The page's accessibility tree as the browser hands it to a screen reader.
class AccessibilityTree {
    static async of(program) {
        const tree = new AccessibilityTree();
        tree.cdp = await program.context.newCDPSession(program.page);
        await tree.cdp.send('Accessibility.enable');
        return tree;
    }

    async read() {
        const { nodes } = await this.cdp.send('Accessibility.getFullAXTree');
        this.byId = new Map(nodes.map(node => [node.nodeId, node]));
        this.all = nodes.filter(node => !node.ignored);
        return this;
    }

    // The nodes below `node` as assistive technology meets them, in order: an
    // ignored node (a bare container) gives its own children in its place.
    children(node) {
        return (node.childIds ?? []).flatMap(id => {
            const child = this.byId.get(id);
            if (!child) return [];
            return child.ignored ? this.children(child) : [child];
        });
    }

    withRole(role) { return this.all.filter(node => node.role?.value === role); }

    // The board: rows of cells, each { name, description, selected, focused }.
    board() {
        const grids = this.withRole('grid');
        if (grids.length === 0) return null;
        assert.equal(grids.length, 1);
        assert.equal(grids[0].name.value, 'Board');
        return this.children(grids[0]).filter(node => node.role.value === 'row').map(row =>
            this.children(row).filter(node => node.role.value === 'gridcell').map(cell => ({
                name: cell.name.value,
                description: cell.description?.value ?? '',
                selected: property(cell, 'selected') === true,
                focused: property(cell, 'focused') === true,
            })));
    }
}

function property(node, name) {
    return node.properties?.find(p => p.name === name)?.value.value;
}

// Cells with `wanted` set, as "column,row".
function cellsWhere(board, wanted) {
    return board.flatMap((row, r) => row.flatMap((cell, c) => (cell[wanted] ? [`${c + 1},${r + 1}`] : [])));
}

function cell(board, col, row) { return board[row - 1][col - 1]; }

// Waits until the program has moved the keyboard focus to the cell so named.
function focusReaches(program, name) {
    return program.page.waitForFunction(wanted => document.activeElement?.getAttribute('aria-label') === wanted, name);
}

test('the board is a 10 x 10 grid of named cells, offered only while a game is drawn', async () => {
    await withProgram(browser, async program => {
        const tree = await AccessibilityTree.of(program);
        await tree.read();
        assert.equal(tree.board(), null);
        assert.ok(tree.withRole('image').some(node => node.name?.value === "Knight's moves 1, 2, 3 on a yellow grid"));

        await program.page.keyboard.press('Enter');
        await focusReaches(program, 'Column 1, row 1, empty');
        const board = (await tree.read()).board();
        assert.equal(board.length, 10);
        for (const [r, row] of board.entries()) {
            assert.deepEqual(row.map(c => c.name), row.map((_, c) => `Column ${c + 1}, row ${r + 1}, empty`));
        }
        assert.deepEqual(cellsWhere(board, 'focused'), ['1,1']);  // a new game's cursor
        assert.deepEqual(cellsWhere(board, 'selected'), []);
    });
});

test('selection and focus follow the moves, the cursor tells a legal move, a cell\'s action places', async () => {
    await withProgram(browser, async program => {
        const tree = await AccessibilityTree.of(program);
        const keyboard = program.page.keyboard;
        await keyboard.press('Enter');
        await keyboard.press('Space');
        await focusReaches(program, 'Column 1, row 1, 1');
        let board = (await tree.read()).board();
        assert.deepEqual(cell(board, 1, 1), {
            name: 'Column 1, row 1, 1', description: 'newest number, 1 placed, 99 left', selected: true, focused: true,
    });

    for (const key of ['ArrowRight', 'ArrowDown']) await keyboard.press(key);
    await focusReaches(program, 'Column 2, row 2, empty');
    board = (await tree.read()).board();
    assert.deepEqual(cellsWhere(board, 'focused'), ['2,2']);
    assert.equal(cell(board, 2, 2).description, '');  // not a knight's move from 1
    await keyboard.press('ArrowDown');
    await focusReaches(program, 'Column 2, row 3, empty');
    board = (await tree.read()).board();
    assert.deepEqual(cellsWhere(board, 'focused'), ['2,3']);
    assert.deepEqual(cell(board, 2, 3), {
        name: 'Column 2, row 3, empty', description: 'legal move', selected: false, focused: true,
    });
    await keyboard.press('Space');
    await focusReaches(program, 'Column 2, row 3, 2');
    board = (await tree.read()).board();
    assert.deepEqual(cellsWhere(board, 'selected'), ['2,3']);
    assert.equal(cell(board, 1, 1).name, 'Column 1, row 1, 1');
    assert.equal(cell(board, 2, 3).description, 'newest number, 2 placed, 98 left');

    // Assistive technology's default action on a cell is a click on its element.
    await program.page.locator('[role=gridcell][aria-label="Column 4, row 4, empty"]').evaluate(e => e.click());
    await program.page.locator('[role=gridcell][aria-label="Column 4, row 4, 3"]').waitFor();
    board = (await tree.read()).board();
    assert.deepEqual(cellsWhere(board, 'selected'), ['4,4']);
    assert.deepEqual(await program.counters(), ['3', '97']);
    });
});

test('a box is an alert dialog named by its caption, described by its text, its default button focused', async () => {
    await withProgram(browser, async program => {
        await program.startButton.click();
        await program.clickSquare(3, 4);
        await program.clickSquare(5, 5);
        await program.page.keyboard.press('F2');
        await program.page.getByRole('alertdialog').waitFor();
        const tree = await (await AccessibilityTree.of(program)).read();
        const [box] = tree.withRole('alertdialog');
        assert.deepEqual([box.name.value, box.description?.value], ['Внимание!', 'Вы хотите закончить эту игру?']);
        const buttons = tree.children(box).flatMap(function buttonsIn(node) {
            return node.role?.value === 'button' ? [node] : tree.children(node).flatMap(buttonsIn);
        });
        assert.deepEqual(buttons.map(b => [b.name.value, property(b, 'focused') === true]),
                         [['Close', false], ['Yes', true], ['No', false]]);
        await program.answerBox('No');
    });
});

// Menu items of the open menus by name: [role, checked] as a screen reader reads them.
async function menuItems(program, ...names) {
    const tree = await (await AccessibilityTree.of(program)).read();
    return names.map(name => {
        const node = tree.all.find(n => n.name?.value === name && n.role?.value.startsWith('menuitem'));
        return node ? [node.role.value, property(node, 'checked') ?? null] : null;
    });
}

test('a check item stays checkable when off, and radio items say which is on', async () => {
    await withProgram(browser, async program => {
        await program.chooseMenu('Game', 'Options', 'Size');
        assert.deepEqual(await menuItems(program, 'Sound Effect', 'Small', 'Medium', 'Exit'), [
            ['menuitemcheckbox', 'false'], ['menuitemradio', 'false'], ['menuitemradio', 'true'], ['menuitem', null],
        ]);
        await program.page.locator('.velmora-menu .velmora-menuitem[aria-label="Sound Effect"]').click();
        await program.page.locator('.velmora-menu').first().waitFor({ state: 'detached' });
        await program.chooseMenu('Game', 'Options');
        assert.deepEqual(await menuItems(program, 'Sound Effect'), [['menuitemcheckbox', 'true']]);
    });
});

// The hint as a screen reader meets it: [the tooltip's text, the names of the
// nodes it describes], or null when no tooltip is in the tree.
async function hintInTree(program) {
    const tree = await (await AccessibilityTree.of(program)).read();
    const [tip] = tree.withRole('tooltip');
    if (!tip) return null;
    const described = tree.all.filter(node => node.properties?.some(p => p.name === 'describedby' &&
        p.value.relatedNodes?.some(related => related.backendDOMNodeId === tip.backendDOMNodeId)));
    return [tip.name?.value, described.map(node => node.name.value)];
}

test('a shown hint is a tooltip with its text describing the hovered control, gone with the hint', async () => {
    await withProgram(browser, async program => {
        const button = await program.startButton.boundingBox();
        await program.page.mouse.move(button.x + 5, button.y + 5);
        await program.page.getByRole('tooltip').waitFor();
        assert.deepEqual(await hintInTree(program), ['Click me! ', ['Start Game']]);
        await program.page.mouse.move(2, 2);  // beside the window: the hint goes
        await program.page.getByRole('tooltip').waitFor({ state: 'hidden' });
        assert.equal(await hintInTree(program), null);
    });
});
