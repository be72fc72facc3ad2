// Serves one static site folder on 127.0.0.1, as any static web host would:
// each file with its type (the wasm must be application/wasm, or the browser
// refuses to compile it as it streams), index.html for a folder, nothing
// outside the folder, and, when asked, the response gzipped for a browser that
// accepts it, so that what the browser receives is what a host sends.
//
//   node scripts/serve-site.mjs <folder> [--port N] [--gzip]
// prints the address, then serves until it is stopped. Imported, startSite()
// does the same on a free port and returns the address and a close().
import { createServer } from 'node:http';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.ico': 'image/vnd.microsoft.icon',
    '.svg': 'image/svg+xml',
    '.ttf': 'font/ttf',
    '.otf': 'font/otf',
    '.woff': 'font/woff',
    '.woff2': 'font/woff2',
    '.wav': 'audio/wav',
    '.avi': 'video/x-msvideo',
    '.txt': 'text/plain; charset=utf-8',
};
// Formats that are compressed already gain nothing from gzip.
const STORED_AS_IS = new Set(['.png', '.jpg', '.woff', '.woff2']);

export function contentTypeOf(file) {
    return TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

// The file a request path names inside the folder, or null when it names
// none there: ".." steps, encoded or not, and links that lead out are refused.
async function fileFor(root, requestPath) {
    let decoded;
    try {
        decoded = decodeURIComponent(requestPath);
    } catch {
        return null;
    }
    if (decoded.includes('\0') || decoded.split(/[\\/]/).includes('..')) return null;
    let file = path.join(root, decoded);
    try {
        if ((await fs.stat(file)).isDirectory()) file = path.join(file, 'index.html');
        const real = await fs.realpath(file);
        if (real !== root && !real.startsWith(root + path.sep)) return null;
        return (await fs.stat(real)).isFile() ? real : null;
    } catch {
        return null;
    }
}

// Compressed once per file version, as a host that keeps them compressed
// sends them: compressing while the browser waits would be measured too.
const gzipped = new Map();  // file -> { stamp, body }
async function gzippedBody(file) {
    const { mtimeMs, size } = await fs.stat(file);
    const stamp = `${mtimeMs}:${size}`;
    const cached = gzipped.get(file);
    if (cached?.stamp === stamp) return cached.body;
    const body = gzipSync(await fs.readFile(file), { level: 9 });
    gzipped.set(file, { stamp, body });
    return body;
}

function acceptsGzip(request) {
    return /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
}

async function respond(root, gzip, request, response) {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
        response.writeHead(405, { Allow: 'GET, HEAD' }).end();
        return;
    }
    const requestPath = new URL(request.url, 'http://127.0.0.1').pathname;
    const file = await fileFor(root, requestPath);
    if (!file) {
        response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
        return;
    }
    let body = null;
    const headers = {
        'Content-Type': contentTypeOf(file),
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
    };
    if (gzip && !STORED_AS_IS.has(path.extname(file).toLowerCase())) {
        headers.Vary = 'Accept-Encoding';
        if (acceptsGzip(request)) {
            body = await gzippedBody(file);
            headers['Content-Encoding'] = 'gzip';
        }
    }
    body ??= await fs.readFile(file);
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
}

// Serves `folder` on 127.0.0.1 (port 0: a free one). Resolves to
// { url, port, close }, url ending in "/".
export async function startSite(folder, { port = 0, gzip = false } = {}) {
    const root = await fs.realpath(folder);
    const server = createServer((request, response) => {
        respond(root, gzip, request, response).catch(error => {
            if (!response.headersSent) response.writeHead(500).end(String(error));
            else response.destroy();
        });
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', resolve);
    });
    const actual = server.address().port;
    return {
        url: `http://127.0.0.1:${actual}/`,
        port: actual,
        close: () => new Promise(resolve => {
            server.close(resolve);
            server.closeAllConnections();
        }),
    };
}

function parseArguments(args) {
    const options = { folder: null, port: 0, gzip: false };
    for (let i = 0; i < args.length; ++i) {
        if (args[i] === '--gzip') options.gzip = true;
        else if (args[i] === '--port' && i + 1 < args.length) options.port = Number(args[++i]);
        else if (!args[i].startsWith('--') && !options.folder) options.folder = args[i];
        else return null;
    }
    return options.folder && Number.isInteger(options.port) ? options : null;
}

async function main(args) {
    const options = parseArguments(args);
    if (!options) {
        console.error('usage: serve-site.mjs <folder> [--port N] [--gzip]');
        process.exit(2);
    }
    const site = await startSite(options.folder, options);
    console.log(site.url);
    for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => site.close().then(() => process.exit(0)));
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    main(process.argv.slice(2)).catch(error => {
        console.error(`serve-site: ${error.message}`);
        process.exit(1);
    });
}
