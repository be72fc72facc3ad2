// The page's content security policy: what would leave the site (a fetch, a
// picture, a script, a style of another host) or run inline is refused before
// any request is made. (Every program test runs under the policy too: what it
// refuses shows as a console error, which fails them.)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { launchChromium } from './harness.mjs';
import { withProgram } from './program.mjs';

let browser;
before(async () => { browser = await launchChromium(); });
after(() => browser?.close());

test('nothing leaves the site and no inline script runs', async () => {
    await withProgram(browser, async program => {
        // Another host of this machine: a request to it would reach the guard of openPage.
        const elsewhere = new URL(program.site.url);
        elsewhere.hostname = 'localhost';
        const refused = await program.page.evaluate(async away => {
            const seen = [];
            document.addEventListener('securitypolicyviolation', event => seen.push(event.effectiveDirective));
            const loaded = element => new Promise(resolve => {
                element.onload = () => resolve('loaded');
                element.onerror = () => resolve('refused');
                document.head.append(element);
            });
            const fetched = await fetch(`${away}data.json`).then(() => 'loaded', () => 'refused');
            const picture = Object.assign(document.createElement('img'), { src: `${away}picture.png` });
            const script = Object.assign(document.createElement('script'), { src: `${away}script.js` });
            const style = Object.assign(document.createElement('link'), { rel: 'stylesheet', href: `${away}s.css` });
            const results = [fetched, await loaded(picture), await loaded(script), await loaded(style)];
            const inline = document.createElement('script');
            inline.textContent = 'window.inlineRan = true;';
            document.body.append(inline);
            await new Promise(resolve => setTimeout(resolve, 100));
            return { results, inlineRan: window.inlineRan === true, seen: seen.sort() };
        }, elsewhere.href);
        assert.deepEqual(refused, {
            results: ['refused', 'refused', 'refused', 'refused'],
            inlineRan: false,
            seen: ['connect-src', 'img-src', 'script-src-elem', 'script-src-elem', 'style-src-elem'],
        });
        // The guard saw no request leave; the policy's own reports of its refusals are the only problems.
        assert.deepEqual(program.problems.filter(problem => !/^console error: .*Content Security Policy/.test(problem)),
                         []);
        program.problems.length = 0;
    });
});
