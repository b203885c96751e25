// The game in headless Chromium on a phone with touch: every action goes through the page
// (taps on the HTML interface, touches on the on-screen stick); rescueDebug is only looked
// at. Each test leaves a screenshot in build/web-screens/.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import {
    startGame, openPhone, node, tap, waitShown, waitHidden, text, storeValue, snapshot, screenshot,
    stickFinger, closeInterstitials, sceneFile, findObject, walk, press, typed, framesPass, settled,
    chromiumPath, browserArgs, phone, patience, testTimeout,
} from './support.mjs';

const BOOT_TITLE = '/Canvas/Title';
const PLAY = '/Canvas/Main/Play';

// Scene data the player would see on screen: the sentences of the briefing, the wild
// level's volumes and the look of the first robot.
const gamePlay = sceneFile('GamePlay.json');
const briefing = findObject(gamePlay.objects, ['Dialogue']).components.find((c) => c.type === 'Qzdailogs');
const robotMesh = findObject(gamePlay.objects, ['Players', 'Robot0']).components.find((c) => c.type === 'Mesh');
const wild0 = sceneFile('levels/wild0.json');
const at = (names) => findObject(wild0.objects, names).position;
const pickup = at(['Level0', 'Mission', 'PickupGroup', 'Cube1']);
const dropOff = at(['Level0', 'Mission', 'DropOff', 'Cube2']);

const sameColour = (a, b) => a.every((v, i) => Math.abs(v - b[i]) < 1e-3);
const isRobot = (m) => m.shape === 'capsule' && sameColour(m.color, robotMesh.color);

async function toLevelSelection(page) {
    await tap(page, PLAY);
    await tap(page, '/Canvas/CarPanel/Select');
    await tap(page, '/Canvas/CharacterPanel/Select');
    await waitShown(page, '/Canvas/Page1/Heading');
}

async function startWildLevel(page) {
    await toLevelSelection(page);
    await tap(page, '/Canvas/Page1/NextPage');
    await tap(page, '/Canvas/Page2/Level0');
    await waitShown(page, '/Canvas/Loading/Bar');
    // The selection loads the level eight seconds after the press.
    await waitShown(page, '/Canvas/Chatting/Dialogue');
}

// The briefing types its sentence letter by letter; a player reads it to the end, when the
// game has typed it and shows the Next button. Resolves to what the label showed while it
// was typed (`seen`) and at the end (`text`).
async function readBriefing(page) {
    await waitShown(page, '/Canvas/Chatting/Next');
    return typed(page, '/Canvas/Chatting/Dialogue');
}

// The robot's position (engine x, y, z) once the game shows it more than `by` (x, z; 0
// for either way) past `from`.
async function robotPast(page, from, by) {
    const handle = await page.waitForFunction(
        ([colour, start, [dx, dz]]) => {
            const robot = window.rescueDebug.snapshot?.meshes.find((m) => m.shape === 'capsule' && m.color.every((v, i) => Math.abs(v - colour[i]) < 1e-3));
            if (!robot) return null;
            const [x, , z] = robot.position;
            return (dx === 0 || x > start[0] + dx) && (dz === 0 || z > start[2] + dz) ? robot.position : null;
        },
        [robotMesh.color, from, by],
        { timeout: patience },
    );
    return handle.jsonValue();
}

function assertTyped({ text, seen }, sentence) {
    assert.equal(text, sentence);
    assert.ok(seen.some((t) => t.length > 0 && t.length < sentence.length && sentence.startsWith(t)), 'the sentence appeared letter by letter');
}

