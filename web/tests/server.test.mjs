// The page's static server and the service worker's file list.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import http from 'node:http';
import { fileURLToPath } from 'node:url';
import { startServer, resolvePath, mounts } from '../server.mjs';

const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

function get(url, headers = {}, method = 'GET') {
    return new Promise((resolve, reject) => {
        const req = http.request(url, { method, headers }, (res) => {
            const chunks = [];
            res.on('data', (c) => chunks.push(c));
            res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
        });
        req.on('error', reject);
        req.end();
    });
}

test('paths outside the mounted folders resolve to nothing', () => {
    const list = mounts('/tmp/module');
    assert.equal(resolvePath('/', list), path.join(webDir, 'page', 'index.html'));
    assert.equal(resolvePath('/module/rescue_web.wasm', list), '/tmp/module/rescue_web.wasm');
    assert.equal(resolvePath('/vendor/three/three.module.js', list), path.join(webDir, 'node_modules', 'three', 'build', 'three.module.js'));
    for (const bad of ['/../server.mjs', '/%2e%2e/server.mjs', '/vendor/three/../../../package.json', '/module/..%2f..%2fetc/passwd', '/a%00b', '/%E0%A4%A'])
    {
        const file = resolvePath(bad, list);
        assert.ok(file === null || list.some(({ dir }) => file.startsWith(dir + path.sep)), `${bad} -> ${file}`);
    }
});

test('the server sends files compressed and typed, answers 304 to a known ETag, and refuses the rest', async (t) => {
    const moduleDir = fs.mkdtempSync(path.join(os.tmpdir(), 'rescue-module-'));
    const wasm = Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
    fs.writeFileSync(path.join(moduleDir, 'rescue_web.wasm'), wasm);
    const { server, url } = await startServer({ port: 0, moduleDir });
    t.after(() => {
        server.close();
        fs.rmSync(moduleDir, { recursive: true });
    });

    const page = await get(url, { 'Accept-Encoding': 'gzip, br' });
    assert.equal(page.status, 200);
    assert.equal(page.headers['content-encoding'], 'gzip');
    assert.match(page.headers['content-type'], /^text\/html/);
    assert.match(zlib.gunzipSync(page.body).toString(), /<canvas id="view"/);

    const module = await get(new URL('module/rescue_web.wasm', url));
    assert.equal(module.headers['content-type'], 'application/wasm', 'streaming compilation needs the wasm type');
    assert.deepEqual(module.body, wasm);
    const again = await get(new URL('module/rescue_web.wasm', url), { 'If-None-Match': module.headers.etag });
    assert.equal(again.status, 304);

    assert.equal((await get(new URL('module/missing.data', url))).status, 404);
    assert.equal((await get(new URL('js/', url))).status, 404);
    assert.equal((await get(url, {}, 'POST')).status, 405);
    const head = await get(new URL('style.css', url), {}, 'HEAD');
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
});

test('the offline list names every file of the page, and each of them exists', () => {
    const list = JSON.parse(fs.readFileSync(path.join(webDir, 'page', 'precache.json'), 'utf8')).files;
    const pageFiles = ['js', 'sprites'].flatMap((dir) => fs.readdirSync(path.join(webDir, 'page', dir)).map((f) => `${dir}/${f}`));
    for (const f of pageFiles) assert.ok(list.includes(f), `${f} is missing from precache.json`);
    const mounted = mounts(path.join(webDir, '..', 'build', 'wasm', 'web'));
    for (const f of list) {
        if (f.startsWith('module/')) continue; // the build's output, checked by the browser tests
        const file = resolvePath('/' + f.replace(/^\.\//, ''), mounted);
        assert.ok(file && fs.existsSync(file), `${f} in precache.json does not exist`);
    }
});
