// The page's build (bundles with hashed names, compressed copies, the offline list) and its
// static server (paths, encodings, ETags, caching).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import http from 'node:http';
import net from 'node:net';
import { startServer, resolvePath, requestPath, serverOptions, immutable } from '../server.mjs';
import { buildPage, hashedName, mapsDirOf } from '../build.mjs';

function get(url, headers = {}, method = 'GET', target) {
    return new Promise((resolve, reject) => {
        const u = new URL(url);
        // `target` sends a raw request target, as a client that does not normalise would.
        const req = http.request({ host: u.hostname, port: u.port, path: target ?? u.pathname + u.search, method, headers }, (res) => {
            const chunks = [];
            res.on('data', (c) => chunks.push(c));
            res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
        });
        req.on('error', reject);
        req.end();
    });
}

// What a raw client gets for the bytes it sends; `halfClose` closes its sending side right
// after, as some clients do once their request is out.
function rawRequest(url, bytes, { halfClose = false } = {}) {
    return new Promise((resolve, reject) => {
        const u = new URL(url);
        const socket = net.connect(Number(u.port), u.hostname, () => {
            socket.write(bytes);
            if (halfClose) socket.end();
        });
        const chunks = [];
        socket.on('data', (c) => chunks.push(c));
        socket.on('end', () => {
            socket.destroy();
            resolve(Buffer.concat(chunks).toString('latin1'));
        });
        socket.on('error', reject);
    });
}

// A built site in a temporary folder, from the real page and a stand-in module.
let site;
let server;
let url;
let moduleDir;
before(async () => {
    const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'rescue-site-'));
    moduleDir = path.join(tmp, 'module');
    fs.mkdirSync(moduleDir);
    fs.writeFileSync(path.join(moduleDir, 'rescue_web.js'), 'globalThis.createRescueModule = async () => ({});\n'.repeat(20));
    fs.writeFileSync(path.join(moduleDir, 'rescue_web.wasm'), Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), Buffer.alloc(4000)]));
    fs.writeFileSync(path.join(moduleDir, 'rescue_web.data'), 'scene data '.repeat(100));
    site = await buildPage({ outDir: path.join(tmp, 'site'), moduleDir });
    site.tmp = tmp;
    ({ server, url } = await startServer({ port: 0, root: site.outDir }));
});
after(() => {
    server?.close();
    if (site) fs.rmSync(site.tmp, { recursive: true });
});

const read = (rel) => fs.readFileSync(path.join(site.outDir, rel), 'utf8');

test('the build bundles each page\'s scripts under hashed names and preloads what they import', () => {
    const html = read('index.html');
    assert.doesNotMatch(html, /importmap/, 'the bundles resolve their packages themselves');
    const scripts = [...html.matchAll(/<script type="module" src="([^"]+)"/g)].map((m) => m[1]);
    assert.equal(scripts.length, 1);
    assert.match(scripts[0], hashedName);
    const preloads = [...html.matchAll(/<link rel="modulepreload" href="([^"]+)"/g)].map((m) => m[1]);
    assert.ok(preloads.length > 0, 'the chunks of the first screen are preloaded');
    for (const ref of [...scripts, ...preloads, ...[...html.matchAll(/href="([^"]+)"/g)].map((m) => m[1])])
        assert.ok(fs.existsSync(path.join(site.outDir, ref)), `${ref} named by index.html exists`);
    for (const ext of ['js', 'wasm', 'data']) {
        assert.match(site.module[ext], hashedName);
        assert.ok(html.includes(site.module[ext]), `the module's .${ext} is preloaded`);
    }
    // The view's worker is a bundle of its own, named by the page under its hashed name.
    const worker = /<meta name="rescue-view-worker" content="([^"]+)"/.exec(html)?.[1];
    assert.match(worker ?? '', hashedName);
    assert.ok(fs.existsSync(path.join(site.outDir, worker)), `${worker} exists`);
    // The bundles know the module's hashed names.
    assert.ok([scripts[0], ...preloads].some((f) => read(f).includes(site.module.wasm)));
    // The title pictures are named for the page to fetch the player's one; none is preloaded.
    assert.doesNotMatch(html, /rel="preload"[^>]*as="image"/);
    const pictures = [...html.matchAll(/<meta name="rescue-picture" data-language="(en|zh)" content="([^"]+)"/g)];
    assert.deepEqual(pictures.map((m) => m[1]), ['en', 'zh']);
    for (const [, , ref] of pictures) assert.ok(hashedName.test(ref) && fs.existsSync(path.join(site.outDir, ref)), ref);
    // The manifest's icons exist under their new names.
    for (const icon of JSON.parse(read('manifest.webmanifest')).icons) assert.ok(fs.existsSync(path.join(site.outDir, icon.src)), icon.src);
});

