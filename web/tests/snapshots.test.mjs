// The page reads the module's snapshots of what changed onto the view it kept: the whole
// view again, sharing what did not change with the view before.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createSnapshotReader } from '../page/js/snapshots.js';
import { moduleDir } from './support.mjs';
import { memoryHost, loadNodeModule } from '../node-module.mjs';

const box = (id, x = 0, extra = {}) => ({ id, shape: 'box', size: [1, 1, 1], color: [1, 1, 1], opacity: 1, shadows: true, position: [x, 0, 0], rotation: [0, 0, 0, 1], scale: [1, 1, 1], ...extra });
const pose = (id, x, extra = {}) => ({ id, position: [x, 0, 0], rotation: [0, 0, 0, 1], scale: [1, 1, 1], ...extra });
const snap = (fields) => ({ frame: 1, full: false, camera: null, gui: [], lights: [], meshes: [], scene: 'GamePlay', sky: null, stepFraction: 1, timeScale: 1, ...fields });
const ids = (view) => view.meshes.map((m) => m.id);

test('snapshots of what changed read onto the view before are the whole view', () => {
    const reader = createSnapshotReader();
    const ui = [{ path: '/Canvas/Title', text: 'Go' }];
    let view = reader.read(snap({ full: true, meshes: [box(1), box(2), box(3)], ui }));
    assert.deepEqual(ids(view), [1, 2, 3]);
    assert.equal(view.ui, ui);
    const first = view;

    view = reader.read(snap({}));
    assert.equal(view.meshes, first.meshes, 'nothing changed: the same list');
    assert.equal(view.ui, ui, 'the interface is kept while it is not sent');

    view = reader.read(snap({ meshes: [pose(2, 5, { speed: 1, previous: { position: [4, 0, 0], rotation: [0, 0, 0, 1] } })] }));
    assert.notEqual(view.meshes, first.meshes, 'a changed list is a new array');
    assert.equal(view.meshes[0], first.meshes[0], 'a shape that did not move is the same object');
    assert.deepEqual(view.meshes[1], box(2, 5, { speed: 1, previous: { position: [4, 0, 0], rotation: [0, 0, 0, 1] } }), 'a pose keeps the look');
    view = reader.read(snap({ meshes: [{ id: 2, position: [6, 0, 0] }] }));
    assert.deepEqual(view.meshes[1], box(2, 6, { speed: 1, previous: { position: [4, 0, 0], rotation: [0, 0, 0, 1] } }), 'what a move leaves out keeps its value');
    view = reader.read(snap({ meshes: [{ id: 2, previous: null, speed: 0 }] }));
    assert.deepEqual(view.meshes[1], box(2, 6, { speed: 0 }), 'a field sent as null is gone (the pose before the step)');
    reader.read(snap({ meshes: [pose(2, 6, { scale: [2, 2, 2] })] }));
    const still = pose(2, 7);
    delete still.scale;
    view = reader.read(snap({ meshes: [still] }));
    assert.deepEqual(view.meshes[1], box(2, 7, { scale: [2, 2, 2], speed: 0 }), 'a pose without a scale keeps the one before');

    view = reader.read(snap({ meshes: [box(1, 0, { color: [1, 0, 0], model: 'prop.crate' })] }));
    assert.deepEqual(view.meshes[0], box(1, 0, { color: [1, 0, 0], model: 'prop.crate' }), 'a whole entry replaces the one before');

    view = reader.read(snap({ gone: [2], meshes: [box(4)] }));
    assert.deepEqual(ids(view), [1, 3, 4], 'gone ids leave, new ones join at the end');
    view = reader.read(snap({ meshes: [box(2)], order: [1, 2, 3, 4] }));
    assert.deepEqual(ids(view), [1, 2, 3, 4], 'an order puts them in place');
    view = reader.read(snap({ meshes: [pose(3, 9)] }));
    assert.deepEqual(view.meshes[2].position, [9, 0, 0], 'a pose after an order finds its place');

    // What stays for long comes when it changed, and is kept until then.
    const lights = [{ color: [1, 1, 1], intensity: 1, rotation: [0, 0, 0, 1], shadows: true }];
    const camera = { far: 1000, fov: 60, near: 0.3, position: [0, 5, -10], rotation: [0, 0, 0, 1] };
    reader.read(snap({ camera, lights, sky: 'sky-day' }));
    view = reader.read({ frame: 2, full: false, meshes: [], stepFraction: 0.5 });
    assert.equal(view.lights, lights, 'the same lights while they are not sent');
    assert.deepEqual([view.camera, view.sky, view.scene, view.timeScale, view.gui, view.frame, view.stepFraction], [camera, 'sky-day', 'GamePlay', 1, [], 2, 0.5]);
    view = reader.read({ frame: 3, full: false, meshes: [], stepFraction: 0.5, camera: { look: [0, 1, 0], position: [0, 6, -10], reach: 60 } });
    assert.deepEqual(view.camera, { ...camera, look: [0, 1, 0], position: [0, 6, -10], reach: 60 }, 'the camera brings the fields that changed');
    view = reader.read({ frame: 3, full: false, meshes: [], stepFraction: 0.5, camera: { look: null, reach: null } });
    assert.deepEqual(view.camera, { ...camera, position: [0, 6, -10] }, 'a camera field sent as null is gone');
    view = reader.read({ frame: 3, full: false, meshes: [], stepFraction: 0.5, camera: null });
    assert.equal(view.camera, null, 'a camera gone is sent as null');

    const talk = [{ path: '/Canvas/Chatting/Dialogue', text: 'A', typing: true }, { path: '/Canvas/Chatting/Next', button: true }];
    const talking = reader.read(snap({ ui: talk })).ui;
    view = reader.read(snap({ uiChanged: [[0, { path: '/Canvas/Chatting/Dialogue', text: 'A g', typing: true }]] }));
    assert.deepEqual(view.ui, [{ path: '/Canvas/Chatting/Dialogue', text: 'A g', typing: true }, talk[1]], 'changed entries take their places');
    assert.notEqual(view.ui, talking, 'a changed interface is a new list');
    assert.equal(view.ui[1], talking[1], 'an entry that did not change is the same object');

    const menu = [{ path: '/Canvas/Main/Play', button: true }];
    view = reader.read(snap({ gone: [1, 2, 3, 4], scene: 'MENU', ui: menu }));
    assert.deepEqual(view.meshes, []);
    assert.equal(view.ui, menu);
    view = reader.read(snap({ full: true, meshes: [box(7)] }));
    assert.deepEqual(ids(view), [7], 'a whole snapshot starts again');
    assert.deepEqual(view.ui, [], 'with only what it sends');
    assert.ok(!('gone' in view) && !('order' in view) && view.full === true, 'what the view was read from is not in it');
    assert.equal(reader.read(null), null, 'no run yet');
});

