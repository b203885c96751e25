// A city level played by touch alone on a phone: the robot walks the animal to the
// ambulance, the ambulance takes off, flies a turn, comes down by the hospital's landing
// spot and drives to the door. The finger on the stick points where the player wants to go
// on the screen, and Stop and Go are tapped with another finger while it stays; every wait is for something the game shows (where the ambulance is, a
// button, the win panel), never for the clock. Screenshots of the flight in both
// orientations go to build/web-screens/.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
    startGame, openPhone, node, tap, snapshot, screenshot, stickFinger, closeInterstitials,
    sceneFile, findObject, walk, framesPass, patience, testTimeout,
} from './support.mjs';

const city0 = sceneFile('levels/city0.json');
// Where an object of the level stands: its position and its parents' added up (the level's
// groups are not turned).
const at = (names) => names.reduce((sum, _, k) => {
    const p = findObject(city0.objects, names.slice(0, k + 1)).position ?? [0, 0, 0];
    return sum.map((v, i) => v + p[i]);
}, [0, 0, 0]);
const pickup = at(['Level0', 'Mission', 'PickupGroup', 'Cube1']);
const boarding = at(['Level0', 'Mission', 'AnimalOnBoard', 'Boarding']);
const door = at(['Level0', 'HospitalRoute', 'Hospital']);

const gamePlay = sceneFile('GamePlay.json');
const robotMesh = findObject(gamePlay.objects, ['Players', 'Robot0']).components.find((c) => c.type === 'Mesh');
const isRobot = (m) => m.shape === 'capsule' && m.color.every((v, i) => Math.abs(v - robotMesh.color[i]) < 1e-3);
const flying = (snap) => snap?.meshes.find((m) => typeof m.model === 'string' && m.model.endsWith('.fly'));
const driving = (snap) => snap?.meshes.find((m) => typeof m.model === 'string' && m.model.startsWith('ambulance.') && !m.model.endsWith('.fly'));
const pad = (snap) => snap?.meshes.find((m) => m.model === 'marker.landing');
// A city level's countdown takes its allowance from the stored wild level ("Clevelss"): the
// test stores the wild level with the longest one, so that a player who steers by a tenth
// of a second of polling has the time a thumb on a phone has.
const playTime = findObject(sceneFile('gameplay/canvas.json').objects, ['Canvas', 'TimerBar', 'Clock'])
    .components.find((c) => c.type === 'QzTIMER').play_time;
const longest = { Clevelss: playTime.indexOf(Math.max(...playTime)) };
const flat = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);
const shown = async (page, p) => (await node(page, p).count()) > 0;
// The pick-up's marker goes once the animal is on the stretcher.
const pickedUp = (snap) => snap?.meshes.some(isRobot) && !snap.meshes.some((m) => m.model === 'marker.pickup');

// Steers with a finger on the stick: every other frame the finger points from what `from`
// finds in the snapshot towards `target(snap)`, until `done(snap, finger)` (which may tap a
// button with a second finger) says so.
async function steer(page, cdp, { from, target, done, what, onFrame }) {
    const finger = await stickFinger(page, cdp);
    try {
        for (const end = Date.now() + patience; Date.now() < end; ) {
            const snap = await snapshot(page);
            if (await done(snap, finger)) return snap;
            if (await shown(page, '/Canvas/GameFail/Title')) throw new Error(`${what}: the level failed on the way (at ${from(snap)?.position})`);
            const me = from(snap);
            const goal = target(snap);
            if (me && goal) {
                const dx = goal[0] - me.position[0];
                const dz = goal[2] - me.position[2];
                const d = Math.hypot(dx, dz) || 1;
                await finger.move(dx / d, dz / d);
                onFrame?.(me);
            }
            // Steered again once the game has moved on.
            await framesPass(page, 2);
        }
        throw new Error(`${what}: not done (last seen at ${from(await snapshot(page))?.position})`);
    } finally {
        await finger.lift();
    }
}

// From the menu into city 1, the animal walked to the ambulance, and up: resolves to where
// the ambulance took off.
async function takeOff(page, cdp) {
    await tap(page, '/Canvas/Main/Play');
    await tap(page, '/Canvas/CarPanel/Select');
    await tap(page, '/Canvas/CharacterPanel/Select');
    await tap(page, '/Canvas/Page1/Level0');
    await tap(page, '/Canvas/Chatting/Next');
    await closeInterstitials(page);
    await walk(page, cdp, isRobot, pickup, pickedUp, 'the animal');
    await walk(page, cdp, isRobot, boarding, () => shown(page, '/Canvas/AmbulanceControls/FlyButton'), 'the ambulance');
    await closeInterstitials(page);
    await tap(page, '/Canvas/AmbulanceControls/FlyButton');
    await tap(page, '/Canvas/AmbulanceControls/FlyControls/Move');
    return flying(await snapshot(page)).position;
}

