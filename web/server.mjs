// A small static server for the game's page on this machine's loopback address.
//
//   node web/server.mjs [--port 8080] [--host 127.0.0.1] [--module DIR]
//
// It serves four folders under one origin, so the page, its packages and the WebAssembly
// build need no copying:
//   /            web/page/               the page itself
//   /vendor/three/     web/node_modules/three/build/
//   /vendor/nipplejs/  web/node_modules/nipplejs/dist/
//   /module/     build/wasm/web/          the module (rescue_web.js, .wasm, .data)
// Responses are compressed with gzip when the browser accepts it, and carry an ETag so a
// reload costs a 304; the service worker keeps the offline copy.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const webDir = path.dirname(fileURLToPath(import.meta.url));
export const repoDir = path.resolve(webDir, '..');
export const defaultModuleDir = path.join(repoDir, 'build', 'wasm', 'web');

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json; charset=utf-8',
    '.webmanifest': 'application/manifest+json; charset=utf-8',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.map': 'application/json; charset=utf-8',
};

// Types worth compressing; images other than SVG already are.
const compressible = new Set(['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.svg', '.wasm', '.data', '.map']);

export function mounts(moduleDir = defaultModuleDir) {
    return [
        { prefix: '/vendor/three/', dir: path.join(webDir, 'node_modules', 'three', 'build') },
        { prefix: '/vendor/nipplejs/', dir: path.join(webDir, 'node_modules', 'nipplejs', 'dist') },
        { prefix: '/module/', dir: moduleDir },
        { prefix: '/', dir: path.join(webDir, 'page') },
    ];
}

// The file a URL path names, or null when it lies outside every mounted folder.
export function resolvePath(urlPath, mountList) {
    let decoded;
    try {
        decoded = decodeURIComponent(urlPath);
    } catch {
        return null;
    }
    if (decoded.includes('\0')) return null;
    if (decoded.endsWith('/')) decoded += 'index.html';
    for (const { prefix, dir } of mountList) {
        if (!decoded.startsWith(prefix)) continue;
        const file = path.resolve(dir, '.' + path.posix.normalize('/' + decoded.slice(prefix.length)));
        return file === dir || file.startsWith(dir + path.sep) ? file : null;
    }
    return null;
}

// Compressed bodies by file, kept until the file changes.
const gzipCache = new Map();

function gzipped(file, stat) {
    const key = `${file}:${stat.mtimeMs}:${stat.size}`;
    let body = gzipCache.get(file);
    if (!body || body.key !== key) {
        body = { key, data: zlib.gzipSync(fs.readFileSync(file)) };
        gzipCache.set(file, body);
    }
    return body.data;
}

function send(res, status, text) {
    res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
    res.end(text);
}

function handle(req, res, mountList, log) {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
        res.setHeader('Allow', 'GET, HEAD');
        return send(res, 405, 'only GET and HEAD\n');
    }
    const url = new URL(req.url, 'http://localhost');
    const file = resolvePath(url.pathname, mountList);
    if (!file) return send(res, 404, `not found: ${url.pathname}\n`);
    let stat;
    try {
        stat = fs.statSync(file);
    } catch {
        log(`404 ${url.pathname}`);
        return send(res, 404, `not found: ${url.pathname}\n`);
    }
    if (!stat.isFile()) return send(res, 404, `not found: ${url.pathname}\n`);

    const ext = path.extname(file).toLowerCase();
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
        'Content-Type': contentTypes[ext] || 'application/octet-stream',
        // Always ask: the service worker holds the offline copy, the ETag keeps reloads cheap.
        'Cache-Control': 'no-cache',
        ETag: etag,
        Vary: 'Accept-Encoding',
        'X-Content-Type-Options': 'nosniff',
    };
    if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers);
        return res.end();
    }
    const acceptsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    let body;
    if (acceptsGzip && compressible.has(ext)) {
        body = gzipped(file, stat);
        headers['Content-Encoding'] = 'gzip';
    } else {
        body = fs.readFileSync(file);
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
}

// Starts the server; resolves to { server, url } once it listens. Port 0 picks a free one.
export function startServer({ port = 8080, host = '127.0.0.1', moduleDir = defaultModuleDir, log = () => {} } = {}) {
    const mountList = mounts(moduleDir);
    const server = http.createServer((req, res) => {
        try {
            handle(req, res, mountList, log);
        } catch (err) {
            log(`500 ${req.url}: ${err.message}`);
            if (!res.headersSent) send(res, 500, 'server error\n');
            else res.destroy();
        }
    });
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, host, () => {
            const { port: actual } = server.address();
            resolve({ server, url: `http://${host}:${actual}/` });
        });
    });
}

function parseArgs(argv) {
    const options = { port: 8080, host: '127.0.0.1', moduleDir: defaultModuleDir };
    for (let i = 0; i < argv.length; ++i) {
        const arg = argv[i];
        const value = () => {
            if (i + 1 >= argv.length) throw new Error(`${arg} needs a value`);
            return argv[++i];
        };
        if (arg === '--port') {
            options.port = Number(value());
            if (!Number.isInteger(options.port) || options.port < 0 || options.port > 65535)
                throw new Error(`--port: "${argv[i]}" is not a port number (0 to 65535)`);
        } else if (arg === '--host') options.host = value();
        else if (arg === '--module') options.moduleDir = path.resolve(value());
        else if (arg === '--help' || arg === '-h') {
            console.log('usage: node web/server.mjs [--port N] [--host ADDRESS] [--module DIR]');
            process.exit(0);
        } else throw new Error(`unknown argument "${arg}" (try --help)`);
    }
    return options;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    let options;
    try {
        options = parseArgs(process.argv.slice(2));
    } catch (err) {
        console.error(`server: ${err.message}`);
        process.exit(2);
    }
    if (!fs.existsSync(path.join(options.moduleDir, 'rescue_web.js')))
        console.warn(`server: warning: no module in ${options.moduleDir} yet (build the wasm preset's rescue_web target)`);
    startServer({ ...options, log: (line) => console.log(line) }).then(
        ({ url }) => console.log(`The game is served at ${url} (Ctrl+C stops the server)`),
        (err) => {
            console.error(`server: cannot listen on ${options.host}:${options.port}: ${err.message}`);
            process.exit(1);
        },
    );
}
