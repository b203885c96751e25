// What the browser tests share: the page's server, a headless Chromium with a phone's
// viewport and touch, and helpers that act only through the page as a player would (taps on
// the HTML interface, touches on the on-screen stick). The page's read-only test hook
// (window.rescueDebug) is used to look, never to act.
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { startServer } from '../server.mjs';
import { buildPage, repoDir, defaultModuleDir } from '../build.mjs';

export const screensDir = path.join(repoDir, 'build', 'web-screens');

// Chromium from the setting RESCUE_CHROMIUM, else the one on PATH (Debian's package).
export function chromiumPath() {
    if (process.env.RESCUE_CHROMIUM) return process.env.RESCUE_CHROMIUM;
    for (const name of ['chromium', 'chromium-browser']) {
        try {
            return execFileSync('which', [name], { encoding: 'utf8' }).trim();
        } catch {
            // try the next name
        }
    }
    throw new Error('no chromium on PATH (install Debian\'s chromium, or set RESCUE_CHROMIUM)');
}

export function browserArgs() {
    const args = [
        // WebGL in software, as headless machines have no GPU.
        '--use-angle=swiftshader',
        '--enable-unsafe-swiftshader',
        '--ignore-gpu-blocklist',
        // Nothing but the page: no background traffic to hosts this machine cannot reach.
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        // The install prompt is offered without the engagement a real player builds up.
        '--bypass-app-banner-engagement-checks',
        '--disable-quic',
        '--no-first-run',
        // Keep frames coming when the window is not focused.
        '--disable-renderer-backgrounding',
        '--disable-background-timer-throttling',
    ];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    return args;
}

// The module under test: the wasm preset's build, or another build named by RESCUE_WEB_MODULE.
export const moduleDir = process.env.RESCUE_WEB_MODULE ? path.resolve(process.env.RESCUE_WEB_MODULE) : defaultModuleDir;

export function moduleBuilt() {
    return ['rescue_web.js', 'rescue_web.wasm', 'rescue_web.data'].every((f) => fs.existsSync(path.join(moduleDir, f)));
}

// The site the tests serve: built from the page's sources and the module under test.
export const siteDir = path.join(repoDir, 'build', 'page-test');

// One build, one server and one browser for a test file.
export async function startGame() {
    if (!moduleBuilt())
        throw new Error(`the module is not built: ${moduleDir} lacks rescue_web.{js,wasm,data} (cmake --preset wasm && cmake --build --preset wasm --target rescue_web)`);
    const site = await buildPage({ outDir: siteDir, moduleDir });
    const { server, url } = await startServer({ port: 0, root: site.outDir });
    const browser = await chromium.launch({ executablePath: chromiumPath(), args: browserArgs(), headless: true });
    fs.mkdirSync(screensDir, { recursive: true });
    return {
        url,
        site,
        browser,
        async close() {
            await browser.close();
            await new Promise((resolve) => server.close(resolve));
        },
    };
}

export const phone = {
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 1,
    isMobile: true,
    hasTouch: true,
    userAgent:
        'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
};

// A fresh phone with its own storage. `store` seeds the save store (store key -> integer)
// before the game first runs; `channel` replaces channel.json (an object, or null for a
// missing file); `offline` allows the service worker, which the other tests keep out so
// that every request reaches the server.
export const desktop = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false };