describe('the game in the browser', () => {
    let game;
    before(async () => {
        game = await startGame();
    });
    after(async () => {
        await game?.close();
    });

    test('boots to the main menu after three seconds of the boot screen, laid out on screen', async () => {
        // Watched from the start: anything of the interface ever put on the page, and every
        // layout shift.
        const init = () => {
            window.everShown = new Set();
            window.layoutShift = 0;
            new MutationObserver((list) => {
                for (const m of list) for (const n of m.addedNodes) if (n.dataset?.path) window.everShown.add(n.dataset.path);
            }).observe(document, { childList: true, subtree: true });
            new PerformanceObserver((list) => {
                for (const e of list.getEntries()) if (!e.hadRecentInput) window.layoutShift += e.value;
            }).observe({ type: 'layout-shift', buffered: true });
        };
        const { page, context, problems } = await openPhone(game, { init });
        await waitShown(page, BOOT_TITLE);
        assert.equal(await text(page, BOOT_TITLE), 'Animal Rescue');
        await screenshot(page, 'boot');
        await waitShown(page, PLAY);
        // The page notes the frame time at which each scene first showed. The game's clock
        // counts no more than these times (a slow machine makes them only longer).
        const scenes = await page.evaluate(() => window.rescueDebug.scenes);
        assert.deepEqual(scenes.map((s) => s.scene), ['boot', 'MENU']);
        const bootFor = scenes[1].at - scenes[0].at;
        assert.ok(bootFor >= 2999, `the boot screen showed ${bootFor} ms, less than three seconds`);
        // The graphics were started on a worker, ahead of the view.
        assert.equal((await page.evaluate(() => window.rescueDebug.graphicsStarted))?.ok, true);
        await closeInterstitials(page);
        await screenshot(page, 'menu-portrait');
        await assertButtonsOnScreen(page);
        // Without channel settings the channel's buttons never show, not even for a frame,
        // and the menu does not move: looked at once the game has the channel's answer and
        // has shown frames after it.
        await page.waitForFunction(() => window.rescueDebug.channelAnswers > 0);
        await framesPass(page, 10);
        const flashed = await page.evaluate(() => [...window.everShown].filter((p) => /LogoutButton|MoreGamesButton|MailRow|AdIcon/.test(p)));
        assert.deepEqual(flashed, []);
        assert.equal(await page.evaluate(() => window.layoutShift), 0, 'cumulative layout shift');
        // Behind the menu its world turns slowly: while the game runs frames, the view draws it.
        const draws = await page.evaluate(() => window.rescueDebug.viewDraws);
        await framesPass(page, 6);
        await page.waitForFunction((before) => window.rescueDebug.viewDraws > before, draws);
        assert.equal(await page.evaluate(() => document.body.dataset.drawn), 'MENU', 'the menu shows its world');
        assert.equal(await node(page, '/Canvas/Main/Title').getAttribute('data-sprite'), 'title-en');

        await page.setViewportSize({ width: 844, height: 390 });
        await settled(page);
        await screenshot(page, 'menu-landscape');
        await assertButtonsOnScreen(page);
        assert.deepEqual(problems, []);
        await context.close();
    });

    // Where a worker can draw, the view does there; a browser whose canvas cannot be handed
    // over gets the same view on the page's main thread.
    for (const [where, init] of [
        ['worker', undefined],
        ['page', () => delete HTMLCanvasElement.prototype.transferControlToOffscreen],
    ]) {
        test(`the showroom's vehicle is drawn by the view on the ${where === 'page' ? "page's main thread" : 'worker'}`, { timeout: testTimeout }, async () => {
            const { page, context, problems } = await openPhone(game, { init });
            await tap(page, PLAY);
            await waitShown(page, '/Canvas/CarPanel/Select');
            await page.waitForFunction(() => window.rescueDebug.view()?.calls > 0 && window.rescueDebug.warmUpMs);
            const info = await page.evaluate(() => window.rescueDebug.view());
            assert.equal(info.where, where);
            assert.ok(info.meshes >= 2 && info.triangles > 0, JSON.stringify(info));
            // Drawn frames keep coming while the game runs (the view animates with game time).
            const draws = await page.evaluate(() => window.rescueDebug.viewDraws);
            await page.waitForFunction((before) => window.rescueDebug.viewDraws > before + 5, draws);
            await screenshot(page, `showroom-view-${where}`);
            assert.deepEqual(problems, []);
            assert.deepEqual(await page.evaluate(() => window.rescueDebug.problems), []);
            await context.close();
        });
    }

    test('showroom: browse, buy a vehicle with coins from the store, too few coins for a robot', async () => {
        const { page, context, problems } = await openPhone(game, { store: { Coins: 20000 } });
        await tap(page, PLAY);
        await waitShown(page, '/Canvas/CarPanel/Cash');
        assert.equal(await text(page, '/Canvas/CarPanel/Cash'), '20,000');
        await tap(page, '/Canvas/CarPanel/Next');
        await waitShown(page, '/Canvas/CarPanel/Buy');
        assert.equal(await text(page, '/Canvas/CarPanel/Price'), '15,000');
        await screenshot(page, 'showroom-locked');
        await tap(page, '/Canvas/CarPanel/Buy');
        await waitShown(page, '/Canvas/CarPanel/Purchased');
        assert.equal(await text(page, '/Canvas/CarPanel/Cash'), '5,000');
        assert.equal(await storeValue(page, 'Coins'), '5000');
        assert.equal(await storeValue(page, 'Car1'), '1');
        await screenshot(page, 'showroom-bought');

        // Browsing the robots is a level-choice placement: the first brings an interstitial,
        // which closes; the next ones within the cap bring none.
        await tap(page, '/Canvas/CarPanel/Select');
        await tap(page, '/Canvas/CharacterPanel/Next');
        await page.locator('.overlay-interstitial').waitFor({ state: 'visible' });
        assert.equal(await page.locator('.overlay-interstitial').getAttribute('data-placement'), 'LevelChoose');
        await screenshot(page, 'interstitial');
        await closeInterstitials(page);
        await tap(page, '/Canvas/CharacterPanel/Buy');
        await waitShown(page, '/Canvas/CharacterPanel/LowCash');
        assert.equal(await storeValue(page, 'Coins'), '5000');
        assert.equal(await storeValue(page, 'RobotPlayer1'), null);
        await screenshot(page, 'showroom-low-cash');
        await tap(page, '/Canvas/CharacterPanel/Previous');
        await tap(page, '/Canvas/CharacterPanel/Select');
        await waitShown(page, '/Canvas/Page1/Heading');
        await screenshot(page, 'level-selection');
        await tap(page, '/Canvas/Back');
        await waitShown(page, PLAY);
        const placements = await page.evaluate(() => window.rescueDebug.placements);
        const ads = placements.filter((p) => p.ad).map((p) => p.name);
        assert.deepEqual(ads, ['LevelChoose'], JSON.stringify(placements));
        assert.ok(placements.filter((p) => ['LevelChoose', 'Home'].includes(p.name)).length >= 4, JSON.stringify(placements));
        assert.equal(await page.locator('.overlay-interstitial').count(), 0);
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('a wild rescue with the on-screen stick: briefing, pickup, drop-off, win, coins kept after a reload', { timeout: testTimeout }, async () => {
        // Watches the interface from the start: the win panel never shows both its next-level
        // buttons, not even for a frame.
        const bothNext = () => {
            window.bothNextShown = false;
            new MutationObserver(() => {
                if (document.querySelectorAll('#ui [data-path^="/Canvas/GameWin/Next"]').length > 1) window.bothNextShown = true;
            }).observe(document, { childList: true, subtree: true });
        };
        const { page, context, cdp, problems } = await openPhone(game, { init: bothNext });
        await startWildLevel(page);
        assertTyped(await readBriefing(page), briefing.sentences2[0]);
        await screenshot(page, 'briefing');
        await tap(page, '/Canvas/Chatting/Next');
        await waitShown(page, '/Canvas/UI/RobotJoystick');
        await page.locator('#stick').waitFor({ state: 'visible' });

        const finger = await stickFinger(page, cdp);
        const start = (await snapshot(page)).meshes.find(isRobot).position;
        await finger.move(0, 1);
        // Pushing the stick up walks the robot forward (+z).
        await robotPast(page, start, [0, 0.5]);
        await screenshot(page, 'walking');
        await finger.lift();

        const dropOffShown = (snap) => snap.meshes.some((m) => m.shape === 'box' && m.opacity < 1 && Math.abs(m.position[0] - dropOff[0]) < 0.01 && Math.abs(m.position[2] - dropOff[2]) < 0.01);
        await walk(page, cdp, isRobot, pickup, async (snap) => dropOffShown(snap), 'the animal');
        await screenshot(page, 'carrying');
        // The fade of the pick-up clears and stays out, whatever panel opens after it.
        await page.waitForFunction(() => {
            const fade = document.querySelector('#ui [data-name="FadePanel"]');
            return !fade || getComputedStyle(fade).display === 'none';
        });
        await walk(page, cdp, isRobot, dropOff, async () => (await node(page, '/Canvas/GameWin/Title').count()) > 0, 'the drop-off');

        await waitShown(page, '/Canvas/GameWin/Title');
        await closeInterstitials(page);
        await screenshot(page, 'win');
        assert.equal(await page.evaluate(() => window.bothNextShown), false, 'both next-level buttons showed');
        // Under the win panel the game's controls are inert: no stick, no pause.
        await page.waitForFunction(() => window.rescueDebug.stickMode() === null);
        assert.equal(await page.locator('#stick').isVisible(), false);
        assert.equal(await node(page, '/Canvas/UI/Pause').evaluate((e) => e.closest('[inert]') !== null), true);
        assert.equal(await storeValue(page, 'Coins'), '5000');
        assert.equal(await storeValue(page, 'Secondlevels'), '1');

        await page.reload();
        await waitShown(page, PLAY);
        assert.equal(await storeValue(page, 'Coins'), '5000');
        await tap(page, PLAY);
        await waitShown(page, '/Canvas/CarPanel/Cash');
        assert.equal(await text(page, '/Canvas/CarPanel/Cash'), '5,000');
        await screenshot(page, 'coins-after-reload');
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('a second finger presses while the first holds the stick; under the pause panel the controls are inert', { timeout: testTimeout }, async () => {
        const { page, context, cdp, problems } = await openPhone(game);
        await startWildLevel(page);
        await tap(page, '/Canvas/Chatting/Next');
        await waitShown(page, '/Canvas/UI/RobotJoystick');
        await closeInterstitials(page);
        await page.locator('#stick').waitFor({ state: 'visible' });
        await page.locator('#ui button[data-path="/Canvas/UI/Pause"][data-ready]').waitFor();
        const stick = await page.locator('#stick').boundingBox();
        const pause = await node(page, '/Canvas/UI/Pause').boundingBox();
        const first = { x: stick.x + stick.width / 2, y: stick.y + stick.height / 2, id: 1 };
        const second = { x: pause.x + pause.width / 2, y: pause.y + pause.height / 2, id: 2 };
        const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
        await touch('touchStart', [first]);
        await touch('touchMove', [{ ...first, y: first.y - 50 }]);
        // The first finger steers.
        await page.waitForFunction(() => window.rescueDebug.stick().active);
        // (A touchEnd names the points that lift.)
        await touch('touchStart', [{ ...first, y: first.y - 50 }, second]);
        await touch('touchEnd', [second]);
        await waitShown(page, '/Canvas/PausePanel/Resume');
        await closeInterstitials(page);
        // The panel holds the game: no stick, and the pause button under it takes no tap.
        await page.waitForFunction(() => window.rescueDebug.stickMode() === null);
        const presses = await page.evaluate(() => window.rescueDebug.presses.length);
        await touch('touchStart', [{ ...first, y: first.y - 50 }, second]);
        await touch('touchEnd', [second]);
        await touch('touchEnd', [{ ...first, y: first.y - 50 }]);
        await framesPass(page, 3);
        assert.equal(await page.evaluate(() => window.rescueDebug.presses.length), presses);
        await screenshot(page, 'paused-by-second-finger');
        await tap(page, '/Canvas/PausePanel/Resume');
        await waitHidden(page, '/Canvas/PausePanel/Resume');
        await page.waitForFunction(() => window.rescueDebug.stickMode() === 'robot');

        // Turned on its side mid-level, the game goes on, the stick stays under the left thumb
        // and the pause button at the upper right.
        const clock = await node(page, '/Canvas/TimerBar/Clock/Time').textContent();
        await page.setViewportSize({ width: 844, height: 390 });
        // The countdown runs on.
        await page.waitForFunction((before) => document.querySelector('#ui [data-path="/Canvas/TimerBar/Clock/Time"]')?.textContent !== before, clock);
        await settled(page);
        const turned = await page.locator('#stick').boundingBox();
        const pauseTurned = await node(page, '/Canvas/UI/Pause').boundingBox();
        assert.ok(turned.x < 844 / 3 && turned.y + turned.height > 390 * 0.6, `the stick at the lower left: ${JSON.stringify(turned)}`);
        assert.ok(pauseTurned.x > 844 * 0.66 && pauseTurned.y < 390 / 3, `pause at the upper right: ${JSON.stringify(pauseTurned)}`);
        await assertButtonsOnScreen(page);
        await screenshot(page, 'level-turned');
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('a quick second tap never reaches the next screen, and no button stands where the next screen has one', { timeout: testTimeout }, async () => {
        const { page, context, problems } = await openPhone(game);
        const boxOf = (p) => node(page, p).boundingBox();
        const overlaps = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        // Taps `from`, waits for `shown`, and finds no button of the new screen over `from`'s place.
        async function leadsTo(from, shown) {
            const box = await boxOf(from);
            await tap(page, from);
            await waitShown(page, shown);
            await closeInterstitials(page);
            const under = await page.locator('#ui button').evaluateAll((list, b) =>
                list.map((e) => ({ path: e.dataset.path, ...e.getBoundingClientRect().toJSON() }))
                    .filter((r) => r.width > 0 && r.x < b.x + b.width && b.x < r.x + r.width && r.y < b.y + b.height && b.y < r.y + r.height)
                    .map((r) => r.path), box);
            assert.deepEqual(under, [], `after ${from}, these stand where it was`);
        }
        await waitShown(page, PLAY);
        await leadsTo(PLAY, '/Canvas/CarPanel/Select');
        await leadsTo('/Canvas/CarPanel/Select', '/Canvas/CharacterPanel/Select');
        await leadsTo('/Canvas/CharacterPanel/Back', '/Canvas/CarPanel/Select');
        // A double tap on Select, the second tap as soon as the page took the first: it lands
        // on the car's Select again or on the robots' screen, and takes no robot.
        await page.locator('#ui button[data-path="/Canvas/CarPanel/Select"][data-ready]').waitFor();
        const select = await boxOf('/Canvas/CarPanel/Select');
        assert.ok(!overlaps(select, await page.locator('#stick').boundingBox() ?? { x: -9, y: -9, width: 0, height: 0 }));
        const at = [select.x + select.width / 2, select.y + select.height / 2];
        await page.touchscreen.tap(...at);
        await page.touchscreen.tap(...at);
        await waitShown(page, '/Canvas/CharacterPanel/Select');
        // A press is taken (or not) as the page handles the touch, before the tap returns.
        const taken = await page.evaluate(() => window.rescueDebug.presses.filter((e) => e.result === 'pressed').map((e) => e.path));
        assert.ok(!taken.includes('/Canvas/CharacterPanel/Select'), `the second tap chose the robot: ${taken}`);
        await framesPass(page, 3);
        assert.equal(await node(page, '/Canvas/CarPanel/Select').count(), 0, 'on the robots');
        assert.equal(await node(page, '/Canvas/Page1/Heading').count(), 0, 'still on the robots');
        await leadsTo('/Canvas/CharacterPanel/Select', '/Canvas/Page1/Heading');
        await leadsTo('/Canvas/Page1/NextPage', '/Canvas/Page2/Heading');
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('rewarded video: closed early it pays nothing, watched to the end it pays 5000 coins', async () => {
        const { page, context, problems } = await openPhone(game, {
            store: { Coins: 1200 },
            channel: { showExit: true, rewardedSeconds: 2, interstitialGapSeconds: 600 },
        });
        await tap(page, PLAY);
        await tap(page, '/Canvas/CarPanel/GetCoins');
        await tap(page, '/Canvas/CoinsScreen/Watch');
        const video = page.locator('.overlay-rewarded');
        await video.waitFor({ state: 'visible' });
        assert.equal(await video.getAttribute('data-tag'), 'coins');
        await screenshot(page, 'rewarded-video');
        await press(page, video.locator('.overlay-close'));
        await page.locator('.toast', { hasText: 'Sorry for obtained failed' }).waitFor();
        await waitHidden(page, '/Canvas/CoinsScreen/Watch');
        assert.equal(await storeValue(page, 'Coins'), '1200');

        await tap(page, '/Canvas/CarPanel/GetCoins');
        await tap(page, '/Canvas/CoinsScreen/Watch');
        await video.waitFor({ state: 'visible' });
        await video.waitFor({ state: 'detached' });
        const toast = page.locator('.toast').filter({ hasText: 'for obtained' }).last();
        await toast.waitFor();
        assert.equal(await toast.textContent(), 'Successfully  for obtained ');
        assert.equal(await storeValue(page, 'Coins'), '6200');
        await screenshot(page, 'rewarded-granted');
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('a zh-CN browser gets the Chinese title and briefing', { timeout: testTimeout }, async () => {
        const { page, context, problems } = await openPhone(game, { locale: 'zh-CN' });
        await waitShown(page, PLAY);
        assert.equal(await node(page, '/Canvas/Main/Title').getAttribute('data-sprite'), 'title-zh');
        await startWildLevel(page);
        const read = await readBriefing(page);
        assertTyped(read, briefing.sentences2ch[0]);
        assert.match(read.text, /[\u4e00-\u9fff]/);
        await screenshot(page, 'briefing-zh');
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('on a desktop: mouse clicks, WASD walks the robot, Escape pauses', { timeout: testTimeout }, async () => {
        const { page, context, problems } = await openPhone(game, { desktop: true });
        await startWildLevel(page);
        // The briefing's Next is clicked as soon as it is shown (the phone tests read it).
        await tap(page, '/Canvas/Chatting/Next');
        await waitShown(page, '/Canvas/UI/RobotJoystick');
        const start = (await snapshot(page)).meshes.find(isRobot).position;
        await page.keyboard.down('KeyW');
        await page.keyboard.down('KeyD');
        // W and D walk forward and right.
        await robotPast(page, start, [0.5, 0.5]);
        await page.keyboard.up('KeyW');
        await page.keyboard.up('KeyD');
        // Released keys stop the robot: it comes to stand within a few frames and stays.
        const where = async () => (await snapshot(page)).meshes.find(isRobot).position;
        let stood = 0;
        for (let last = await where(), tries = 0; stood < 3; ++tries) {
            assert.ok(tries < 100, `released keys stop the robot (still moving at ${last})`);
            await framesPass(page, 5);
            const now = await where();
            stood = Math.hypot(now[0] - last[0], now[2] - last[2]) < 0.01 ? stood + 1 : 0;
            last = now;
        }

        await closeInterstitials(page);
        await page.keyboard.press('Escape');
        await waitShown(page, '/Canvas/PausePanel/Resume');
        assert.equal((await snapshot(page)).timeScale, 0);
        await closeInterstitials(page);
        await screenshot(page, 'desktop-paused');
        await tap(page, '/Canvas/PausePanel/Resume');
        await page.waitForFunction(() => window.rescueDebug.snapshot.timeScale === 1);
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('channel texts with markup show as text', async () => {
        const mail = '<img src=x onerror="window.pwned=1"><b>help</b>@example.com';
        const { page, context, problems } = await openPhone(game, { channel: { showMail: true, mail, showExit: true } });
        await waitShown(page, '/Canvas/Main/MailRow/Mail');
        await page.waitForFunction(() => document.querySelector('[data-path="/Canvas/Main/MailRow/Mail"]')?.textContent.includes('@'));
        assert.equal(await text(page, '/Canvas/Main/MailRow/Mail'), `email:${mail}`);
        assert.equal(await page.locator('#ui img, #ui b').count(), 0);
        assert.equal(await page.evaluate(() => window.pwned), undefined);
        await closeInterstitials(page);
        await screenshot(page, 'channel-markup');

        // Leaving through the exit panel hands over to the channel, which ends the game.
        await tap(page, '/Canvas/Main/Exit');
        await tap(page, '/Canvas/ExitPanel/Yes');
        await page.locator('.screen-end').waitFor();
        // The page keeps drawing its own frames; the game runs none of them.
        const frames = await page.evaluate(() => window.rescueDebug.frames);
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(resolve)))));
        assert.equal(await page.evaluate(() => window.rescueDebug.frames), frames, 'no frames run after quitting');
        await screenshot(page, 'end-screen');
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('the game can be installed: the browser offers it and the menu shows the install button', { timeout: testTimeout }, async () => {
        const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rescue-profile-'));
        const context = await chromium.launchPersistentContext(profile, {
            executablePath: chromiumPath(), args: browserArgs(), headless: true, ...phone, locale: 'zh-CN',
        });
        context.setDefaultTimeout(patience);
        try {
            const page = context.pages()[0] ?? (await context.newPage());
            await page.goto(game.url);
            await waitShown(page, PLAY);
            await page.waitForFunction(() => window.rescueDebug.install === 'available', null, { timeout: patience });
            const offer = page.locator('.install-button');
            await offer.waitFor({ state: 'visible' });
            assert.equal(await offer.textContent(), '安装游戏');
            await screenshot(page, 'menu-install-zh');
            // Not on other screens.
            await tap(page, PLAY);
            await waitShown(page, '/Canvas/CarPanel/Select');
            assert.equal(await offer.isVisible(), false);
        } finally {
            await context.close();
            fs.rmSync(profile, { recursive: true, force: true });
        }
    });

    test('after the first visit the game starts offline; a page never kept shows the offline notice', { timeout: testTimeout }, async () => {
        const { page, context, cdp } = await openPhone(game, { serviceWorkers: 'allow' });
        await waitShown(page, PLAY);
        await page.waitForFunction(async (data) => {
            const reg = await navigator.serviceWorker.getRegistration();
            if (!reg?.active) return false;
            return Boolean(await caches.match(data));
        }, game.site.module.data, { timeout: patience });
        // Chromium finds nothing missing for installing the game (the tests' windows are
        // private ones, which never install; the prompt itself is checked below).
        const errors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors.map((e) => e.errorId);
        assert.deepEqual(errors.filter((e) => e !== 'in-incognito'), []);
        await context.setOffline(true);
        await page.reload();
        await waitShown(page, BOOT_TITLE);
        await waitShown(page, PLAY);
        await screenshot(page, 'offline-menu');
        await page.goto(new URL('never-kept.html', game.url).href);
        await page.getByRole('heading', { name: 'You are offline' }).waitFor();
        await context.close();
    });
});

// Every shown button of the interface lies wholly on screen.
async function assertButtonsOnScreen(page) {
    const { width, height } = page.viewportSize();
    const boxes = await page.locator('#ui button').evaluateAll((list) =>
        list.map((b) => ({ path: b.dataset.path, ...b.getBoundingClientRect().toJSON() })).filter((b) => b.width > 0),
    );
    assert.ok(boxes.length > 0);
    for (const b of boxes) {
        assert.ok(b.left >= 0 && b.top >= 0 && b.right <= width + 0.5 && b.bottom <= height + 0.5, `${b.path} is off screen: ${JSON.stringify(b)}`);
    }
}
