// What the browser tests share: the page's server, a headless Chromium with a phone's
// viewport and touch, and helpers that act only through the page as a player would (taps on
// the HTML interface, touches on the on-screen stick). The page's read-only test hook
// (window.rescueDebug) is used to look, never to act.
//
// Index, in file order:
//   patience, testTimeout          how long a wait and a test may take before they give up
//   chromiumPath, browserArgs      the browser and its flags (software WebGL, no traffic)
//   moduleDir, siteDir, startGame  the module under test, the site built from it, served
//   phone, desktop, openPhone      a fresh window with its own storage (store, channel, ...)
//   press, node, waitShown, waitHidden, text, typed   the interface by path; a label typed
//   framesPass, drawn, settled     the game's own facts: frames shown, a picture drawn, still
//   closeInterstitials, tap, tapIfShown, gameState   presses as a player's, failures told
//   storeValue, snapshot, screenshot   what the game keeps and shows
//   stickFinger, walk              a finger on the stick; walking the robot to a place
//   sceneFile, findObject          the scene data, for where things stand
//   LEVEL_SETS, openLevel          the two sets of levels; a level reached through the menus
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { startServer } from '../server.mjs';
import { buildPage, repoDir, defaultModuleDir } from '../build.mjs';

export const screensDir = path.join(repoDir, 'build', 'web-screens');

// The tests wait for what the game says (a button shown, a text typed, a frame drawn, a
// press taken), never for the clock. A wait gives up only to end a run that hangs: after
// `patience` (ms), long enough for a slow, loaded machine with two cores; a whole test after
// `testTimeout`.
export const patience = 5 * 60 * 1000;
export const testTimeout = 30 * 60 * 1000;
// One try of a tap, within the wait for it to be taken.
const pressTry = patience / 5;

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
    context.setDefaultTimeout(patience);
    await context.addInitScript(watchTyping);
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

// Watches the page from its start (an init script): each text the game shows while it is
// typing it (its label is busy), by path, in order: `window.typedTexts`.
function watchTyping() {
    const seen = [];
    window.typedTexts = seen;
    new MutationObserver(() => {
        for (const e of document.querySelectorAll('#ui [aria-busy="true"][data-path]')) {
            const text = e.querySelector(':scope > .ui-text')?.textContent ?? '';
            const last = seen.findLast((t) => t.path === e.dataset.path);
            if (last?.text !== text) seen.push({ path: e.dataset.path, text });
        }
    }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true, attributeFilter: ['aria-busy'] });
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
export async function waitShown(page, p, timeout = patience) {
    try {
        await node(page, p).first().waitFor({ state: 'attached', timeout });
    } catch (err) {
        throw new Error(`${p} never showed: ${err.message}\n${await gameState(page)}`, { cause: err });
    }
}

export async function waitHidden(page, p, timeout = patience) {
    await node(page, p).first().waitFor({ state: 'detached', timeout });
}

export async function text(page, p) {
    return (await node(page, p).locator(':scope > .ui-text').textContent()) ?? '';
}

// Waits until the game has typed the label at `p` to its end (it shows a text and is no
// longer busy typing it); resolves to the text and what it showed while typing (`seen`).
export async function typed(page, p) {
    await page.waitForFunction(
        (at) => {
            const e = document.querySelector(`#ui [data-path="${at}"]`);
            return e !== null && !e.hasAttribute('aria-busy') && (e.querySelector(':scope > .ui-text')?.textContent ?? '') !== '';
        },
        p,
        { timeout: patience },
    );
    return page.evaluate((at) => ({
        text: document.querySelector(`#ui [data-path="${at}"] > .ui-text`).textContent,
        seen: window.typedTexts.filter((t) => t.path === at).map((t) => t.text),
    }), p);
}

// Waits until the game has run `n` more frames and the page has shown them.
export async function framesPass(page, n = 1) {
    const now = await page.evaluate(() => window.rescueDebug.frames);
    await page.waitForFunction((until) => window.rescueDebug.frames >= until, now + n, { timeout: patience });
}

// Waits until the 3D view has drawn a picture of `scene` seen through a camera, with shapes
// in it, of a game frame from `frame` on, and shows no older picture (none held back for a
// compile); resolves to what the picture shows ({ frame, scene, meshes }).
export async function drawn(page, scene, frame = 0) {
    const handle = await page.waitForFunction(
        ([name, from]) => {
            const info = window.rescueDebug.view?.();
            const d = info?.drawn;
            return d && d.scene === name && d.camera && d.meshes > 0 && d.frame >= from && info.held === false ? d : null;
        },
        [scene, frame],
        { timeout: patience },
    );
    return handle.jsonValue();
}

