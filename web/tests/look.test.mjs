// The look of the game, played by touch on a phone in both orientations: the model
// gallery, the showrooms, a wild rescue (start, carrying, win), a cutscene and a city
// rescue (carrying, driving, flying). Screenshots go to build/web-screens/look-*.png for review; the checks
// are what a player would notice: models instead of shapes, one stretcher, the goal shown,
// a camera that is not under the ground, and the renderer's budget.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startGame, openPhone, tap, tapIfShown, waitShown, snapshot, screenshot, walk, stickFinger, node, settled, drawn, patience, testTimeout } from './support.mjs';
import { modelNames } from '../page/js/models/index.js';
import { sceneFile, findObject } from './support.mjs';

const PLAY = '/Canvas/Main/Play';
const isRobot = (m) => typeof m.model === 'string' && m.model.startsWith('robot.');
const shown = (snap, model) => snap.meshes.filter((m) => m.model === model);

async function toLevelSelection(page, shots) {
    await tap(page, PLAY);
    await waitShown(page, '/Canvas/CarPanel/Select');
    if (shots) await shownIn3d(page).then(() => screenshot(page, `look-showroom-car-${shots}`));
    await tap(page, '/Canvas/CarPanel/Select');
    await waitShown(page, '/Canvas/CharacterPanel/Select');
    if (shots) await shownIn3d(page).then(() => screenshot(page, `look-showroom-robot-${shots}`));
    await tap(page, '/Canvas/CharacterPanel/Select');
    await waitShown(page, '/Canvas/Page1/Heading');
}

async function pastBriefing(page) {
    await waitShown(page, '/Canvas/Chatting/Next');
    await tap(page, '/Canvas/Chatting/Next');
    await tapIfShown(page, '/Canvas/ObjectivePanel/Close');
    await waitShown(page, '/Canvas/UI/RobotJoystick');
    await page.locator('#stick').waitFor({ state: 'visible' });
}

// The screen as a player sees it once it is still, with a picture of the game's latest
// frame in the 3D view.
async function shownIn3d(page) {
    await settled(page);
    const { scene, frame } = await snapshot(page);
    await drawn(page, scene, frame);
}

const wild0 = sceneFile('levels/wild0.json');
const city0 = sceneFile('levels/city0.json');
const at = (file, names) => findObject(file.objects, names).position;

function assertLooksFinished(snap, what) {
    const seen = snap.meshes.filter((m) => m.model).length;
    assert.ok(seen > 0, `${what}: models are drawn`);
    const cam = snap.camera;
    if (cam) assert.ok(cam.position[1] > 0, `${what}: the camera is above the ground`);
}

