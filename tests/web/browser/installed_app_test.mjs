// The site as an installed app: Chromium finds its manifest and service worker
// fit to install it; once visited, the page starts and plays from the worker's
// copy with the server gone; a new version served replaces the old one whole
// once no page of the site is open, and a version served in part is not taken
// at all.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { chromiumPath, launchChromium, openPage, playwright, siteFolder, sourceRoot, startSite } from './harness.mjs';
import { Program } from './program.mjs';

let browser, scratch;
before(async () => {
    browser = await launchChromium();
    scratch = mkdtempSync(path.join(tmpdir(), 'velmora-app-'));
});
after(async () => {
    await browser?.close();
    rmSync(scratch, { recursive: true, force: true });
});

// A copy of the built site that a test may change and serve as a new version.
let copies = 0;
function siteCopy() {
    const folder = path.join(scratch, `site-${++copies}`);
    cpSync(siteFolder, folder, { recursive: true });
    return folder;
}

// Writes the copy's service worker again from its files, as the build does.
function listSiteFiles(folder) {
    const web = path.join(sourceRoot, 'backends/web');
    execFileSync('cmake', [`-DSITE=${folder}`, `-DTEMPLATE=${path.join(web, 'js/service-worker.js.in')}`,
                           '-P', path.join(web, 'site_files.cmake')]);
}

// Every file of a site folder but its worker, with its SHA-256.
function digests(folder) {
    return Object.fromEntries(readdirSync(folder, { recursive: true, withFileTypes: true })
        .filter(entry => entry.isFile() && entry.name !== 'service-worker.js')
        .map(entry => path.relative(folder, path.join(entry.parentPath ?? entry.path, entry.name)))
        .map(name => [name, createHash('sha256').update(readFileSync(path.join(folder, name))).digest('hex')]));
}

// The digests of those files as the page receives them, and the names of its caches.
function whatThePageGets(page, names) {
    return page.evaluate(async names => {
        const hex = digest => Array.from(new Uint8Array(digest), b => b.toString(16).padStart(2, '0')).join('');
        const got = {};
        for (const name of names) {
            const response = await fetch(name);
            got[name] = hex(await crypto.subtle.digest('SHA-256', await response.arrayBuffer()));
        }
        return { digests: got, caches: await caches.keys() };
    }, names);
}

async function startedFrom(folder) {
    const site = await startSite(folder);
    const opened = await openPage(browser, site);
    const program = new Program(site, opened);
    await opened.page.goto(site.url);
    await opened.page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    // The first visit's page came from the network; from the next on the worker serves them.
    await opened.page.reload();
    await program.startButton.waitFor();
    assert.ok(await opened.page.evaluate(() => navigator.serviceWorker.controller !== null));
    return program;
}

// Asks the browser to look for a new worker; resolves to the state the new one
// reached ('installed' once its version is kept whole, 'redundant' if refused),
// or null when there is none.
function checkForUpdate(page) {
    return page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        const worker = registration.installing ?? registration.waiting;
        if (!worker) return null;
        while (worker.state === 'installing')
            await new Promise(resolve => worker.addEventListener('statechange', resolve, { once: true }));
        return worker.state;
    });
}

function startButtonOf(page) {
    return page.locator('.velmora-form[aria-label="Velmora"]').getByRole('button', { name: 'Start Game' });
}

// The marks of the second version that a page's files carry, null where there is none.
function versionMarks(page) {
    return page.evaluate(() => [
        document.querySelector('meta[name="version"]')?.content ?? null, self.domVersion ?? null,
        self.bootVersion ?? null, getComputedStyle(document.documentElement).getPropertyValue('--version').trim()]);
}