// `desktop` opens a desktop window (mouse and keyboard) instead of the phone.
// `init` is a script run in the page before any of its own (to watch it from the start);
// `cpuSlowdown` runs the page's main thread that many times slower, as a slower phone would.
export async function openPhone(game, { locale = 'en-US', store = {}, channel, serviceWorkers = 'block', landscape = false, desktop: onDesktop = false, init, cpuSlowdown } = {}) {
    const device = onDesktop ? desktop : phone;
    const context = await game.browser.newContext({
        ...device,
        viewport: landscape ? { width: device.viewport.height, height: device.viewport.width } : device.viewport,
        locale,
        serviceWorkers,
    });
    if (init) await context.addInitScript(init);
    const page = await context.newPage();
    if (!onDesktop) touchPages.add(page);
    const problems = [];
    page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
    page.on('console', (msg) => {
        // Failed requests are reported below, with their address.
        if (msg.type() === 'error' && !msg.text().startsWith('Failed to load resource')) problems.push(`console: ${msg.text()}`);
    });
    page.on('response', (response) => {
        if (response.status() >= 400 && !(channel === null && response.url().endsWith('/channel.json')))
            problems.push(`${response.status()} for ${response.url()}`);
    });
    if (channel !== undefined) {
        await page.route('**/channel.json', (route) =>
            channel === null
                ? route.fulfill({ status: 404, body: 'not found' })
                : route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(channel) }),
        );
    }
    if (Object.keys(store).length > 0) {
        // Seed from a page of the same origin, before the game's first start.
        await page.goto(new URL('manifest.webmanifest', game.url).href);
        await page.evaluate((entries) => {
            for (const [k, v] of Object.entries(entries)) localStorage.setItem(`rescue.${k}`, String(v));
        }, store);
    }
    const cdp = await context.newCDPSession(page);
    if (cpuSlowdown) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
    const started = Date.now();
    await page.goto(game.url);
    return { context, page, problems, started, cdp };
}

// Pages on a touch screen: they are tapped; the others are clicked.
const touchPages = new WeakSet();

export async function press(page, locator, timeout) {
    if (touchPages.has(page)) await locator.tap({ timeout });
    else await locator.click({ timeout });
}

export const node = (page, p) => page.locator(`#ui [data-path="${p}"]`);

// Waits until the game shows the object at `p` (its element is on the page; a few, like
// the stick's picture, are drawn otherwise).
export async function waitShown(page, p, timeout = 20000) {
    await node(page, p).first().waitFor({ state: 'attached', timeout });
}

export async function waitHidden(page, p, timeout = 20000) {
    await node(page, p).first().waitFor({ state: 'detached', timeout });
}

export async function text(page, p) {
    return (await node(page, p).locator(':scope > .ui-text').textContent()) ?? '';
}

// Closes an interstitial if one is up, as a player would, with its close button.
export async function closeInterstitials(page) {
    const close = page.locator('.overlay-interstitial .overlay-close');
    while ((await close.count()) > 0) {
        await press(page, close.first(), 5000);
    }
}

// Taps the button at `p` once it is shown and enabled; interstitials in the way are closed.
// Without a touch screen (the desktop) it clicks with the mouse.
export async function tap(page, p, timeout = 30000) {
    const target = node(page, p);
    const end = Date.now() + timeout;
    await target.waitFor({ state: 'visible', timeout });
    // A button that has just appeared takes no press for a moment; it says when it does.
    await page.locator(`#ui button[data-path="${p}"][data-ready]`).waitFor({ state: 'attached', timeout });
    for (;;) {
        await closeInterstitials(page);
        const before = await pressesOf(page, p);
        try {
            await press(page, target, 1500);
            return;
        } catch (err) {
            // On a busy machine the touch can reach the game and then the page be too busy
            // to confirm it in time: a press the game took is done, and must not be repeated.
            if ((await pressesOf(page, p)) > before) return;
            if (Date.now() > end) throw new Error(`cannot tap ${p}: ${err.message}`, { cause: err });
        }
    }
}

// How many presses of the button at `p` the game has taken so far.
async function pressesOf(page, p) {
    return page.evaluate((at) => (globalThis.rescueDebug?.presses ?? []).filter((e) => e.path === at && e.result === 'pressed').length, p);
}

// Taps the button at `p` if the game shows it; one that goes away meanwhile is no error.
export async function tapIfShown(page, p) {
    const target = node(page, p);
    if ((await target.count()) === 0) return false;
    try {
        await closeInterstitials(page);
        await page.locator(`#ui button[data-path="${p}"][data-ready]`).waitFor({ state: 'attached', timeout: 3000 });
        await press(page, target, 3000);
        return true;
    } catch (err) {
        if ((await target.count()) === 0) return false;
        throw err;
    }
}

