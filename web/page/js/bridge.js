// Loading the WebAssembly module (built with MODULARIZE as createRescueModule) and the
// typed wrappers of the functions it exports. The build names the module's files by their
// content (RESCUE_MODULE_FILES, paths from the site's root); without it, the wasm build's
// own names.
import { createSnapshotReader } from './snapshots.js';

const siteRoot = new URL('../', import.meta.url);
/* global RESCUE_MODULE_FILES */
const moduleFiles =
    typeof RESCUE_MODULE_FILES === 'object'
        ? RESCUE_MODULE_FILES
        : { js: 'module/rescue_web.js', wasm: 'module/rescue_web.wasm', data: 'module/rescue_web.data' };
const moduleUrl = (file) => {
    const ext = file.slice(file.lastIndexOf('.') + 1);
    return new URL(moduleFiles[ext] ?? `module/${file}`, siteRoot).href;
};

function loadScript(src) {
    return new Promise((resolve, reject) => {
        const s = document.createElement('script');
        s.src = src;
        s.async = true;
        s.onload = resolve;
        s.onerror = () => reject(new Error(`cannot load ${src}`));
        document.head.append(s);
    });
}

// `onSnapshotText(text, whole)`: each snapshot's text as the module wrote it, in order
// (whether it is a whole one), for a reader of the view elsewhere (the 3D view's worker).
/** @param {{ print?: (line: string) => void, printErr?: (line: string) => void, onSnapshotText?: (text: string, whole: boolean) => void }} [options] */
export async function loadModule({ print = console.log, printErr = console.warn, onSnapshotText = () => {} } = {}) {
    if (typeof globalThis.createRescueModule !== 'function') await loadScript(moduleUrl('rescue_web.js'));
    if (typeof globalThis.createRescueModule !== 'function')
        throw new Error(`${moduleFiles.js} did not define createRescueModule`);
    const module = await globalThis.createRescueModule({
        locateFile: (file) => moduleUrl(file),
        print,
        printErr,
    });
    return wrapModule(module, onSnapshotText);
}

// The module's functions as the page calls them. `onSnapshotText` as for loadModule.
/** @param {any} m @param {(text: string, whole: boolean) => void} [onSnapshotText] */
export function wrapModule(m, onSnapshotText = () => {}) {
    const fn = (name, ret, args) => {
        if (typeof m[`_${name}`] !== 'function') throw new Error(`the module exports no ${name}`);
        return m.cwrap(name, ret, args);
    };
    // A text goes to the module through its heap, never its stack: the stack holds a few
    // tens of kilobytes, and a longer text written there overwrites the module's memory.
    const withText = (text, call) => {
        const s = String(text);
        const size = m.lengthBytesUTF8(s) + 1;
        const at = m._malloc(size);
        if (!at) throw new Error(`the module has no memory for a text of ${size} bytes`);
        try {
            m.stringToUTF8(s, at, size);
            return call(at);
        } finally {
            m._free(at);
        }
    };
    const start = fn('rescue_start', 'number', ['number']);
    const startBegin = fn('rescue_start_begin', null, ['number']);
    const startStep = fn('rescue_start_step', 'number', []);
    const press = fn('rescue_press', 'number', ['number']);
    const setAxis = fn('rescue_set_axis', null, ['number', 'number']);
    const setStick = fn('rescue_set_stick', 'number', ['number', 'number', 'number', 'number']);
    const channelAnswer = fn('rescue_channel_answer', null, ['number', 'number']);
    const changes = fn('rescue_snapshot', 'string', []);
    const whole = fn('rescue_snapshot_full', 'string', []);
    const logSince = fn('rescue_log_since', 'string', ['number']);
    const watchStart = fn('rescue_watch_start', 'number', ['number']);
    const frameProfile = fn('rescue_frame_profile', 'string', []);
    const replayState = fn('rescue_replay_state', 'string', []);
    // The module sends what changed since the snapshot before; the reader keeps the view,
    // starting from a whole one.
    const reader = createSnapshotReader();
    let started = false;
    return {
        start: (language) => withText(language, (at) => start(at)),
        // The same start in steps: `between()` (a promise) comes before each step, so that
        // each is a task of its own; `step(run)` runs each one (for timing it). Resolves to
        // 0 (started) or 1 (cannot start), as start does.
        startInSteps: async (language, between, step = (run) => run()) => {
            withText(language, (at) => startBegin(at));
            for (;;) {
                await between();
                const answer = step(startStep);
                if (answer !== 2) return answer;
            }
        },
        frame: fn('rescue_frame', null, ['number']),
        // One step of reading the scene files ahead; true while files are left.
        prepareStep: (() => {
            const step = fn('rescue_prepare_step', 'number', []);
            return () => step() === 1;
        })(),
        // The whole view now (each call reads what changed since the call before).
        snapshot: () => {
            const first = !started;
            const text = first ? whole() : changes();
            started = true;
            onSnapshotText(text, first);
            return reader.read(JSON.parse(text));
        },
        // The whole view as the module writes it, read afresh.
        fullSnapshot: () => {
            started = true;
            const text = whole();
            onSnapshotText(text, true);
            return reader.read(JSON.parse(text));
        },
        press: (path) => withText(path, (at) => press(at)),
        setAxis: (name, value) => withText(name, (at) => setAxis(at, value)),
        // The stick in a mode ('robot', 'ground', 'fly' or ''), x right and y up, -1..1;
        // the module turns it into that mode's axes every frame.
        setStick: (mode, x, y, brake) => withText(mode, (at) => setStick(at, x, y, brake)),
        setPointer: fn('rescue_set_pointer', null, ['number', 'number']),
        setScreen: fn('rescue_set_screen', null, ['number', 'number']),
        rewardedAnswer: fn('rescue_rewarded_answer', null, ['number', 'number']),
        channelAnswer: (id, json) => withText(json, (at) => channelAnswer(id, at)),
        logSince: (n) => JSON.parse(logSince(n)),
        // Replays (docs/WEB_BRIDGE.md): base64 texts.
        replayTake: fn('rescue_replay_take', 'string', []),
        replaySofar: fn('rescue_replay_sofar', 'string', []),
        replayState: () => JSON.parse(replayState()),
        watchStart: (base64) => withText(base64, (at) => watchStart(at)),
        watchFrame: fn('rescue_watch_frame', 'number', ['number']),
        watchStop: fn('rescue_watch_stop', null, []),
        // The engine's time for each step of its frame, last frame and rolling mean (µs).
        frameProfile: () => JSON.parse(frameProfile()),
    };
}

export const pressResults = ['pressed', 'hidden', 'not interactable', 'no such button'];
