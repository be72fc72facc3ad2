// Start-up of the browser program against a bare page that draws the same
// 10 x 10 grid (bench/web-bare/): each row loaded in fresh contexts of one
// headless Chromium from its own gzip-serving site on 127.0.0.1, one
// discarded warm-up each, then the rows in turn. Per load: the bytes the
// browser received (compressed, headers included, everything the page asked
// for until the network was quiet), the requests, the first frame and the
// first contentful paint, in milliseconds from the start of the navigation.
// The first frame is the animation frame that follows the page's first
// drawing on a canvas of the document: a page draws a whole picture before it
// yields, so that frame shows it. Neither page is told it is measured.
//   node bench/web-startup.mjs <site> <bare-site> <runs>
import { launchChromium, startSite } from '../tests/web/browser/harness.mjs';

const FRAME_MARK = 'bench-first-frame';

// Runs in the page before its own scripts.
function markFirstFrame(mark) {
    const drawing = CanvasRenderingContext2D.prototype;
    let drawn = false;
    const calls = ['fillRect', 'strokeRect', 'fillText', 'strokeText', 'fill', 'stroke', 'drawImage', 'putImageData'];
    for (const name of calls) {
        const draw = drawing[name];
        drawing[name] = function (...args) {
            if (!drawn && this.canvas.isConnected) {
                drawn = true;
                requestAnimationFrame(() => performance.mark(mark));
            }
            return draw.apply(this, args);
        };
    }
}

async function loadOnce(browser, site) {
    const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
    await context.addInitScript(markFirstFrame, FRAME_MARK);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const resources = new Map();  // request id -> { url, bytes, decoded }
    cdp.on('Network.responseReceived', event =>
        resources.set(event.requestId, { url: event.response.url, bytes: 0, decoded: 0 }));
    cdp.on('Network.dataReceived', event => {
        const resource = resources.get(event.requestId);
        if (resource) resource.decoded += event.dataLength;
    });
    cdp.on('Network.loadingFinished', event => {
        const resource = resources.get(event.requestId);
        if (resource) resource.bytes = event.encodedDataLength;
    });
    await cdp.send('Network.enable');
    await page.goto(site.url);
    await page.waitForFunction(name => performance.getEntriesByName(name).length > 0, FRAME_MARK, { timeout: 30000 });
    await page.waitForLoadState('networkidle');
    const times = await page.evaluate(name => ({
        frame: performance.getEntriesByName(name)[0].startTime,
        fcp: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
        arrived: Object.fromEntries([...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
            .map(entry => [entry.name, entry.responseEnd])),
    }), FRAME_MARK);
    for (const resource of resources.values()) resource.arrived = times.arrived[resource.url] ?? NaN;
    await context.close();
    const list = [...resources.values()];
    return { ...times, bytes: list.reduce((sum, r) => sum + r.bytes, 0), requests: list.length, resources: list };
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function summary(values, digits) {
    const shown = value => value.toFixed(digits);
    return `${shown(median(values))} [${shown(Math.min(...values))}-${shown(Math.max(...values))}]`;
}

function table(rows) {
    const lines = [['row', 'kB_gz', 'requests', 'frame_ms', 'fcp_ms']];
    for (const [name, loads] of rows) {
        const of = field => loads.map(load => load[field]);
        lines.push([name, (median(of('bytes')) / 1000).toFixed(1), String(median(of('requests'))),
                    summary(of('frame'), 1), summary(of('fcp'), 1)]);
    }
    const widths = lines[0].map((_, column) => Math.max(...lines.map(line => line[column].length)) + 2);
    return lines.map(line => line.map((cell, column) => cell.padEnd(widths[column])).join('').trimEnd()).join('\n');
}

const kB = bytes => (bytes / 1000).toFixed(1);

function resourceList(load, origin) {
    return load.resources.sort((a, b) => b.bytes - a.bytes)
        .map(r => `  ${kB(r.bytes).padStart(7)} kB gz ${kB(r.decoded).padStart(8)} kB ` +
                  `${r.arrived.toFixed(0).padStart(5)} ms  ${r.url.replace(origin, '/')}`)
        .join('\n');
}

async function main([siteFolder, bareFolder, runsText = '7']) {
    const runs = Number(runsText);
    const sites = [['bare', await startSite(bareFolder, { gzip: true })],
                   ['velmora', await startSite(siteFolder, { gzip: true })]];
    const browser = await launchChromium();
    try {
        for (const [, site] of sites) await loadOnce(browser, site);  // warm-up, discarded
        const loads = new Map(sites.map(([name]) => [name, []]));
        for (let run = 0; run < runs; ++run)
            for (const [name, site] of sites) loads.get(name).push(await loadOnce(browser, site));
        console.log(`${runs} fresh contexts a row, medians [min-max]; Chromium ${browser.version()}`);
        console.log(table(loads));
        const [bare, game] = [loads.get('bare'), loads.get('velmora')];
        console.log(`first frame ${(median(game.map(l => l.frame)) / median(bare.map(l => l.frame))).toFixed(2)}x ` +
                    `the bare page's; ${(median(game.map(l => l.bytes)) / 1000).toFixed(1)} kB transferred in all`);
        console.log("what the program's last load received (gzip, as read, when it had arrived):");
        console.log(resourceList(game.at(-1), sites[1][1].url));
    } finally {
        await browser.close();
        for (const [, site] of sites) await site.close();
    }
}

main(process.argv.slice(2)).catch(error => {
    console.error(`web-startup: ${error.message}`);
    process.exit(1);
});