export async function storeValue(page, key) {
    return page.evaluate((k) => localStorage.getItem(`rescue.${k}`), key);
}

export async function snapshot(page) {
    return page.evaluate(() => window.rescueDebug?.snapshot ?? null);
}

export async function screenshot(page, name) {
    await page.screenshot({ path: path.join(screensDir, `${name}.png`) });
}

// A finger on the on-screen stick: down at its middle, moved by (dx, dy) in stick radii
// (y up), lifted at the end. Touch events go through Chromium's input, as a real screen's do.
export async function stickFinger(page, cdp) {
    const box = await page.locator('#stick').boundingBox();
    if (!box) throw new Error('the on-screen stick is not shown');
    const cx = box.x + box.width / 2;
    const cy = box.y + box.height / 2;
    const radius = 65; // the stick's size / 2
    const point = (dx, dy) => [{ x: cx + dx * radius, y: cy - dy * radius, id: 1, radiusX: 8, radiusY: 8, force: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0, 0) });
    return {
        async move(dx, dy) {
            await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(dx, dy) });
        },
        async lift() {
            await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        },
    };
}

// Walks the robot (the mesh `isRobot` picks) with a finger on the stick towards `target` (engine x, z) until `done`
// says so, steering by where the robot is seen. A briefing or objective panel that opens on
// the way (a cutscene ending) is closed first, as a player would.
export async function walk(page, cdp, isRobot, target, done, what, timeout = 90000) {
    const end = Date.now() + timeout;
    let finger = null;
    while (Date.now() < end) {
        const snap = await snapshot(page);
        if (await done(snap)) break;
        const interruption = ['/Canvas/Chatting/Next', '/Canvas/ObjectivePanel/Close'];
        const open = [];
        for (const p of interruption) if ((await node(page, p).count()) > 0) open.push(p);
        if (open.length > 0 || (await page.locator('.overlay-interstitial').count()) > 0) {
            if (finger) await finger.lift();
            finger = null;
            await closeInterstitials(page);
            for (const p of open) await tapIfShown(page, p);
            continue;
        }
        const robot = snap?.meshes.find(isRobot);
        if (robot) {
            // The stick comes back a frame after a panel closes.
            if (!finger) await page.locator('#stick').waitFor({ state: 'visible', timeout: 5000 });
            finger ??= await stickFinger(page, cdp);
            const dx = target[0] - robot.position[0];
            const dz = target[2] - robot.position[2];
            const d = Math.hypot(dx, dz) || 1;
            await finger.move(dx / d, dz / d);
        }
        await page.waitForTimeout(100);
    }
    if (finger) await finger.lift();
    if (Date.now() >= end) {
        const robot = (await snapshot(page))?.meshes.find(isRobot);
        throw new Error(`the robot did not reach ${what} (last seen at ${robot && robot.position})`);
    }
}

// The scene data, for the fixtures: where the level's volumes stand and what the robot
// looks like, so the test can steer as a player who sees the screen would. The files it
// includes (a level's bigger parts live in files of their own) are read into their place.
export function sceneFile(name) {
    const file = path.join(repoDir, 'content', name);
    const doc = JSON.parse(fs.readFileSync(file, 'utf8'));
    const expand = (list, dir) => list.flatMap((o) => {
        if (o && typeof o.include === 'string') {
            const included = path.join(dir, o.include);
            return expand(JSON.parse(fs.readFileSync(included, 'utf8')).objects, path.dirname(included));
        }
        return o && Array.isArray(o.children) ? [{ ...o, children: expand(o.children, dir) }] : [o];
    });
    if (Array.isArray(doc.objects)) doc.objects = expand(doc.objects, path.dirname(file));
    return doc;
}

export function findObject(objects, names) {
    let list = objects;
    let found = null;
    for (const name of names) {
        found = (list || []).find((o) => o.name === name);
        if (!found) throw new Error(`no object ${names.join('/')} in the scene data`);
        list = found.children;
    }
    return found;
}