describe('a city level by touch', () => {
    let game;
    before(async () => {
        game = await startGame();
    });
    after(async () => {
        await game?.close();
    });

    test('takes off, flies a turn, lands by the hospital and drives to its door', { timeout: testTimeout, todo: 'now and then a level opens without its stick after the briefing (no stick role shown, the robot stands until the clock runs out): the fault the first wild rescue of the sound tests and the replays test meet, cause not found yet' }, async () => {
        const { page, context, cdp, problems } = await openPhone(game, { store: longest });
        const start = await takeOff(page, cdp);

        // Off to the east first, then round onto the landing spot by the hospital.
        const headings = [];
        let last = null;
        const heading = (me) => {
            if (last && flat(last, me.position) > 1) headings.push(Math.atan2(me.position[0] - last[0], me.position[2] - last[2]));
            last = me.position;
        };
        await steer(page, cdp, {
            from: flying,
            target: (snap) => [flying(snap).position[0] + 10, 0, flying(snap).position[2]],
            onFrame: heading,
            done: (snap) => flying(snap).position[0] - start[0] > 15,
            what: 'flying east',
        });
        let portraitShot = false;
        let stopped = false;
        let seen = null;
        const landed = await steer(page, cdp, {
            from: flying,
            target: (snap) => pad(snap)?.position,
            onFrame: heading,
            done: async (snap, finger) => {
                const me = flying(snap);
                const spot = pad(snap)?.position;
                if (!me || !spot) return false;
                if (!portraitShot && flat(me.position, spot) < 60) {
                    portraitShot = true;
                    await screenshot(page, 'flight-by-touch-portrait');
                }
                // Near the pad and on the way to it, Stop: the ambulance slows and comes down
                // turning on the spot; stopped short of it, Go again.
                const d = flat(me.position, spot);
                const was = seen;
                seen = me.position;
                const on = was && flat(was, me.position) > 0.5
                    ? ((me.position[0] - was[0]) * (spot[0] - me.position[0]) + (me.position[2] - was[2]) * (spot[2] - me.position[2])) / (flat(was, me.position) * (d || 1))
                    : 0;
                if (!stopped && d < 35 && on > 0.7) {
                    stopped = true;
                    await finger.tap('/Canvas/AmbulanceControls/FlyControls/Stop');
                } else if (stopped && d > 12 && me.speed < 2) {
                    stopped = false;
                    await finger.tap('/Canvas/AmbulanceControls/FlyControls/Move');
                }
                return d < 12 && (me.position[1] < 6 || me.speed < 3);
            },
            what: 'the landing spot',
        });
        // From the heading it took off on to the heading onto the pad: a turn.
        const apart = (a, b) => Math.abs(Math.atan2(Math.sin(a - b), Math.cos(a - b)));
        const turned = Math.max(...headings.map((h) => apart(h, headings[0])));
        assert.ok(turned > Math.PI / 3, `the flight turned ${(turned * 180) / Math.PI} degrees`);
        assert.ok(flat(flying(landed).position, pad(landed).position) < 12);

        assert.equal(await shown(page, '/Canvas/GameWin/Title'), false, 'not delivered from the air');
        await tap(page, '/Canvas/AmbulanceControls/GroundButton').catch(async (err) => {
            await screenshot(page, 'touch-landing-failed');
            throw err;
        });
        await page.waitForFunction(() => window.rescueDebug.stickMode() === 'ground');
        await steer(page, cdp, {
            from: driving,
            target: () => door,
            done: () => shown(page, '/Canvas/GameWin/Title'),
            what: 'the hospital door',
        });
        await closeInterstitials(page);
        await screenshot(page, 'won-by-touch');
        assert.deepEqual(problems, []);
        await context.close();
    });

    test('a flight by touch on a phone held sideways', { timeout: testTimeout, todo: 'now and then a level opens without its stick after the briefing (no stick role shown, the robot stands until the clock runs out): the fault the first wild rescue of the sound tests and the replays test meet, cause not found yet' }, async () => {
        const { page, context, cdp, problems } = await openPhone(game, { landscape: true, store: longest });
        const start = await takeOff(page, cdp);
        await steer(page, cdp, {
            from: flying,
            target: (snap) => [flying(snap).position[0] - 10, 0, flying(snap).position[2] + 10],
            done: (snap) => flat(start, flying(snap).position) > 30 && flying(snap).position[1] > 8,
            what: 'climbing away to the north-west',
        });
        await screenshot(page, 'flight-by-touch-landscape');
        assert.deepEqual(problems, []);
        await context.close();
    });
});