test('Chromium finds the site installable, as a standalone app with the game\'s colours', async () => {
    // Chromium installs nothing from an off-the-record profile: this test has a profile of its own.
    const profile = mkdtempSync(path.join(scratch, 'profile-'));
    const args = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
    const context = await playwright().chromium.launchPersistentContext(profile,
                                                                         { executablePath: chromiumPath, args });
    const site = await startSite(siteFolder);
    try {
        const page = context.pages()[0] ?? await context.newPage();
        await page.goto(site.url);
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
        const devtools = await context.newCDPSession(page);
        assert.deepEqual((await devtools.send('Page.getInstallabilityErrors')).installabilityErrors, []);
        const { errors, data } = await devtools.send('Page.getAppManifest');
        assert.deepEqual(errors, []);
        const manifest = JSON.parse(data);
        assert.equal(manifest.display, 'standalone');
        assert.equal(manifest.theme_color, await page.locator('meta[name="theme-color"]').getAttribute('content'));
        const icons = manifest.icons.map(icon => `${icon.sizes} ${icon.purpose}`);
        assert.deepEqual(icons, ['192x192 any', '512x512 any', '512x512 maskable']);
        for (const icon of manifest.icons) {
            const png = await (await page.request.get(new URL(icon.src, site.url).href)).body();
            assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
        }
    } finally {
        await context.close();
        await site.close();
    }
});

test('once visited, the page starts again and plays with the server gone', async () => {
    const program = await startedFrom(siteFolder);
    try {
        await program.site.close();
        await program.page.reload();
        await program.startButton.click();
        await program.clickSquare(3, 4);
        assert.deepEqual(await program.counters(), ['1', '99']);
        assert.equal(await program.inkIn(3, 4), 'red');
        assert.deepEqual(program.problems, []);
    } finally {
        await program.close();
    }
});

test('a new version served replaces the old one whole once no page of the site is open', async () => {
    const folder = siteCopy();
    const program = await startedFrom(folder);
    try {
        const oldCaches = (await whatThePageGets(program.page, [])).caches;
        assert.equal(oldCaches.length, 1);
        // Each file of the page's own marks the second version in its way.
        const page = path.join(folder, 'index.html');
        const marked = readFileSync(page, 'utf8').replace('<title>', '<meta name="version" content="2">\n<title>');
        writeFileSync(page, marked);
        appendFileSync(path.join(folder, 'dom.js'), 'self.domVersion = 2;\n');
        appendFileSync(path.join(folder, 'boot.js'), 'self.bootVersion = 2;\n');
        appendFileSync(path.join(folder, 'velmora.css'), ':root { --version: 2; }\n');
        listSiteFiles(folder);
        const second = digests(folder);
        assert.equal(await checkForUpdate(program.page), 'installed');
        // While a page of the old version is open, another one, and the page reloaded, start from it whole.
        const other = await program.context.newPage();
        await other.goto(program.site.url);
        await startButtonOf(other).waitFor();
        await program.page.reload();
        await program.startButton.waitFor();
        for (const page of [other, program.page]) assert.deepEqual(await versionMarks(page), [null, null, null, '']);
        // Once both are closed, the next page starts from the new one whole.
        await other.close();
        await program.page.close();
        program.page = await program.context.newPage();
        await program.page.goto(program.site.url);
        await startButtonOf(program.page).waitFor();
        assert.deepEqual(await versionMarks(program.page), ['2', 2, 2, '2']);
        await program.site.close();  // what the page gets now comes from the worker's copy
        const got = await whatThePageGets(program.page, Object.keys(second));
        assert.deepEqual(got.digests, second);
        assert.equal(got.caches.length, 1);
        assert.notDeepEqual(got.caches, oldCaches);
        assert.deepEqual(program.problems, []);
    } finally {
        await program.close();
    }
});

test('a version served in part is refused, and the old one stays whole', async () => {
    const folder = siteCopy();
    const first = digests(folder);
    const program = await startedFrom(folder);
    try {
        // A host half way through an upload: the new worker and list, the old dom.js.
        const oldScript = readFileSync(path.join(folder, 'dom.js'));
        appendFileSync(path.join(folder, 'dom.js'), '// the second version\n');
        listSiteFiles(folder);
        writeFileSync(path.join(folder, 'dom.js'), oldScript);
        assert.equal(await checkForUpdate(program.page), 'redundant');
        await program.page.reload();
        await program.startButton.waitFor();
        await program.site.close();
        const got = await whatThePageGets(program.page, Object.keys(first));
        assert.deepEqual(got.digests, first);
        assert.equal(got.caches.length, 1);
        assert.deepEqual(program.problems, []);
    } finally {
        await program.close();
    }
});
