// The browser module's cost under Node.js, without a page: every frame from boot through
// the menus into a level and a few seconds of play with the stick held, timed one by one.
// It prints, for each scene reached, the frame that activated it and the longest frame on
// the way there (the load built in slices, idle parsing ahead, the new scene's first three
// frames; the scene files are read ahead between frames, as the page does on idle time), and the
// frame and snapshot cost while each of the twenty levels is played with the stick held (the
// snapshot written by the module alone, and with its text read, parsed and read onto the
// last view as the page does), with the snapshot's mean length, and the levels where the
// snapshot with its reading cost more than the frame (medians).
//   node web/bench/module-node.mjs [DIR]   (DIR: build/wasm/web, or RESCUE_WEB_MODULE)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createSnapshotReader } from '../page/js/snapshots.js';
import { memoryHost, loadNodeModule } from '../node-module.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dir = path.resolve(process.argv[2] || process.env.RESCUE_WEB_MODULE || path.join(here, '../../build/wasm/web'));

// Every level open, as for a player who won the first nine of each set.
globalThis.rescueHost = memoryHost(new Map([['Firstlevels', 9], ['Secondlevels', 9]]));
const M = await loadNodeModule(dir);

const reader = createSnapshotReader();
const snapshot = () => reader.read(JSON.parse(M.UTF8ToString(M._rescue_snapshot())));
const press = (p) => M.ccall('rescue_press', 'number', ['string'], [p]);
const axis = (name, v) => M.ccall('rescue_set_axis', null, ['string', 'number'], [name, v]);
const loadFrames = [];  // {scene, activation, longest} for each scene reached
let scene = '';
let longest = 0;  // since the last scene change
let settling = 0;  // frames after a change still counted to it
// One frame and then the snapshot of it, taken by `take` (the page takes one a frame).
function frame(take = snapshot) {
    const t = performance.now();
    M._rescue_frame(1 / 60);
    const ms = performance.now() - t;
    const s = take().scene;
    if (settling > 0 && --settling >= 0) {
        const last = loadFrames[loadFrames.length - 1];
        last.longest = Math.max(last.longest, ms);
    }
    longest = Math.max(longest, ms);
    // The page reads the scene files ahead on its idle time between frames, untimed here.
    M._rescue_prepare_step();
    if (s !== scene) {
        loadFrames.push({ scene: s, activation: ms, longest });
        longest = 0;
        settling = 3;
    }
    scene = s;
    return ms;
}
function until(test, frames = 3000) {
    for (let i = 0; i < frames; ++i) {
        if (test()) return true;
        frame();
    }
    throw new Error(`bench: gave up waiting in scene ${scene}; shown: ${snapshot().ui.map((e) => e.path).join(' ')}`);
}
const shown = (p) => snapshot().ui.some((e) => e.path === p);
function tapWhenShown(p) {
    until(() => shown(p));
    if (press(p) !== 0) throw new Error('bench: could not press ' + p);
}

// Talk and panels that stand in the way of the stick and the pause button.
function dismiss() {
    for (const p of ['/Canvas/Chatting/Next', '/Canvas/ObjectivePanel/Close'])
        if (shown(p)) press(p);
}
const levelRows = [];  // {label, frame, snapshot} medians in ms
function play(label, seconds) {
    // Through the opening talk and panels, where a level has them, until the level runs.
    for (let i = 0; i < 240; ++i) {
        dismiss();
        frame();
    }
    axis('Horizontal', 0.3);
    axis('Vertical', 0.2);
    for (let i = 0; i < 60; ++i) frame();
    const frames = [];
    const snaps = [];
    const written = [];
    let bytes = 0;
    const timed = () => {
        const t = performance.now();
        const text = M._rescue_snapshot();
        written.push(performance.now() - t);
        const json = M.UTF8ToString(text);
        const view = reader.read(JSON.parse(json));
        snaps.push(performance.now() - t);
        bytes += json.length;
        return view;
    };
    for (let i = 0; i < seconds * 60; ++i) frames.push(frame(timed));
    axis('Horizontal', 0);
    axis('Vertical', 0);
    const sorted = (a) => [...a].sort((x, y) => x - y);
    const median = (a) => sorted(a)[Math.floor(a.length / 2)];
    const mean = (a) => a.reduce((x, y) => x + y, 0) / a.length;
    console.log(`${label.padEnd(12)} frame mean ${(mean(frames) * 1000).toFixed(1)} us, median ${(median(frames) * 1000).toFixed(1)} us; ` +
                `snapshot written mean ${(mean(written) * 1000).toFixed(1)} us, median ${(median(written) * 1000).toFixed(1)} us; ` +
                `snapshot + JSON.parse + read mean ${(mean(snaps) * 1000).toFixed(1)} us, median ${(median(snaps) * 1000).toFixed(1)} us; ` +
                `${Math.round(bytes / frames.length)} bytes`);
    levelRows.push({ label, frame: median(frames), snapshot: median(snaps) });
}

M.ccall('rescue_seed', null, ['number'], [1]);
if (M.ccall('rescue_start', 'number', ['string'], ['en']) !== 0) throw new Error('bench: start failed');
console.log(`module: ${dir} (${(fs.statSync(path.join(dir, 'rescue_web.wasm')).size / 1024).toFixed(1)} KiB of WebAssembly)`);
until(() => scene === 'MENU');
for (const [set, page, turn] of [['city', '/Canvas/Page1', false], ['wild', '/Canvas/Page2', true]]) {
    for (let level = 0; level < 10; ++level) {
        tapWhenShown('/Canvas/Main/Play');
        tapWhenShown('/Canvas/CarPanel/Select');
        tapWhenShown('/Canvas/CharacterPanel/Select');
        if (turn) tapWhenShown('/Canvas/Page1/NextPage');
        tapWhenShown(`${page}/Level${level}`);
        until(() => scene === 'GamePlay');
        play(`${set} rescue ${level + 1}`, 5);
        until(() => {
            dismiss();
            return shown('/Canvas/UI/Pause');
        });
        tapWhenShown('/Canvas/UI/Pause');
        tapWhenShown('/Canvas/PausePanel/Home');
        until(() => scene === 'MENU');
    }
}
const dearer = levelRows.filter((r) => r.snapshot > r.frame);
console.log(`snapshot with its reading dearer than the frame (medians) in ${dearer.length} of ${levelRows.length} levels` +
            (dearer.length ? ': ' + dearer.map((r) => `${r.label} ${(r.snapshot / r.frame).toFixed(2)}x`).join(', ') : ''));
console.log('scenes reached: the frame that activated each, the longest frame on the way to it:');
for (const f of loadFrames)
    console.log(`  ${f.scene.padEnd(18)} activation ${f.activation.toFixed(2)} ms, longest ${f.longest.toFixed(2)} ms`);
console.log(`longest activation: ${Math.max(...loadFrames.map((f) => f.activation)).toFixed(2)} ms; ` +
            `longest frame while loading: ${Math.max(...loadFrames.map((f) => f.longest)).toFixed(2)} ms`);
