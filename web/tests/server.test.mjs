// The page's build (bundles with hashed names, compressed copies, the offline list) and its
// static server (paths, encodings, ETags, caching).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import http from 'node:http';
import { startServer, resolvePath, requestPath, acceptedEncodings, serverOptions, immutable } from '../server.mjs';
import { buildPage, hashedName } from '../build.mjs';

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

// A built site in a temporary folder, from the real page and a stand-in module.
let site;
let server;
let url;
before(async () => {
    const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'rescue-site-'));
    const moduleDir = path.join(tmp, 'module');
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
    // The manifest's icons exist under their new names.
    for (const icon of JSON.parse(read('manifest.webmanifest')).icons) assert.ok(fs.existsSync(path.join(site.outDir, icon.src)), icon.src);
});

test('the service worker keeps every file of the site, and each file it names exists', () => {
    const sw = read('sw.js');
    const list = JSON.parse(/\[("\.\/"[^\]]*)\]/.exec(sw)[0]);
    const files = site.files.filter((f) => !/\.(br|gz|map)$/.test(f) && f !== 'sw.js');
    for (const f of files) assert.ok(list.includes(f), `${f} is missing from the service worker's list`);
    for (const f of list) assert.ok(f === './' || fs.existsSync(path.join(site.outDir, f)), `${f} does not exist`);
    assert.ok(!list.some((f) => f.startsWith('js/') && !hashedName.test(f)), 'scripts are kept under hashed names only');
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

test('the server sends the precompressed copy the browser accepts, each with its own ETag', async () => {
    const br = await get(url, { 'Accept-Encoding': 'gzip, deflate, br' });
    assert.equal(br.status, 200);
    assert.equal(br.headers['content-encoding'], 'br');
    assert.match(br.headers['content-type'], /^text\/html/);
    assert.equal(br.headers.vary, 'Accept-Encoding');
    assert.match(zlib.brotliDecompressSync(br.body).toString(), /<canvas id="view"/);
    const gz = await get(url, { 'Accept-Encoding': 'gzip, br;q=0' });
    assert.equal(gz.headers['content-encoding'], 'gzip');
    assert.match(zlib.gunzipSync(gz.body).toString(), /<canvas id="view"/);
    const none = await get(url);
    assert.equal(none.headers['content-encoding'], undefined);
    assert.match(none.body.toString(), /<canvas id="view"/);
    assert.equal(new Set([br.headers.etag, gz.headers.etag, none.headers.etag]).size, 3);

    // A matching ETag answers 304, weak or strong, alone or in a list; another encoding's does not.
    const weak = br.headers.etag;
    const strong = weak.replace(/^W\//, '');
    for (const inm of [weak, strong, `"other", ${weak}`, '*'])
        assert.equal((await get(url, { 'Accept-Encoding': 'br', 'If-None-Match': inm })).status, 304, inm);
    assert.equal((await get(url, { 'Accept-Encoding': 'gzip', 'If-None-Match': weak })).status, 200);
    assert.deepEqual([...acceptedEncodings('gzip;q=0.5, BR, identity;q=0')], ['gzip', 'br']);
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

    assert.equal((await get(new URL('module/missing.data', url))).status, 404);
    assert.equal((await get(new URL('js/', url))).status, 404);
    assert.equal((await get(url, {}, 'POST')).status, 405);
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
