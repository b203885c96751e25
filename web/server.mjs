// The static server for the game's page on this machine's loopback address.
//
//   node web/server.mjs [--port 8080] [--host 127.0.0.1] [--root DIR]
//
// It serves the built site (web/build.mjs writes it to build/page/). The file serving
// itself (conditional requests with weak and listed ETags, byte ranges, HEAD, refusing
// paths outside the folder and hidden files) is the `send` package's. This file adds:
// - only the request's path is read: a request target that is not a path from the root
//   (`//x/...`, `//a:b`, `*`) is answered 400, and a path is never taken for a host;
// - brotli or gzip: the build's precompressed copy (file.br, file.gz) that the browser
//   prefers (negotiated by `negotiator`, so `*` and q-values count), each with its own ETag,
//   and `Vary: Accept-Encoding`;
// - ETags made from the bytes of the file sent: a rebuild that leaves a file as it was
//   leaves its ETag as it was, so a returning browser's check costs a 304;
// - caching: files whose names carry a content hash are kept for a year and never asked
//   for again (`immutable`); everything else (the pages, the manifest, channel.json, the
//   service worker) is asked for anew each time (`no-cache`), which the ETag keeps cheap;
// - the headers of a careful site on every answer, errors too (`siteHeaders`), and errors
//   that say their status's reason and nothing of the request;
// - a client that half-closes its side after the request still gets its answer.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import crypto from 'node:crypto';
import { parseArgs } from 'node:util';
import { fileURLToPath } from 'node:url';
import send from 'send';
import Negotiator from 'negotiator';
import { defaultOutDir, hashedName } from './build.mjs';

export { defaultOutDir };

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json; charset=utf-8',
    '.map': 'application/json; charset=utf-8',
    '.webmanifest': 'application/manifest+json; charset=utf-8',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.ogg': 'audio/ogg',
};

export const immutable = 'public, max-age=31536000, immutable';

// What the page may do, and nothing more: its own scripts (WebAssembly compiled from its own
// module), its own workers and the graphics start's worker made from a blob, its own
// pictures, sounds, styles and fetches; no inline script, no plugins, no frames around it.
export const contentSecurityPolicy = [
    "default-src 'self'",
    "script-src 'self' 'wasm-unsafe-eval'",
    "worker-src 'self' blob:",
    "img-src 'self' data: blob:",
    "media-src 'self' blob:",
    "style-src 'self'",
    "object-src 'none'",
    "base-uri 'self'",
    "form-action 'none'",
    "frame-ancestors 'none'",
].join('; ');

export const siteHeaders = {
    'Content-Security-Policy': contentSecurityPolicy,
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
    // The game opens none of these (the media devices are only listed, which starts the
    // audio output); the screen's wake lock, which keeps the display on, stays allowed.
    'Permissions-Policy': 'camera=(), microphone=(), geolocation=(), payment=(), usb=()',
    'Cross-Origin-Opener-Policy': 'same-origin',
};

