// The view's arithmetic that needs no browser: drawing between fixed steps, the field of
// view for the screen's shape and where the goal pointer sits.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { blendPose } from '../page/js/view.js';
import { fitFov } from '../page/js/camera.js';
import { edgePoint } from '../page/js/pointer.js';
import { coinsShown } from '../page/js/coins.js';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const contentDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'content');

const near = (a, b, eps = 1e-4) => Math.abs(a - b) < eps;

test('a body is drawn between its pose before and after the last step', () => {
    const turned = [0, Math.sin(Math.PI / 4), 0, Math.cos(Math.PI / 4)]; // 90 degrees about y
    const m = { position: [2, 0, 4], rotation: turned, previous: { position: [0, 0, 0], rotation: [0, 0, 0, 1] } };
    const half = blendPose(m, 0.5);
    assert.deepEqual(half.position, [1, 0, 2]);
    assert.ok(near(half.rotation[1], Math.sin(Math.PI / 8)) && near(half.rotation[3], Math.cos(Math.PI / 8)), String(half.rotation));
    assert.deepEqual(blendPose(m, 0).position, [0, 0, 0]);
    // No previous pose (placed by a script), or a whole step run: where it is.
    assert.deepEqual(blendPose(m, 1).position, [2, 0, 4]);
    assert.deepEqual(blendPose({ position: [5, 1, 5], rotation: [0, 0, 0, 1] }, 0.3).position, [5, 1, 5]);
});

test('the field of view keeps the view across between 50 and 80 degrees, at most 75 vertical', () => {
    const across = (v, aspect) => (2 * Math.atan(Math.tan((v * Math.PI) / 360) * aspect) * 180) / Math.PI;
    const cases = [
        // [vertical wanted, aspect, what the view across must be]
        [60, 844 / 390, 80], // landscape phone: narrower vertical, no stretched edges
        [60, 1.2, null], // a near-square screen keeps the scene's field of view
        [60, 3 / 4, 50], // a portrait tablet: wider vertical
        [60, 390 / 844, 'cap'], // a portrait phone: as wide as the vertical cap allows
    ];
    for (const [v, aspect, want] of cases) {
        const fov = fitFov(v, aspect);
        if (want === null) assert.equal(fov, v);
        else if (want === 'cap') assert.equal(fov, 75);
        else assert.ok(near(across(fov, aspect), want, 1e-6), `${aspect}: ${across(fov, aspect)} across`);
        assert.ok(fov <= 75, `${aspect}: at most 75 degrees vertical (${fov})`);
    }
});

test('the goal pointer sits on the screen edge towards the goal', () => {
    const right = edgePoint(3, 0, false);
    assert.ok(near(right.x, 0.85) && near(right.y, 0) && near(right.angle, 0));
    const upLeft = edgePoint(-2, 4, false);
    assert.ok(near(upLeft.y, 0.85) && near(upLeft.x, -0.425));
    // Behind the camera the projection is mirrored: a goal behind and to the right projects
    // to the left, and the pointer goes right.
    assert.ok(edgePoint(-0.2, 0.1, true).x > 0);
    assert.ok(near(edgePoint(0, 0, true).y, -0.85), 'straight behind: at the bottom');
});

test('the coins a win paid count up to the amount and stay there', () => {
    const seen = [0, 0.1, 0.3, 0.6, 1.0, 1.2, 3].map((t) => coinsShown(5000, t));
    assert.equal(seen[0], 0);
    assert.equal(seen.at(-2), 5000);
    assert.equal(seen.at(-1), 5000);
    for (let i = 1; i < seen.length; i++) assert.ok(seen[i] >= seen[i - 1], String(seen));
});

test('every scene that draws in 3D gives the view its camera', () => {
    const has = (objects, type) => (objects ?? []).some((o) => (o.components ?? []).some((c) => c.type === type) || has(o.children, type));
    const scenes = fs.readdirSync(contentDir).filter((f) => f.endsWith('.json') && f !== 'settings.json');
    const objects = new Map(scenes.map((f) => [f, JSON.parse(fs.readFileSync(path.join(contentDir, f), 'utf8')).objects]));
    const drawn = scenes.filter((f) => has(objects.get(f), 'Mesh'));
    assert.ok(drawn.includes('vehicleSelection.json') && drawn.includes('GamePlay.json'), String(drawn));
    for (const f of drawn) assert.ok(has(objects.get(f), 'Camera'), `${f} has no camera`);
});

test('the view in a worker reads the same view as the page from the texts it is handed, however late', async () => {
    const { createTextBacklog } = await import('../page/js/viewhost.js');
    const { createSnapshotReader } = await import('../page/js/snapshots.js');
    const box = (id, x) => ({ id, shape: 'box', size: [1, 1, 1], color: [1, 0, 0], position: [x, 0, 0], rotation: [0, 0, 0, 1] });
    // What the module writes, frame by frame: a whole view, then only what changed.
    const texts = [
        [{ full: true, frame: 1, meshes: [box(1, 0), box(2, 0)], ui: [{ role: 'timer' }] }, true],
        [{ frame: 2, meshes: [{ id: 2, position: [1, 0, 0], rotation: [0, 0, 0, 1] }] }, false],
        [{ frame: 3, meshes: [box(3, 5)], order: [3, 1, 2] }, false],
        [{ frame: 4, gone: [1], ui: [] }, false],
        [{ frame: 5, meshes: [{ id: 3, position: [6, 0, 0], rotation: [0, 0, 0, 1] }] }, false],
        [{ full: true, frame: 6, meshes: [box(7, 1)], ui: [] }, true], // read afresh
        [{ frame: 7, meshes: [{ id: 7, position: [2, 0, 0], rotation: [0, 0, 0, 1] }] }, false],
    ].map(([s, whole]) => [JSON.stringify(s), whole]);
    // The worker is handed the texts when a frame is sent: after frames 2, 5 and 7 here, or
    // never before the last frame.
    for (const sentAfter of [[2, 5, 7], [7], [1, 2, 3, 4, 5, 6, 7]]) {
        const page = createSnapshotReader();
        const worker = createSnapshotReader();
        const backlog = createTextBacklog();
        let seen = null;
        let read = 0;
        for (const [i, [text, whole]] of texts.entries()) {
            const shown = page.read(JSON.parse(text));
            backlog.add(text, whole);
            if (!sentAfter.includes(i + 1)) continue;
            for (const t of structuredClone(backlog.take())) {
                seen = worker.read(JSON.parse(t));
                read += 1;
            }
            assert.deepEqual(seen, shown, `frame ${i + 1} (sent after ${sentAfter})`);
        }
        assert.equal(backlog.size(), 0);
        // A whole text makes the ones before it needless.
        if (sentAfter.length === 1) assert.equal(read, 2);
    }
    // A view on the page reads no texts: none are kept.
    const stopped = createTextBacklog();
    stopped.stop();
    stopped.add(texts[0][0], true);
    assert.deepEqual(stopped.take(), []);
});
