// The site server that the browser tests, the web benchmark and
// `scripts/play --web` use: Chromium compiles a wasm module as it streams
// from it, gzip reaches the browser only when asked for, and no request path
// leads out of the folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdtempSync, mkdirSync, writeFileSync, symlinkSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { launchChromium, openPage, startSite } from './harness.mjs';

// The smallest valid module: the magic number and version 1.
const EMPTY_WASM = Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);
const PAGE = `<!doctype html><title>fixture</title><script>
WebAssembly.instantiateStreaming(fetch('empty.wasm'))
    .then(() => { document.title = 'compiled'; }, error => { document.title = 'refused: ' + error.message; });
</script>`;
const TEXT = 'every line the same\n'.repeat(5000);

let folder, browser;
before(async () => {
    const outside = mkdtempSync(path.join(tmpdir(), 'velmora-site-'));
    folder = path.join(outside, 'site');
    mkdirSync(path.join(folder, 'sub'), { recursive: true });
    writeFileSync(path.join(folder, 'index.html'), PAGE);
    writeFileSync(path.join(folder, 'empty.wasm'), EMPTY_WASM);
    writeFileSync(path.join(folder, 'sub', 'index.html'), 'sub');
    writeFileSync(path.join(folder, 'text.js'), TEXT);
    writeFileSync(path.join(outside, 'secret.txt'), 'secret');
    symlinkSync(path.join(outside, 'secret.txt'), path.join(folder, 'link.txt'));
    browser = await launchChromium();
});
after(async () => {
    await browser?.close();
    rmSync(path.dirname(folder), { recursive: true, force: true });
});

// The status and body of a raw request, its path sent exactly as given.
function get(site, requestPath, headers = {}) {
    return new Promise((resolve, reject) => {
        const req = request({ host: '127.0.0.1', port: site.port, path: requestPath, headers }, response => {
            const chunks = [];
            response.on('data', chunk => chunks.push(chunk));
            response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                               body: Buffer.concat(chunks) }));
        });
        req.on('error', reject);
        req.end();
    });
}

test('Chromium compiles the wasm as it streams and the page fetches nothing else', async () => {
    const site = await startSite(folder);
    try {
        assert.match(site.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
        const { context, page, problems } = await openPage(browser, site);
        await page.goto(site.url);
        await page.waitForFunction(() => document.title !== 'fixture');
        assert.equal(await page.title(), 'compiled');
        assert.deepEqual(problems, []);
        await context.close();
    } finally {
        await site.close();
    }
});

test('gzip is sent only to a client that accepts it, and the browser reads the same text', async () => {
    const site = await startSite(folder, { gzip: true });
    try {
        const plain = await get(site, '/text.js');
        assert.equal(plain.headers['content-encoding'], undefined);
        assert.equal(plain.body.toString(), TEXT);
        const zipped = await get(site, '/text.js', { 'Accept-Encoding': 'gzip, deflate' });
        assert.equal(zipped.headers['content-encoding'], 'gzip');
        assert.ok(zipped.body.length < TEXT.length / 20, `${zipped.body.length} bytes`);

        const { context, page } = await openPage(browser, site);
        const response = await page.goto(site.url + 'text.js');
        assert.equal(await response.text(), TEXT);
        assert.ok((await response.request().sizes()).responseBodySize < TEXT.length / 20);
        await context.close();
    } finally {
        await site.close();
    }
});

test('no request path reaches a file outside the folder', async () => {
    const site = await startSite(folder);
    try {
        for (const requestPath of ['/../secret.txt', '/%2e%2e/secret.txt', '/sub/..%2f..%2fsecret.txt',
                                   '/..%5csecret.txt', '/link.txt', '/index.html%00', '/%zz'])
            assert.equal((await get(site, requestPath)).status, 404, requestPath);
        assert.equal((await get(site, '/sub')).body.toString(), 'sub');
        assert.equal((await get(site, '/')).body.toString(), PAGE);
    } finally {
        await site.close();
    }
});
