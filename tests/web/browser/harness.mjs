// What every browser test and the web benchmark share: Playwright's driver
// from the build folder (scripts/deps.sh, need_browser_driver, installs it
// there with npm ci), the machine's Chromium, a site served on a free port of
// 127.0.0.1, and pages that may fetch nothing from outside the site and whose
// errors are collected for the test to check.
import { createRequire } from 'node:module';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { startSite } from '../../../scripts/serve-site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const sourceRoot = path.resolve(here, '../../..');

// Where things are, from the environment ctest sets; the defaults are the web preset's.
export const driverFolder =
    path.resolve(process.env.VELMORA_BROWSER_DRIVER ?? path.join(sourceRoot, 'build/web/browser-driver'));
export const chromiumPath = process.env.VELMORA_CHROMIUM ?? '/usr/bin/chromium';
export const siteFolder = process.env.VELMORA_SITE ?? path.join(sourceRoot, 'build/web/site');

export function playwright() {
    const manifest = path.join(driverFolder, 'package.json');
    if (!existsSync(path.join(driverFolder, 'node_modules/playwright-core')))
        throw new Error(`playwright-core is not installed in ${driverFolder}: ` +
                        '". scripts/deps.sh; need_browser_driver build/web" installs it');
    return createRequire(manifest)('playwright-core');
}

// Headless, with no display. As root Chromium runs only without its sandbox.
export async function launchChromium() {
    const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
    return playwright().chromium.launch({ executablePath: chromiumPath, headless: true, args });
}

export { startSite };

// Watches every page of `context`: anything one asks of another origin than
// the site's is refused and noted, as are its uncaught errors and console
// errors. Resolves to the list of them, for a test to expect empty.
export async function watchContext(context, site) {
    const problems = [];
    const origin = new URL(site.url).origin;
    await context.route('**/*', route => {
        const url = route.request().url();
        const inSite = new URL(url).origin === origin || url.startsWith('data:') || url.startsWith('blob:');
        if (inSite) return route.continue();
        problems.push(`request outside the site: ${url}`);
        return route.abort('blockedbyclient');
    });
    const watchPage = page => {
        page.on('pageerror', error => problems.push(`page error: ${error.message}`));
        page.on('console', message => {
            if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
        });
    };
    context.pages().forEach(watchPage);
    context.on('page', watchPage);
    return problems;
}

// A watched page of a fresh context; `device` may make it a phone's (isMobile, hasTouch).
export async function openPage(browser, site,
                               { deviceScaleFactor = 1, viewport = { width: 800, height: 600 }, ...device } = {}) {
    const context = await browser.newContext({ deviceScaleFactor, viewport, ...device });
    const problems = await watchContext(context, site);
    const page = await context.newPage();
    return { context, page, problems };
}