describe('the look of the game', () => {
    let game;
    before(async () => {
        game = await startGame();
    });
    after(async () => {
        await game?.close();
    });

    for (const landscape of [false, true]) {
        const o = landscape ? 'landscape' : 'portrait';

        test(`the model gallery shows every model (${o})`, async () => {
            const { page, context, problems } = await openPhone(game, { landscape });
            // A fixed clock per shot: idle, walking and waving (the gallery changes pose every 3 s).
            for (const [t, pose] of [[1.5, 'idle'], [4.5, 'walk'], [10.5, 'wave']]) {
                await page.goto(new URL(`gallery.html?t=${t}`, game.url).href);
                await page.waitForFunction(() => document.body.dataset.ready === '1');
                assert.equal(await page.locator('.cell').count(), modelNames.length);
                assert.equal(await page.evaluate(() => document.body.dataset.pose), pose);
                await screenshot(page, `look-gallery-${pose}-${o}`);
            }
            if (!landscape) {
                // Every model at once, for review on a large screen.
                await page.setViewportSize({ width: 1100, height: 1700 });
                await page.goto(new URL('gallery.html?t=4.5', game.url).href);
                await page.waitForFunction(() => document.body.dataset.ready === '1');
                await screenshot(page, 'look-gallery-all');
            }
            assert.deepEqual(problems, []);
            await context.close();
        });

        test(`a wild rescue looks like a game (${o})`, { timeout: testTimeout }, async () => {
            const { page, context, cdp, problems } = await openPhone(game, { landscape });
            await toLevelSelection(page, o);
            await screenshot(page, `look-level-selection-${o}`);
            await tap(page, '/Canvas/Page1/NextPage');
            await tap(page, '/Canvas/Page2/Level0');
            await pastBriefing(page);
            await shownIn3d(page);
            await screenshot(page, `look-wild-start-${o}`);
            let snap = await snapshot(page);
            assertLooksFinished(snap, 'wild start');
            assert.equal(shown(snap, 'marker.pickup').length, 1, 'the pick-up place is marked');
            const info = await page.evaluate(() => window.rescueDebug.view());
            assert.ok(info.calls <= 150, `draw calls ${info.calls}`);

            const carrying = (s) => shown(s, 'prop.stretcher').length > 0;
            await walk(page, cdp, isRobot, at(wild0, ['Level0', 'Mission', 'PickupGroup', 'Cube1']), async (s) => carrying(s), 'the animal');
            await shownIn3d(page);
            snap = await snapshot(page);
            assert.equal(shown(snap, 'prop.stretcher').length, 1, 'one stretcher');
            assert.equal(shown(snap, 'marker.dropoff').length, 1, 'the drop-off is marked');
            await screenshot(page, `look-wild-carrying-${o}`);
            await walk(page, cdp, isRobot, at(wild0, ['Level0', 'Mission', 'DropOff', 'Cube2']), async () => (await node(page, '/Canvas/GameWin/Title').count()) > 0, 'the drop-off');
            await waitShown(page, '/Canvas/GameWin/Title');
            await shownIn3d(page);
            await screenshot(page, `look-wild-win-${o}`);
            await page.waitForFunction(() => document.querySelector('.coins-won')?.textContent.trim() === '+5000', null, { timeout: patience });
            assert.deepEqual(problems, []);
            await context.close();
        });

        test(`a cutscene is seen through its own camera, then the level through the player's (${o})`, { timeout: testTimeout }, async () => {
            const { page, context, problems } = await openPhone(game, { landscape, store: { Firstlevels: 9 } });
            await toLevelSelection(page);
            await tap(page, '/Canvas/Page1/Level1');
            // The first picture of the level is the cutscene's.
            await drawn(page, 'GamePlay');
            const during = await snapshot(page);
            assert.equal((await node(page, '/Canvas/Chatting').count()), 0, 'the briefing waits for the cutscene');
            await screenshot(page, `look-city-cutscene-${o}`);
            await pastBriefing(page);
            const after = await snapshot(page);
            assert.notDeepEqual(after.camera.position, during.camera.position, 'the view went back to the player');
            assert.deepEqual(problems, []);
            await context.close();
        });

        test(`a city rescue: carrying, driving and flying (${o})`, { timeout: testTimeout }, async () => {
            const { page, context, cdp, problems } = await openPhone(game, { landscape });
            await toLevelSelection(page);
            await tap(page, '/Canvas/Page1/Level0');
            await waitShown(page, '/Canvas/Loading/Bar');
            await pastBriefing(page);
            await shownIn3d(page);
            await screenshot(page, `look-city-start-${o}`);
            assertLooksFinished(await snapshot(page), 'city start');
            const carrying = (s) => shown(s, 'prop.stretcher').length > 0;
            await walk(page, cdp, isRobot, at(city0, ['Level0', 'Mission', 'PickupGroup', 'Cube1']), async (s) => carrying(s), 'the animal');
            await shownIn3d(page);
            await screenshot(page, `look-city-carrying-${o}`);
            const boarding = findObject(city0.objects, ['Level0', 'Mission', 'AnimalOnBoard', 'Boarding']).position;
            await walk(page, cdp, isRobot, boarding, async () => (await node(page, '/Canvas/AmbulanceControls/FlyButton').count()) > 0, 'the ambulance');
            await shownIn3d(page);
            const ambulance = (s) => s.meshes.find((m) => typeof m.model === 'string' && m.model.startsWith('ambulance.'));
            const parked = ambulance(await snapshot(page)).position;
            const finger = await stickFinger(page, cdp);
            await finger.move(0, 1);
            // Driven on a metre at least.
            await page.waitForFunction(([from]) => {
                const car = window.rescueDebug.snapshot.meshes.find((m) => typeof m.model === 'string' && m.model.startsWith('ambulance.'));
                return car && Math.hypot(car.position[0] - from[0], car.position[2] - from[2]) > 1;
            }, [parked]);
            await shownIn3d(page);
            await screenshot(page, `look-city-driving-${o}`);
            await finger.lift();
            await tap(page, '/Canvas/AmbulanceControls/FlyButton');
            await shownIn3d(page);
            await screenshot(page, `look-city-flying-${o}`);
            const snap = await snapshot(page);
            assert.ok(snap.meshes.some((m) => typeof m.model === 'string' && m.model.endsWith('.fly')), 'the flying ambulance is drawn');
            assert.deepEqual(problems, []);
            await context.close();
        });
    }
});