test('the service worker keeps every file a player needs, once, with a revision where the name has no hash', () => {
    const sw = read('sw.js');
    const manifest = JSON.parse(/^self\.rescuePrecache=(.*);$/m.exec(sw)[1]);
    const code = /^importScripts\("([^"]+)"\);$/m.exec(sw)[1];
    assert.match(code, hashedName, 'the worker\'s code is kept by its hashed name');
    assert.match(read(code), /SKIP_WAITING/);
    const urls = manifest.map((e) => e.url);
    assert.equal(new Set(urls).size, urls.length, 'each file once');
    for (const f of ['index.html', 'offline.html', 'manifest.webmanifest', 'channel.json', site.module.wasm, site.module.data, site.module.js]) assert.ok(urls.includes(f), `${f} is kept`);
    for (const { url: f, revision } of manifest) {
        assert.ok(fs.existsSync(path.join(site.outDir, f)), `${f} does not exist`);
        assert.equal(revision === null, hashedName.test(f), `${f}: a revision exactly when the name carries no hash`);
    }
    assert.ok(!urls.includes('./') && !urls.includes('sw.js') && !urls.includes('build.json'));
    // The developers' pages and what only they use are not kept.
    const developers = /gallery|sounds/;
    assert.deepEqual(urls.filter((f) => developers.test(f)), []);
    assert.ok(site.files.some((f) => /^js\/gallery-/.test(f)), 'the gallery is built all the same');
    // A shared chunk the gallery uses is kept because the game uses it too (the 3D view).
    const view = /<meta name="rescue-view-worker" content="([^"]+)"/.exec(read('index.html'))[1];
    assert.ok(urls.includes(view));
    // Text-like files have compressed copies that unpack to the file.
    const big = site.files.find((f) => f.endsWith('.js') && f.startsWith('js/') && fs.statSync(path.join(site.outDir, f)).size > 1000);
    assert.equal(zlib.brotliDecompressSync(fs.readFileSync(path.join(site.outDir, `${big}.br`))).toString(), read(big));
    assert.equal(zlib.gunzipSync(fs.readFileSync(path.join(site.outDir, `${big}.gz`))).toString(), read(big));
});

test('paths outside the site resolve to nothing, and targets that are not paths are refused', async () => {
    const root = site.outDir;
    assert.equal(resolvePath('/', root), path.join(root, 'index.html'));
    assert.equal(resolvePath('/module/x.wasm', root), path.join(root, 'module', 'x.wasm'));
    for (const bad of ['/../server.mjs', '/%2e%2e/server.mjs', '/js/../../../package.json', '/module/..%2f..%2fetc/passwd', '/a%00b', '/%E0%A4%A']) {
        const file = resolvePath(bad, root);
        assert.ok(file === null || file.startsWith(root + path.sep), `${bad} -> ${file}`);
        const res = await get(url, {}, 'GET', bad);
        assert.ok([400, 404].includes(res.status), `${bad} answered ${res.status}`);
    }
    // Only the path is read: nothing here is a host, and nothing answers 500.
    for (const target of ['//', '///', '//@', '//a:b', '//x/index.html', '//x/' + site.module.js, '*'])
        assert.equal((await get(url, {}, 'GET', target)).status, 400, target);
    assert.equal(requestPath('/a/b?c=//d'), '/a/b');
    assert.equal(requestPath('http://x/a'), null);
});

