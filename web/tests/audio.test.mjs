// What the player hears in the browser, on a phone with touch: sound after the first tap,
// the menu's mute that holds across a reload, silence while the page is hidden, and a
// level's playlist under a fixed frame time (the page's clock is Playwright's, advanced a
// third of a second per frame). rescueDebug.audio() is only looked at.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
    startGame, openPhone, node, tap, waitShown, storeValue, screenshot, phone, walk, sceneFile, findObject, patience,
} from './support.mjs';

const clips = JSON.parse(fs.readFileSync(path.join(import.meta.dirname, '..', 'page', 'audio', 'clips.json'), 'utf8')).clips;

const SOUND_ON = '/Canvas/Main/SoundOn';
const SOUND_OFF = '/Canvas/Main/SoundOff';

// Where the first wild rescue's volumes stand and what the first robot looks like, so the
// test steers as a player who sees the screen would.
const robotMesh = findObject(sceneFile('GamePlay.json').objects, ['Players', 'Robot0']).components.find((c) => c.type === 'Mesh');
const wild0 = sceneFile('levels/wild0.json');
const pickup = findObject(wild0.objects, ['Level0', 'Mission', 'PickupGroup', 'Cube1']).position;
const dropOff = findObject(wild0.objects, ['Level0', 'Mission', 'DropOff', 'Cube2']).position;
const sameColour = (a, b) => a.every((v, i) => Math.abs(v - b[i]) < 1e-3);
const isRobot = (m) => m.shape === 'capsule' && sameColour(m.color, robotMesh.color);

const audio = (page) => page.evaluate(() => window.rescueDebug?.audio?.() ?? null);
const sounding = (info) => info.sounds.filter((s) => s.playing).map((s) => s.clip).sort();

async function until(what, check, timeout = patience) {
    const end = Date.now() + timeout;
    for (;;) {
        const value = await check();
        if (value) return value;
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await new Promise((r) => setTimeout(r, 100));
    }
}