// Waits until the screen is still as a player sees it: the page has shown a frame more, no
// fade or transition that ends is playing, the buttons shown take presses, and the 3D view
// holds back no picture.
export async function settled(page) {
    await closeInterstitials(page);
    await framesPass(page, 2);
    await page.waitForFunction(
        () => {
            const playing = document.getAnimations().filter((a) => a.playState === 'running' && a.effect?.getComputedTiming().endTime !== Infinity);
            const fresh = document.querySelectorAll('#ui button[data-path]:not([data-ready])');
            return playing.length === 0 && fresh.length === 0 && window.rescueDebug.view?.()?.held !== true;
        },
        null,
        { timeout: patience },
    );
}

// Closes an interstitial if one is up, as a player would, with its close button.
export async function closeInterstitials(page) {
    const close = page.locator('.overlay-interstitial .overlay-close');
    while ((await close.count()) > 0) {
        await press(page, close.first(), patience);
    }
}

// Taps the button at `p` once it is shown and enabled; interstitials in the way are closed.
// Without a touch screen (the desktop) it clicks with the mouse.
export async function tap(page, p, timeout = patience) {
    const target = node(page, p);
    const end = Date.now() + timeout;
    try {
        await target.waitFor({ state: 'visible', timeout });
        // A button that has just appeared takes no press for a moment; it says when it does.
        await page.locator(`#ui button[data-path="${p}"][data-ready]`).waitFor({ state: 'attached', timeout });
    } catch (err) {
        throw new Error(`cannot tap ${p}: ${err.message}\n${await gameState(page)}`, { cause: err });
    }
    for (;;) {
        await closeInterstitials(page);
        const before = await pressesOf(page, p);
        try {
            // One try may take long on a starved machine (the page answers late); a press
            // that failed to confirm is looked for below before trying again.
            await press(page, target, pressTry);
            return;
        } catch (err) {
            // On a busy machine the touch can reach the game and then the page be too busy
            // to confirm it in time: a press the game took is done, and must not be repeated.
            if ((await pressesOf(page, p)) > before) return;
            if (Date.now() > end) throw new Error(`cannot tap ${p}: ${err.message}\n${await gameState(page)}`, { cause: err });
        }
    }
}