// The path of a request target: "/a/b" from "/a/b?x", or null when the target is not a path
// from the root (an empty segment at its start, an absolute or authority form, "*"), does
// not decode, or holds a NUL.
export function requestPath(target) {
    if (typeof target !== 'string' || !target.startsWith('/') || target.startsWith('//')) return null;
    const raw = target.split(/[?#]/, 1)[0];
    let decoded;
    try {
        decoded = decodeURIComponent(raw);
    } catch {
        return null;
    }
    if (decoded.includes('\0') || decoded.includes('\\')) return null;
    return raw;
}

// The file a URL path names inside `root`, or null when it lies outside.
export function resolvePath(urlPath, root) {
    const p = requestPath(urlPath);
    if (p === null) return null;
    let decoded = decodeURIComponent(p);
    if (decoded.endsWith('/')) decoded += 'index.html';
    const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
    return file === root || file.startsWith(root + path.sep) ? file : null;
}

// The encodings of `available` a request takes, the one to send first (`negotiator`:
// q-values, `*`, and q=0 refusing one; ties go to the order of `available`).
export function acceptedEncodings(header, available = ['br', 'gzip', 'identity']) {
    const headers = header === undefined ? {} : { 'accept-encoding': String(header) };
    return new Negotiator({ headers }).encodings(available, { preferred: available });
}

// A strong ETag made from a file's bytes, kept while its size and time stay the same.
const tags = new Map();
function contentTag(file) {
    let stat;
    try {
        stat = fs.statSync(file);
    } catch {
        return null;
    }
    if (!stat.isFile()) return null;
    const key = `${stat.size}:${stat.mtimeMs}`;
    const known = tags.get(file);
    if (known?.key === key) return known.tag;
    const tag = `"${crypto.createHash('sha256').update(fs.readFileSync(file)).digest('base64url').slice(0, 27)}"`;
    tags.set(file, { key, tag });
    return tag;
}

// An answer that says what went wrong with its status's own reason, and no more: nothing
// of the request (its path, its headers) is repeated.
function plain(res, status, headers = {}) {
    for (const name of ['Content-Encoding', 'Content-Length', 'ETag', 'Last-Modified', 'Vary']) res.removeHeader(name);
    res.writeHead(status, { ...siteHeaders, 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store', ...headers });
    res.end(`${status} ${http.STATUS_CODES[status] ?? 'Error'}\n`);
}

function handle(req, res, root, log) {
    for (const [k, v] of Object.entries(siteHeaders)) res.setHeader(k, v);
    if (req.method !== 'GET' && req.method !== 'HEAD') return plain(res, 405, { Allow: 'GET, HEAD' });
    const urlPath = requestPath(req.url);
    if (urlPath === null) return plain(res, 400);
    // `send` takes the path as it came (still percent-encoded) and decodes it itself.
    const target = urlPath.endsWith('/') ? `${urlPath}index.html` : urlPath;
    const file = resolvePath(target, root);
    if (!file) return plain(res, 404);

    const ext = path.extname(file).toLowerCase();
    res.setHeader('Content-Type', contentTypes[ext] || 'application/octet-stream');
    res.setHeader('Cache-Control', hashedName.test(file) ? immutable : 'no-cache');
    // The precompressed copy the browser prefers, if the build wrote one.
    const copies = { br: '.br', gzip: '.gz' };
    const present = Object.keys(copies).filter((encoding) => fs.existsSync(file + copies[encoding]));
    let served = target;
    let servedFile = file;
    if (present.length > 0) {
        res.setHeader('Vary', 'Accept-Encoding');
        const encoding = acceptedEncodings(req.headers['accept-encoding'], [...present, 'identity'])[0];
        if (encoding && encoding !== 'identity') {
            served = target + copies[encoding];
            servedFile = file + copies[encoding];
            res.setHeader('Content-Encoding', encoding);
        }
    }
    const tag = contentTag(servedFile);
    if (tag) res.setHeader('ETag', tag);

    send(req, served, { root, dotfiles: 'ignore', index: false, cacheControl: false, etag: false, lastModified: false })
        .on('error', (err) => {
            const status = err.status || 500;
            if (status >= 500) log(`${status} ${urlPath}: ${err.message}`);
            // A hidden file is as absent as a missing one.
            plain(res, status === 403 ? 404 : status, status === 416 ? { 'Content-Range': res.getHeader('Content-Range') } : {});
        })
        .on('directory', () => plain(res, 404))
        .pipe(res);
}

// Starts the server; resolves to { server, url } once it listens. Port 0 picks a free one.
export function startServer({ port = 8080, host = '127.0.0.1', root = defaultOutDir, log = () => {} } = {}) {
    root = path.resolve(root);
    const server = http.createServer((req, res) => {
        try {
            handle(req, res, root, log);
        } catch (err) {
            log(`500: ${err.message}`);
            if (!res.headersSent) plain(res, 500);
            else res.destroy();
        }
    });
    // A client may close its sending side once the request is out (a half-close); it is
    // still answered, and the connection ends after the answer.
    server.httpAllowHalfOpen = true;
    // A request that does not parse gets the same headers and a reason of its own.
    server.on('clientError', (err, socket) => {
        if (!socket.writable || err.code === 'ECONNRESET') return socket.destroy();
        const status = err.code === 'HPE_HEADER_OVERFLOW' ? 431 : 400;
        const body = `${status} ${http.STATUS_CODES[status]}\n`;
        const headers = { ...siteHeaders, 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store', 'Content-Length': body.length, Connection: 'close' };
        const lines = Object.entries(headers).map(([k, v]) => `${k}: ${v}`);
        socket.end(`HTTP/1.1 ${status} ${http.STATUS_CODES[status]}\r\n${lines.join('\r\n')}\r\n\r\n${body}`);
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => {
            const { port: actual } = server.address();
            resolve({ server, url: `http://${host}:${actual}/` });
        });
    });
}

export function serverOptions(argv) {
    const { values } = parseArgs({
        args: argv,
        options: {
            port: { type: 'string', default: '8080' },
            host: { type: 'string', default: '127.0.0.1' },
            root: { type: 'string' },
            help: { type: 'boolean', short: 'h' },
        },
    });
    const port = Number(values.port);
    if (!/^\d+$/.test(values.port) || port > 65535) throw new Error(`--port: "${values.port}" is not a port number (0 to 65535)`);
    return { help: Boolean(values.help), port, host: values.host, root: values.root ? path.resolve(values.root) : defaultOutDir };
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    let options;
    try {
        options = serverOptions(process.argv.slice(2));
    } catch (err) {
        console.error(`server: ${err.message} (try --help)`);
        process.exit(2);
    }
    if (options.help) {
        console.log('usage: node web/server.mjs [--port N] [--host ADDRESS] [--root DIR]   (build the page first: node web/build.mjs)');
        process.exit(0);
    }
    if (!fs.existsSync(path.join(options.root, 'index.html')))
        console.warn(`server: warning: no page in ${options.root} yet (node web/build.mjs builds it)`);
    startServer({ ...options, log: (line) => console.log(line) }).then(
        ({ url }) => console.log(`The game is served at ${url} (Ctrl+C stops the server)`),
        (err) => {
            console.error(`server: cannot listen on ${options.host}:${options.port}: ${err.message}`);
            process.exit(1);
        },
    );
}
