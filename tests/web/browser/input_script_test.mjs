// The input script every back end plays (tests/support/input_script.h), on
// the browser back end: the input form's page asks for each step, and this
// test plays it with real mouse and key events through the browser, another
// page brought to the front to take the activation away; each step must log
// what it logs on every back end.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';

import { launchChromium, openPage, sourceRoot, startSite } from './harness.mjs';

const inputSite =
    process.env.VELMORA_INPUT_SCRIPT_SITE ?? path.join(sourceRoot, 'build/web/tests/web/input-script-site');

// Playwright's names of the keys the script presses, by key code.
const KEYS = { 9: 'Tab', 13: 'Enter', 32: 'Space', 37: 'ArrowLeft', 38: 'ArrowUp', 39: 'ArrowRight', 40: 'ArrowDown',
               113: 'F2' };
const keyName = code => KEYS[code] ?? `Key${String.fromCharCode(code)}`;

let browser;
before(async () => { browser = await launchChromium(); });
after(() => browser?.close());

// Plays the page's requests on it; `other` is the page that takes the
// activation, `cdp` the page's own protocol session.
function player(page, other, cdp) {
    const pointInForm = async (form, [x, y]) => {
        const client = await page.locator(`#velmora-form-${form} .velmora-client`).boundingBox();
        return [client.x + x, client.y + y];
    };
    const hintShows = () =>
        page.locator('[role=tooltip]:not([aria-hidden])').waitFor();
    return async request => {
        const mouse = page.mouse;
        switch (request.kind) {
            case 'shown':
                await page.locator(`#velmora-form-${request.form}.velmora-active`).waitFor();
                break;
            case 'key':
                if (request.shift) await page.keyboard.down('Shift');
                await page.keyboard.press(keyName(request.key));
                if (request.shift) await page.keyboard.up('Shift');
                break;
            case 'click':
                await mouse.click(...await pointInForm(request.form, request.at), { button: request.button });
                break;
            case 'releaseOutside':
                await mouse.move(...await pointInForm(request.form, request.from));
                await mouse.down();
                await mouse.move(...await pointInForm(request.form, request.to));
                await mouse.up();
                break;
            case 'hover':
                await mouse.move(...await pointInForm(request.form, request.at));
                await hintShows();
                break;
            case 'openMenu':
                await page.locator(`#velmora-form-${request.form} .velmora-menuentry`).first().click();
                await page.locator('.velmora-menu').waitFor();
                // Closed as the other back ends' tests close it, with no key of the player's.
                await page.evaluate(() => document.dispatchEvent(
                    new KeyboardEvent('keydown', { key: 'Escape', code: 'Escape', bubbles: true })));
                await page.locator('.velmora-menu').waitFor({ state: 'detached' });
                break;
            case 'deactivate':
                // The page is told when it loses the focus, as a window is.
                await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: false });
                await other.bringToFront();
                await page.waitForFunction(() => !document.hasFocus());
                break;
            case 'activate':
                await page.bringToFront();
                await page.waitForFunction(() => document.hasFocus());
                break;
            default:
                throw new Error(`no such step: ${request.kind}`);
        }
    };
}

test('the browser back end produces the events every back end produces', async () => {
    const site = await startSite(inputSite);
    const { context, page, problems } = await openPage(browser, site, { viewport: { width: 800, height: 600 } });
    try {
        const other = await context.newPage();
        await page.bringToFront();
        const play = player(page, other, await context.newCDPSession(page));
        await page.exposeFunction('velmoraDrive', json => play(JSON.parse(json)));
        await page.goto(site.url);
        await page.waitForFunction(() => window.velmoraInputResult, null, { timeout: 60000 });
        const { differing } = await page.evaluate(() => window.velmoraInputResult);
        if (differing) {
            const { step, of, does, expected, logged } = differing;
            assert.fail(`input script step ${step} of ${of} (${does}) differs:\n` +
                        `  expected: ${JSON.stringify(expected)}\n  logged:   ${JSON.stringify(logged)}`);
        }
        assert.deepEqual(problems, []);
    } finally {
        await context.close();
        await site.close();
    }
});