// What the game says of itself, for a wait that gave up: its frames, scene, problems, last
// log lines and presses, the interface shown and any screen of the page over it.
export async function gameState(page) {
    try {
        const state = await page.evaluate(() => {
            const d = window.rescueDebug;
            return d && {
                frames: d.frames,
                scene: d.snapshot?.scene,
                problems: d.problems,
                log: d.log.slice(-8),
                presses: d.presses.slice(-4),
                shown: [...document.querySelectorAll('#ui [data-path]')].map((e) => e.dataset.path).slice(0, 12),
                // A screen of the page over the game (boot, failure, a level's loading), if one shows.
                screen: [...document.querySelectorAll('.screen')].find((e) => !e.hidden && !e.closest('[hidden]'))?.textContent ?? null,
            };
        });
        return `the game: ${JSON.stringify(state)}`;
    } catch (err) {
        return `the game cannot be asked (${err.message})`;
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
        // Ready for a press, or gone.
        await page.waitForFunction(
            (at) => document.querySelector(`#ui [data-path="${at}"]`) === null || document.querySelector(`#ui button[data-path="${at}"][data-ready]`) !== null,
            p,
            { timeout: patience },
        );
        if ((await target.count()) === 0) return false;
        await press(page, target, patience);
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
// While it holds the stick, `tap(p)` presses the button at `p` with a second finger, as a
// player's other thumb does (a press of Playwright's own would start a touch list of its own
// and take the stick's finger off the screen).
export async function stickFinger(page, cdp) {
    const box = await page.locator('#stick').boundingBox();
    if (!box) throw new Error('the on-screen stick is not shown');
    const cx = box.x + box.width / 2;
    const cy = box.y + box.height / 2;
    const radius = 65; // the stick's size / 2
    let at = { x: cx, y: cy, id: 1, radiusX: 8, radiusY: 8, force: 1 };
    const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await touch('touchStart', [at]);
    return {
        async move(dx, dy) {
            at = { ...at, x: cx + dx * radius, y: cy - dy * radius };
            await touch('touchMove', [at]);
        },
        async tap(p) {
            await page.locator(`#ui button[data-path="${p}"][data-ready]`).waitFor({ state: 'visible' });
            const button = await node(page, p).boundingBox();
            const before = await pressesOf(page, p);
            const second = { x: button.x + button.width / 2, y: button.y + button.height / 2, id: 2, radiusX: 8, radiusY: 8, force: 1 };
            // A touchEnd names the points that lift.
            await touch('touchStart', [at, second]);
            await touch('touchEnd', [second]);
            await page.waitForFunction(
                ([path, n]) => window.rescueDebug.presses.filter((e) => e.path === path && e.result === 'pressed').length > n,
                [p, before],
                { timeout: patience },
            );
        },
        async lift() {
            await touch('touchEnd', [at]);
        },
    };
}

// Walks the robot (the mesh `isRobot` picks) with a finger on the stick towards `target` (engine x, z) until `done`
// says so, steering by where the robot is seen. A briefing or objective panel that opens on
// the way (a cutscene ending) is closed first, as a player would.
export async function walk(page, cdp, isRobot, target, done, what, timeout = patience) {
    // A level's loading screen covers the stick until the level's first picture is drawn
    // whole (on a slow machine its shader programs may take minutes): the walk starts after.
    await page.waitForFunction(() => window.rescueDebug?.levelLoading?.() === false, null, { timeout: patience });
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
            if (!finger) await page.locator('#stick').waitFor({ state: 'visible' });
            finger ??= await stickFinger(page, cdp);
            const dx = target[0] - robot.position[0];
            const dz = target[2] - robot.position[2];
            const d = Math.hypot(dx, dz) || 1;
            // Near the target a player pushes the stick less: the robot's speed follows the
            // push, so that on a slow machine (long frames, long steps) it does not overshoot
            // the target back and forth.
            const push = Math.min(1, Math.max(gentlestPush, d / slowDownWithin));
            await finger.move((dx / d) * push, (dz / d) * push);
        }
        // Steered again once the game has moved on.
        await framesPass(page, 2);
    }
    if (finger) await finger.lift();
    if (Date.now() >= end) {
        const robot = (await snapshot(page))?.meshes.find(isRobot);
        const stick = await page.evaluate(() => ({ mode: window.rescueDebug.stickMode?.(), stick: window.rescueDebug.stick?.() })).catch(() => null);
        throw new Error(`the robot did not reach ${what} (last seen at ${robot && robot.position}; stick ${JSON.stringify(stick)})\n${await gameState(page)}`);
    }
}

// The push on the stick (in stick radii) within `slowDownWithin` metres of a walk's target
// falls with the distance, down to `gentlestPush`, well clear of the stick's dead zone.
const slowDownWithin = 8;
const gentlestPush = 0.35;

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

// The two sets of levels as the level selection shows them: the page of each, and whether
// the first page must be turned to reach it.
export const LEVEL_SETS = [
    { name: 'city', page: '/Canvas/Page1', turn: false },
    { name: 'wild', page: '/Canvas/Page2', turn: true },
];

// Opens level `level` of `set` as a player does, through the menu, both showrooms and the
// level selection; resolves once the game says the level's loading screen went (its first
// picture drawn whole). From a level in play the player goes back to the menu by the pause
// panel's Home, as one who moves on to another level does; otherwise the page starts afresh.
export async function openLevel(page, url, set, level) {
    const pause = node(page, '/Canvas/UI/Pause');
    if ((await pause.count()) > 0 && !(await pause.first().evaluate((e) => e.closest('[inert]') !== null))) {
        await tap(page, '/Canvas/UI/Pause');
        await tap(page, '/Canvas/PausePanel/Home');
    } else {
        await page.goto(url);
    }
    await tap(page, '/Canvas/Main/Play');
    await tap(page, '/Canvas/CarPanel/Select');
    await tap(page, '/Canvas/CharacterPanel/Select');
    await waitShown(page, '/Canvas/Page1/Heading');
    if (set.turn) await tap(page, '/Canvas/Page1/NextPage');
    const before = await page.evaluate(() => window.rescueDebug.levelsShown.length);
    await tap(page, `${set.page}/Level${level}`);
    await page.waitForFunction((n) => window.rescueDebug.levelsShown.length > n, before, { timeout: patience });
}
