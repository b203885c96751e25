// The game for a returning player on a real network: an update downloads only what changed,
// and a network that never answers, or no network at all, still starts the game from what
// the service worker kept and plays a level. The site is built from a copy of the page's
// sources, so that a test can change one file and build again; the server's answers are
// counted byte by byte.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import net from 'node:net';
import { chromium } from 'playwright-core';
import { startServer } from '../server.mjs';
import { buildPage, pageDir } from '../build.mjs';
import {
    openPhone, tap, waitShown, snapshot, screenshot, stickFinger, sceneFile, findObject, closeInterstitials,
    chromiumPath, browserArgs, moduleDir, moduleBuilt, patience, testTimeout
} from './support.mjs';

const PLAY = '/Canvas/Main/Play';
const robotMesh = findObject(sceneFile('GamePlay.json').objects, ['Players', 'Robot0']).components.find((c) => c.type === 'Mesh');
const isRobot = (m) => m.shape === 'capsule' && m.color.every((v, i) => Math.abs(v - robotMesh.color[i]) < 1e-3);

// The server of a built site, with what it sent: every answer's path and status, and the
// bytes written to the network (headers and bodies) since `reset()`.
async function countingServer(root, port = 0) {
    const { server, url } = await startServer({ port, root });
    const sockets = new Set();
    server.on('connection', (socket) => sockets.add(socket));
    let answers = [];
    server.on('request', (req, res) => res.on('finish', () => answers.push({ path: req.url, status: res.statusCode })));
    const written = () => [...sockets].reduce((sum, s) => sum + s.bytesWritten, 0);
    let from = 0;
    return {
        url,
        port: Number(new URL(url).port),
        reset() {
            from = written();
            answers = [];
        },
        bytes: () => written() - from,
        answers: () => answers,
        async close() {
            server.closeAllConnections();
            await new Promise((resolve) => server.close(resolve));
        },
    };
}

// A server that takes connections on `port` and never answers: a weak signal, a captive portal.
async function hangingServer(port) {
    const sockets = new Set();
    const server = net.createServer((socket) => {
        sockets.add(socket);
        socket.on('error', () => {});
    });
    await new Promise((resolve, reject) => server.once('error', reject).listen(port, '127.0.0.1', resolve));
    return {
        connections: () => sockets.size,
        async close() {
            for (const s of sockets) s.destroy();
            await new Promise((resolve) => server.close(resolve));
        },
    };
}

// The first visit: the game is shown and the service worker has kept it. `problems` gets
// every warning of the console too (the page, its workers and the service worker).
async function firstVisit(game) {
    const visit = await openPhone(game, { serviceWorkers: 'allow' });
    visit.context.on('console', (msg) => {
        if (msg.type() === 'warning') visit.problems.push(`console warning: ${msg.text()}`);
    });
    await waitShown(visit.page, PLAY);
    await visit.page.waitForFunction(() => window.rescueDebug.offline === 'ready', null, { timeout: patience });
    return visit;
}

// A returning player starts a level and walks the robot a step with the stick.
async function playALevel(page, cdp) {
    await tap(page, PLAY);
    await tap(page, '/Canvas/CarPanel/Select');
    await tap(page, '/Canvas/CharacterPanel/Select');
    await tap(page, '/Canvas/Page1/NextPage');
    await tap(page, '/Canvas/Page2/Level0');
    await waitShown(page, '/Canvas/Chatting/Next');
    await tap(page, '/Canvas/Chatting/Next');
    await waitShown(page, '/Canvas/UI/RobotJoystick');
    await closeInterstitials(page);
    await page.locator('#stick').waitFor({ state: 'visible' });
    const start = (await snapshot(page)).meshes.find(isRobot).position;
    const finger = await stickFinger(page, cdp);
    await finger.move(0, 1);
    await page.waitForFunction(
        ({ z, color }) => {
            const robot = window.rescueDebug.snapshot.meshes.find((m) => m.shape === 'capsule' && m.color.every((v, i) => Math.abs(v - color[i]) < 1e-3));
            return robot && robot.position[2] > z + 0.5;
        },
        { z: start[2], color: robotMesh.color },
        { timeout: patience },
    );
    await finger.lift();
}