// A run of the module from the boot screen into a level: after each frame, what changed is
// read onto the view before, and the whole view is asked for too (the writer goes on from
// it, which is what the reader holds if it read right).
async function moduleRun() {
    const host = memoryHost();
    const M = await loadNodeModule(moduleDir);
    // Each run calls its own page.
    const call = (fn) => {
        globalThis.rescueHost = host;
        return fn();
    };
    call(() => M.ccall('rescue_seed', null, ['number'], [1]));
    assert.equal(call(() => M.ccall('rescue_start', 'number', ['string'], ['en'])), 0);
    return {
        frame: () => call(() => M._rescue_frame(1 / 60)),
        changes: () => call(() => M.UTF8ToString(M._rescue_snapshot())),
        whole: () => call(() => M.UTF8ToString(M._rescue_snapshot_full())),
        press: (p) => call(() => M.ccall('rescue_press', 'number', ['string'], [p])),
        axis: (name, v) => call(() => M.ccall('rescue_set_axis', null, ['string', 'number'], [name, v])),
    };
}

test('the module sends what changed, and read onto the view before it is the whole view', { skip: !fs.existsSync(path.join(moduleDir, 'rescue_web.wasm')) && 'no wasm build' }, async () => {
    const run = await moduleRun();
    const reader = createSnapshotReader();
    let view = null;
    let sent = 0;
    let whole = 0;
    const frame = () => {
        run.frame();
        const text = run.changes();
        const all = run.whole();
        sent += text.length;
        whole += all.length;
        view = reader.read(JSON.parse(text));
        // The sound's changes go out once, with the first snapshot after them.
        const seen = { ...view };
        delete seen.audio;
        assert.deepEqual(seen, JSON.parse(all), `frame ${view.frame} of ${view.scene}`);
    };
    const tap = (p) => {
        for (let i = 0; i < 1200 && !view?.ui.some((e) => e.path === p); ++i) frame();
        assert.equal(run.press(p), 0, p);
    };
    for (const p of ['/Canvas/Main/Play', '/Canvas/CarPanel/Select', '/Canvas/CharacterPanel/Select', '/Canvas/Page1/Level0', '/Canvas/Chatting/Next']) tap(p);
    run.axis('Horizontal', 0.4);
    run.axis('Vertical', 0.8);
    for (let i = 0; i < 240; ++i) frame();
    assert.equal(view.scene, 'GamePlay');
    assert.ok(sent * 5 < whole, `sent ${sent} bytes in place of ${whole}`);
});