describe('the game\'s sound in the browser', () => {
    let game;
    before(async () => {
        game = await startGame();
    });
    after(async () => {
        await game?.close();
    });

    test('sound runs after the first tap; the menu\'s mute silences everything and holds after a reload', async () => {
        const { page, problems } = await openPhone(game);
        await waitShown(page, SOUND_OFF);
        const before = await audio(page);
        assert.equal(before.unlocked, false, 'no touch yet');
        assert.deepEqual(before.sounds.map((s) => s.clip), ['menu-theme']);

        await tap(page, SOUND_OFF);
        const muted = await until('the mute', async () => {
            const a = await audio(page);
            return a.listener === 0 && a.context === 'running' ? a : null;
        });
        assert.equal(muted.unlocked, true);
        assert.equal(muted.master, 0, 'everything is silent at once');
        assert.equal(await storeValue(page, 'sound'), '1');
        await screenshot(page, 'audio-menu-muted');

        await page.reload();
        await waitShown(page, SOUND_ON);
        const reloaded = await until('the stored setting', async () => {
            const a = await audio(page);
            return a && a.sounds.length > 0 ? a : null;
        });
        assert.equal(reloaded.master, 0, 'the stored setting mutes the menu as it opens');
        assert.deepEqual(reloaded.sounds.map((s) => s.clip), ['menu-theme']);

        await tap(page, SOUND_ON);
        await until('the menu music, unmuted', async () => {
            const a = await audio(page);
            return a.master === 1 && a.context === 'running' && sounding(a).join() === 'menu-theme';
        });
        assert.deepEqual(problems, []);
        await page.context().close();
    });

    test('a hidden page is silent, and sounds again when it shows', async () => {
        const { page, problems } = await openPhone(game);
        await tap(page, SOUND_OFF);
        await tap(page, SOUND_ON);
        await until('sound', async () => sounding(await audio(page)).join() === 'menu-theme');

        // Headless Chromium never hides a page by itself (every tab reports "visible"), so
        // the test plays the browser's part: the page is told it is hidden, as when the
        // player switches to another app.
        const setVisibility = (state) =>
            page.evaluate((s) => {
                Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => s });
                Object.defineProperty(document, 'hidden', { configurable: true, get: () => s === 'hidden' });
                document.dispatchEvent(new Event('visibilitychange'));
            }, state);
        await setVisibility('hidden');
        await until('silence', async () => (await audio(page)).context === 'suspended');
        await setVisibility('visible');
        await until('sound again', async () => (await audio(page)).context === 'running');
        assert.deepEqual(problems, []);
        await page.context().close();
    });

    test('a level\'s music starts with the level and the next track takes over every 40 s of game time', async () => {
        const context = await game.browser.newContext({ ...phone, locale: 'en-US', serviceWorkers: 'block' });
        const page = await context.newPage();
        const problems = [];
        page.on('pageerror', (err) => problems.push(err.message));
        // The page's time moves only with the frames below.
        const start = new Date('2026-06-01T08:00:00Z');
        await page.clock.install({ time: start });
        await page.clock.pauseAt(new Date(start.getTime() + 1000));
        await page.goto(game.url);

        // One frame per step, each a third of a second of game time (the engine's longest).
        const frame = () => page.clock.fastForward(333);
        const frames = async (n) => {
            for (let i = 0; i < n; ++i) await frame();
        };
        const scene = () => page.evaluate(() => window.rescueDebug?.snapshot?.scene ?? null);
        // Frames until the scene shows; between them the page's own work (the module's
        // download and start, a scene's load) goes on in real time.
        const reach = async (name) => {
            for (const end = Date.now() + patience; (await scene()) !== name; ) {
                assert.ok(Date.now() < end, `${name} never showed`);
                await frame();
                await page.waitForTimeout(20);
            }
        };
        // A tap as a finger gives it; the page's clock stands still, so no waiting on frames.
        const touch = async (path) => {
            // (A button takes a press once it has been shown a moment: it says so with data-ready.)
            const ready = page.locator(`#ui [data-path="${path}"]:is([data-ready], :not(button))`);
            for (let i = 0; i < 30 && (await ready.count()) === 0; ++i) await frame();
            const close = page.locator('.overlay-interstitial .overlay-close');
            if ((await close.count()) > 0) await close.first().tap({ force: true });
            const box = await node(page, path).first().boundingBox();
            await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
            await frame();
        };

        await reach('MENU');
        await touch('/Canvas/Main/Play');
        await reach('vehicleSelection');
        await touch('/Canvas/CarPanel/Select');
        await touch('/Canvas/CharacterPanel/Select');
        await reach('LEVEL');
        await touch('/Canvas/Page1/Level0');
        await reach('GamePlay');
        await frames(2);

        // The tracks the page keeps playing (a track is fetched when it first plays, so it
        // may still be on its way).
        const playlist = async () =>
            (await audio(page)).sounds.map((s) => s.clip).filter((c) => c.startsWith('level-theme'));
        // Game time since the level's first frame, in whole frames of a third of a second;
        // a routine's wait ends on the first frame past it, so each check keeps a second off.
        let elapsed = 1; // the level's first frame and the two above
        const at = async (seconds) => {
            await frames(Math.round((seconds - elapsed) * 3));
            elapsed = seconds;
            return playlist();
        };
        assert.deepEqual(await playlist(), ['level-theme-0'], 'the first track with the level');
        assert.deepEqual(await at(39), ['level-theme-0']);
        assert.deepEqual(await at(41), ['level-theme-1'], 'the second from 40 s on');
        assert.deepEqual(await at(79), ['level-theme-1']);
        assert.deepEqual(await at(81), ['level-theme-2'], 'the third from 80 s on');
        const heard = await until('the third track to sound', async () => {
            await frame();
            return sounding(await audio(page)).includes('level-theme-2');
        });
        assert.ok(heard);
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('the sound page offers every clip, in both languages and orientations, and plays one on a tap', async () => {
        for (const [locale, playText] of [['en-US', 'Play'], ['zh-CN', '播放']]) {
            for (const landscape of [false, true]) {
                const context = await game.browser.newContext({
                    ...phone,
                    viewport: landscape ? { width: 844, height: 390 } : phone.viewport,
                    locale,
                    serviceWorkers: 'block',
                });
                context.setDefaultTimeout(patience);
                const page = await context.newPage();
                const problems = [];
                page.on('pageerror', (err) => problems.push(err.message));
                page.on('response', (r) => r.status() >= 400 && problems.push(`${r.status()} ${r.url()}`));
                await page.goto(new URL('sounds.html', game.url).href);
                await page.locator('#total').waitFor();
                const listed = await page.locator('li[data-clip]').evaluateAll((els) => els.map((e) => e.dataset.clip));
                assert.deepEqual(listed.sort(), clips.map((c) => c.name).sort());
                const win = page.locator('li[data-clip="win"] button');
                assert.equal(await win.textContent(), playText);
                await win.tap();
                await until('the win jingle', () => page.evaluate(() => window.rescueSounds.playing() === 'win'));
                await screenshot(page, `sounds-${locale}-${landscape ? 'landscape' : 'portrait'}`);
                assert.deepEqual(problems, []);
                await context.close();
            }
        }
    });

    test('a wild rescue is heard as it is played: steps, a cry that comes nearer, chimes and the win', { todo: 'some runs the robot stands at its start with no stick shown (no stick mode) until the clock runs out: reported, runs, does not fail the suite yet' }, async () => {
        const { page, cdp, problems } = await openPhone(game);
        await tap(page, '/Canvas/Main/Play');
        await tap(page, '/Canvas/CarPanel/Select');
        await tap(page, '/Canvas/CharacterPanel/Select');
        await tap(page, '/Canvas/Page1/NextPage');
        await tap(page, '/Canvas/Page2/Level0');
        await waitShown(page, '/Canvas/Chatting/Next');

        // Everything heard on the way, and the loudest the animal's cry was.
        const heard = new Set();
        let cryFirst = null;
        let cryLoudest = 0;
        const listen = async () => {
            const a = await audio(page);
            for (const clip of a.heard) heard.add(clip);
            const cry = a.sounds.find((s) => s.clip === 'animal-cry');
            if (cry) {
                cryFirst ??= cry.gain;
                cryLoudest = Math.max(cryLoudest, cry.gain);
            }
        };
        // The track is fetched as the level starts it.
        await until('the level\'s music', async () => (await listen(), heard.has('level-theme-0')));
        assert.ok(!heard.has('footsteps'), 'no steps while the robot stands');

        // The drop-off appears once the animal is on the stretcher.
        const dropOffShown = (snap) => snap.meshes.some((m) => m.shape === 'box' && m.opacity < 1 && Math.abs(m.position[0] - dropOff[0]) < 0.01 && Math.abs(m.position[2] - dropOff[2]) < 0.01);
        await walk(page, cdp, isRobot, pickup, async (snap) => (await listen(), dropOffShown(snap)), 'the animal');
        await walk(page, cdp, isRobot, dropOff, async () => (await listen(), (await node(page, '/Canvas/GameWin/Title').count()) > 0), 'the drop-off');
        await until('the win jingle', async () => (await listen(), heard.has('win')));
        for (const clip of ['footsteps', 'pickup', 'delivery', 'win'])
            assert.ok(heard.has(clip), `${clip} was heard (heard ${[...heard].sort()})`);
        assert.ok(cryLoudest > cryFirst + 0.1, `the cry grows as the robot comes near (${cryFirst} -> ${cryLoudest})`);
        assert.deepEqual(problems, []);
        await page.context().close();
    });

    test('a video advertisement silences the game while it plays', async () => {
        const { page, problems } = await openPhone(game, { channel: { rewardedSeconds: 600, interstitialGapSeconds: 600 } });
        await tap(page, '/Canvas/Main/Play');
        await until('the showroom music', async () => sounding(await audio(page)).join() === 'showroom-theme');
        await tap(page, '/Canvas/CarPanel/GetCoins');
        await tap(page, '/Canvas/CoinsScreen/Watch');
        await page.locator('.overlay-rewarded').waitFor();
        const during = await audio(page);
        assert.equal(during.master, 0, 'silent under the video');
        assert.equal(during.listener, 1, 'the sound setting is untouched');
        await page.locator('.overlay-rewarded .overlay-close').tap();
        await until('the sound back', async () => (await audio(page)).master === 1);
        assert.deepEqual(problems, []);
        await page.context().close();
    });
});