test('the server sends the precompressed copy the browser prefers, each with its own ETag', async () => {
    const cases = [
        // [Accept-Encoding, encoding sent]
        ['gzip, deflate, br', 'br'],
        ['*', 'br'],
        ['gzip, br;q=0', 'gzip'],
        ['br;q=0.5, GZIP', 'gzip'],
        ['*;q=0.1, gzip', 'gzip'],
        ['deflate', undefined],
        ['identity', undefined],
        [undefined, undefined],
    ];
    const tags = new Map();
    for (const [accept, encoding] of cases) {
        const res = await get(url, accept === undefined ? {} : { 'Accept-Encoding': accept });
        assert.equal(res.status, 200);
        assert.equal(res.headers['content-encoding'], encoding, `Accept-Encoding: ${accept}`);
        assert.equal(res.headers.vary, 'Accept-Encoding');
        assert.match(res.headers['content-type'], /^text\/html/);
        const body = encoding === 'br' ? zlib.brotliDecompressSync(res.body) : encoding === 'gzip' ? zlib.gunzipSync(res.body) : res.body;
        assert.match(body.toString(), /<canvas id="view"/);
        tags.set(encoding, res.headers.etag);
    }
    assert.equal(new Set(tags.values()).size, 3, 'each encoding has its own ETag');

    // A matching ETag answers 304, weak or strong, alone or in a list; another encoding's does not.
    const strong = tags.get('br');
    for (const inm of [strong, `W/${strong}`, `"other", ${strong}`, '*'])
        assert.equal((await get(url, { 'Accept-Encoding': 'br', 'If-None-Match': inm })).status, 304, inm);
    assert.equal((await get(url, { 'Accept-Encoding': 'gzip', 'If-None-Match': strong })).status, 200);
});

test('hashed files are kept for good, the rest is asked for anew; types, ranges and errors', async () => {
    const wasm = await get(new URL(site.module.wasm, url));
    assert.equal(wasm.headers['content-type'], 'application/wasm', 'streaming compilation needs the wasm type');
    assert.equal(wasm.headers['cache-control'], immutable);
    for (const page of ['', 'index.html', 'sw.js', 'manifest.webmanifest', 'channel.json'])
        assert.equal((await get(new URL(page, url))).headers['cache-control'], 'no-cache', page);
    const part = await get(new URL(site.module.wasm, url), { Range: 'bytes=0-3' });
    assert.equal(part.status, 206);
    assert.deepEqual([...part.body], [0, 0x61, 0x73, 0x6d]);

    const head = await get(new URL('index.html', url), {}, 'HEAD');
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
});

test('the server\'s options', () => {
    assert.deepEqual(serverOptions(['--port', '0', '--host', '::1']).port, 0);
    assert.throws(() => serverOptions(['--port', '70000']), /not a port number/);
    assert.throws(() => serverOptions(['--port', 'x']), /not a port number/);
    assert.throws(() => serverOptions(['--bogus']), /Unknown option/);
});

test('every answer carries the site\'s headers, and an error says its own reason and nothing of the request', async () => {
    const marker = 'zz-request-marker';
    const page = new URL('index.html', url);
    const tag = (await get(page)).headers.etag;
    const cases = [
        // [what, request, status]
        ['a page', () => get(page), 200],
        ['a page not changed', () => get(page, { 'If-None-Match': tag }), 304],
        ['a range', () => get(new URL(site.module.wasm, url), { Range: 'bytes=0-3' }), 206],
        ['a target that is not a path', () => get(url, {}, 'GET', `//${marker}/index.html`), 400],
        ['a missing file', () => get(new URL(`module/${marker}.data`, url)), 404],
        ['a path outside the site', () => get(url, {}, 'GET', `/../${marker}/../../package.json`), 404],
        ['a folder', () => get(new URL('js/', url)), 404],
        ['a hidden file', () => get(new URL(`.${marker}`, url)), 404],
        ['another method', () => get(new URL(marker, url), {}, 'POST'), 405],
        ['a failed condition', () => get(page, { 'If-Match': `"${marker}"` }), 412],
        ['a range past the end', () => get(new URL(site.module.wasm, url), { Range: 'bytes=99999999-' }), 416],
    ];
    for (const [what, request, status] of cases) {
        const res = await request();
        assert.equal(res.status, status, what);
        const csp = res.headers['content-security-policy'] ?? '';
        assert.match(csp, /frame-ancestors 'none'/, what);
        assert.match(csp, /script-src 'self' 'wasm-unsafe-eval'(;|$)/, `${what}: own scripts only, no inline script`);
        assert.doesNotMatch(csp, /'unsafe-inline'|'unsafe-eval'|\*/, what);
        assert.equal(res.headers['x-content-type-options'], 'nosniff', what);
        assert.ok(res.headers['referrer-policy'], `${what}: Referrer-Policy`);
        assert.match(res.headers['permissions-policy'] ?? '', /camera=\(\)/, what);
        if (status >= 400) {
            assert.equal(res.body.toString(), `${status} ${http.STATUS_CODES[status]}\n`, what);
            assert.equal(res.headers['cache-control'], 'no-store', what);
            assert.equal(res.headers['content-encoding'], undefined, what);
        }
    }
    assert.equal((await get(new URL(site.module.wasm, url), { Range: 'bytes=99999999-' })).headers['content-range'], 'bytes */4008');
    // A request that does not parse gets the same care.
    const raw = await rawRequest(url, `GET /${marker} HTTP/1.1\r\nHost: x\r\n${marker}\r\n\r\n`);
    assert.match(raw, /^HTTP\/1\.1 400 Bad Request\r\n/);
    assert.match(raw, /\r\nContent-Security-Policy: [^\r]*frame-ancestors 'none'/);
    assert.match(raw, /\r\nX-Content-Type-Options: nosniff\r\n/);
    assert.ok(!raw.includes(marker), 'the bad request is not repeated');
});