// When the menu showed, in ms since the page's navigation began.
const menuAt = (page) => page.evaluate(() => window.rescueDebug.scenes.find((s) => s.scene === 'MENU')?.at ?? null);

describe('a returning player', { skip: !moduleBuilt() && 'the module is not built' }, () => {
    let tmp;
    let sources;
    let site;
    let server;
    let browser;
    const game = {};
    before(async () => {
        tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'rescue-offline-'));
        sources = path.join(tmp, 'page');
        fs.cpSync(pageDir, sources, { recursive: true });
        site = path.join(tmp, 'site');
        await buildPage({ pageDir: sources, outDir: site, moduleDir });
        server = await countingServer(site);
        browser = await chromium.launch({ executablePath: chromiumPath(), args: browserArgs(), headless: true });
        Object.assign(game, { url: server.url, browser });
    });
    after(async () => {
        await browser?.close();
        await server?.close();
        if (tmp) fs.rmSync(tmp, { recursive: true, force: true });
    });

    test('downloads only the changed file and the service worker after a rebuild, and is told of the new version', { timeout: testTimeout }, async (t) => {
        // A first visit fetches no script before the menu shows that the boot screen and the
        // menu do not run: the page's script, what it imports at once, and the module.
        const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
        const firstScripts = new Set([...html.matchAll(/<(?:script type="module" src|link rel="modulepreload" href|link rel="preload" href)="([^"]+\.js)"/g)].map((m) => `/${m[1]}`));
        const { page, context, problems } = await firstVisit(game);
        const beforeMenu = await page.evaluate(() => {
            const menu = window.rescueDebug.scenes.find((e) => e.scene === 'MENU').at;
            return performance.getEntriesByType('resource').filter((e) => e.startTime < menu).map((e) => new URL(e.name).pathname);
        });
        const early = beforeMenu.filter((p) => p.endsWith('.js') && !firstScripts.has(p));
        assert.ok(beforeMenu.some((p) => firstScripts.has(p)));
        assert.deepEqual(early, [], 'scripts fetched before the menu showed that it does not need');
        const firstVisitBytes = server.bytes();
        // What is kept: each file once, the developers' pages not at all.
        const kept = await page.evaluate(async () => {
            const urls = [];
            for (const name of await caches.keys()) for (const r of await (await caches.open(name)).keys()) urls.push(new URL(r.url).pathname);
            return urls;
        });
        assert.ok(kept.includes('/index.html'));
        assert.ok(!kept.includes('/'), 'the game\'s page is kept once, as index.html');
        assert.ok(!kept.some((u) => /gallery|sounds/.test(u)), `developers' pages are not kept: ${kept.filter((u) => /gallery|sounds/.test(u))}`);
        assert.equal(new Set(kept).size, kept.length, 'no file is kept twice');

        // A repeat visit costs nothing but the look for a new service worker.
        server.reset();
        await page.reload();
        await waitShown(page, PLAY);
        const repeat = { bytes: server.bytes(), answers: server.answers().map((a) => `${a.status} ${a.path}`) };
        assert.ok(server.answers().every((a) => a.status === 304 || a.path.startsWith('/sw.js')), `a repeat visit: ${repeat.answers}`);
        // Nothing new for a query string: the kept page answers it.
        await page.goto(`${server.url}?from=link`);
        await waitShown(page, PLAY);
        const keptAfter = await page.evaluate(async () => (await Promise.all((await caches.keys()).map(async (n) => (await (await caches.open(n)).keys()).length))).reduce((a, b) => a + b, 0));
        assert.equal(keptAfter, kept.length, 'a query string adds nothing to what is kept');

        // One byte more in the page; everything else is built as it was.
        const index = path.join(sources, 'index.html');
        fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</head>', '<!-- 2 --></head>'));
        await buildPage({ pageDir: sources, outDir: site, moduleDir });
        server.reset();
        await page.reload();
        await waitShown(page, PLAY);
        await page.waitForFunction(() => window.rescueDebug.offline === 'update-ready', null, { timeout: patience });
        const update = { bytes: server.bytes(), answers: server.answers().map((a) => `${a.status} ${a.path}`) };
        const downloaded = server.answers().filter((a) => a.status === 200).map((a) => a.path.split('?')[0]);
        assert.deepEqual([...new Set(downloaded)].sort(), ['/index.html', '/sw.js'], `an update downloads the changed file and the service worker only: ${update.answers}`);
        const sizeOf = (f) => fs.statSync(path.join(site, `${f}.br`)).size;
        assert.ok(update.bytes < sizeOf('index.html') + sizeOf('sw.js') + 4096 * server.answers().length, `an update cost ${update.bytes} bytes`);
        t.diagnostic(`first visit ${firstVisitBytes} bytes, repeat visit ${repeat.bytes} bytes, update ${update.bytes} bytes (${update.answers.join(', ')})`);

        // The player is told, and the tap takes the new version: the game starts again on it.
        const notice = page.locator('.update-notice');
        await notice.waitFor({ state: 'visible' });
        await screenshot(page, 'update-notice');
        await notice.tap();
        await page.waitForFunction(() => document.head.innerHTML.includes('<!-- 2 -->'), null, { timeout: patience }).catch(async (err) => {
            const seen = await page.evaluate(async () => {
                const r = await navigator.serviceWorker.getRegistration();
                return { offline: window.rescueDebug?.offline, waiting: r?.waiting?.state, active: r?.active?.state, scenes: window.rescueDebug?.scenes };
            });
            throw new Error(`the new version did not start: ${JSON.stringify(seen)}; answers ${JSON.stringify(server.answers())}`, { cause: err });
        });
        await waitShown(page, PLAY);
        await page.waitForFunction(() => window.rescueDebug.offline === 'ready', null, { timeout: patience });
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('a page left open learns of a new version at a screen change; it waits during a level and is taken on the way home', { timeout: testTimeout }, async () => {
        const { page, context, cdp, problems } = await firstVisit(game);
        const index = path.join(sources, 'index.html');
        fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</head>', '<!-- 3 --></head>'));
        await buildPage({ pageDir: sources, outDir: site, moduleDir });
        // Play leads to the showrooms: the page looks for a new version there.
        await playALevel(page, cdp);
        await page.waitForFunction(() => window.rescueDebug.offline === 'update-ready', null, { timeout: patience });
        assert.equal(await page.locator('.update-notice').isVisible(), false, 'the notice shows on the main menu only');
        assert.equal(await page.evaluate(() => document.head.innerHTML.includes('<!-- 3 -->')), false);
        await tap(page, '/Canvas/UI/Pause');
        await tap(page, '/Canvas/PausePanel/Home');
        await page.waitForFunction(() => document.head.innerHTML.includes('<!-- 3 -->'), null, { timeout: patience });
        await waitShown(page, PLAY);
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('reaches the menu and plays a level on a network that never answers, and with no network', { timeout: testTimeout }, async (t) => {
        const { page, context, cdp, problems } = await firstVisit(game);
        const port = server.port;
        await server.close();
        const hanging = await hangingServer(port);
        try {
            await page.reload();
            await waitShown(page, PLAY);
            const hangingMenuAt = await menuAt(page);
            await screenshot(page, 'hanging-network-menu');
            await playALevel(page, cdp);
            assert.ok(hanging.connections() > 0, 'the browser did try the network');

            await context.setOffline(true);
            await page.reload();
            await waitShown(page, PLAY);
            const offlineMenuAt = await menuAt(page);
            await playALevel(page, cdp);
            t.diagnostic(`menu at ${Math.round(hangingMenuAt)} ms on a network that never answers, ${Math.round(offlineMenuAt)} ms with none`);
            // A page that was never kept gets the offline notice.
            await page.goto(new URL('never-kept.html', game.url).href);
            await page.getByRole('heading', { name: 'You are offline' }).waitFor({ timeout: patience });
            assert.deepEqual(problems.filter((p) => !p.includes('never-kept')), []);
        } finally {
            await context.close();
            await hanging.close();
            server = await countingServer(site, port);
        }
    });
});