test('a client that half-closes after its request still gets the answer', async () => {
    const raw = await rawRequest(url, 'GET /manifest.webmanifest HTTP/1.1\r\nHost: x\r\n\r\n', { halfClose: true });
    assert.match(raw, /^HTTP\/1\.1 200 OK\r\n/);
    assert.match(raw, /"icons"/);
});

test('a rebuild leaves unchanged files as they were, with the same ETags; the ETag follows the bytes', async () => {
    const before = new Map(site.files.map((f) => [f, fs.statSync(path.join(site.outDir, f)).mtimeMs]));
    const tagsOf = async (files) => Promise.all(files.map(async (f) => (await get(new URL(f, url), { 'Accept-Encoding': 'br' })).headers.etag));
    const names = ['index.html', 'sw.js', 'manifest.webmanifest', site.module.wasm];
    const tags = await tagsOf(names);
    const again = await buildPage({ outDir: site.outDir, moduleDir });
    assert.deepEqual(again.files, site.files);
    for (const f of again.files) assert.equal(fs.statSync(path.join(site.outDir, f)).mtimeMs, before.get(f), `${f} was written again`);
    assert.deepEqual(await tagsOf(names), tags);

    // New bytes under the same name: a new ETag, whatever the file's time says.
    const file = path.join(site.outDir, 'channel.json');
    const old = fs.readFileSync(file);
    const oldTag = (await get(new URL('channel.json', url))).headers.etag;
    try {
        fs.writeFileSync(file, Buffer.concat([old, Buffer.from(' ')]));
        fs.utimesSync(file, fs.statSync(file).atime, new Date(before.get('channel.json')));
        assert.notEqual((await get(new URL('channel.json', url))).headers.etag, oldTag);
    } finally {
        fs.writeFileSync(file, old);
    }
});

test('source maps stay out of the served folder unless asked for', async () => {
    assert.ok(!site.files.some((f) => f.endsWith('.map')), 'no map in the site');
    const maps = fs.readdirSync(path.join(mapsDirOf(site.outDir), 'js'));
    assert.ok(maps.length > 0 && maps.every((f) => f.endsWith('.map')), 'the maps are kept beside the site');
    const main = /<script type="module" src="([^"]+)"/.exec(read('index.html'))[1];
    assert.doesNotMatch(read(main), /sourceMappingURL/);
    const withMaps = await buildPage({ outDir: path.join(site.tmp, 'with-maps'), moduleDir, sourceMaps: true });
    const linked = /sourceMappingURL=(\S+)/.exec(fs.readFileSync(path.join(withMaps.outDir, main), 'utf8'))?.[1];
    assert.ok(linked && fs.existsSync(path.join(withMaps.outDir, path.dirname(main), linked)), 'asked for, each bundle links its map');
});
