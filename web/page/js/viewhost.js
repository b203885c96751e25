// Where the 3D view runs. Where a worker can draw with WebGL on a canvas handed over to it
// (OffscreenCanvas), the view runs in its own worker (viewworker.js) and the page's main
// thread only hands it the module's snapshot texts: model building, shader compiles, the
// view's own reading of the snapshots and its draws then never hold up a tap. Elsewhere the
// same view runs on the main thread, as the only thread there is. Both give the page one
// face: prepare, start, warmUp, snapshotText, render, needsFrame, info; what the view places
// over the page (the goal pointer) is shown by the page either way.
import { createPointerOverlay } from './arrow.js';
import { noteStep, timed } from './timing.js';

const screenNow = () => ({ width: window.innerWidth, height: window.innerHeight, pixelRatio: window.devicePixelRatio || 1 });

// The worker's file: the build names it (content-hashed) in the page; without the build, its
// source beside this file.
function workerUrl() {
    const named = document.querySelector('meta[name="rescue-view-worker"]')?.getAttribute('content');
    return named ? new URL(named, document.baseURI) : new URL('./viewworker.js', import.meta.url);
}

// Whether the view can draw in a worker: WebGL 2 in a worker (`graphics`, what the graphics
// start found) and a canvas that can be handed over.
export function workerCanDraw(canvas, graphics) {
    return graphics === true && typeof canvas.transferControlToOffscreen === 'function' && typeof Worker === 'function';
}

// The snapshot texts a reader of the view has not had yet, in order: a whole one makes every
// text before it needless. A reader that needs none stops it.
export function createTextBacklog() {
    /** @type {string[]} */
    let texts = [];
    let kept = true;
    return {
        add(/** @type {string} */ text, /** @type {boolean} */ whole) {
            if (!kept) return;
            if (whole) texts = [text];
            else texts.push(text);
        },
        size: () => texts.length,
        take() {
            const out = texts;
            texts = [];
            return out;
        },
        stop() {
            kept = false;
            texts = [];
        },
    };
}

/**
 * @param {{ canvas: HTMLCanvasElement, graphics: Promise<boolean | string>, warn: (line: string) => void,
 *   onStats?: (stats: any) => void }} options
 */
export function createViewHost({ canvas, graphics, warn, onStats = () => {} }) {
    let host = null;
    // From the game's first snapshot on, until the view's place is known.
    const backlog = createTextBacklog();
    // Nothing of the view loads before it is asked for (the first screens have nothing 3D).
    /** @type {Promise<any> | null} */
    let made = null;
    const make = () =>
        (made ??= graphics.then((g) => {
            if (workerCanDraw(canvas, g)) host = workerHost(canvas, backlog, warn, onStats);
            else {
                backlog.stop(); // the view on the page reads the page's snapshots
                host = pageHost(canvas);
            }
            return host;
        }));
    return {
        // Loads the view's code and builds the models ahead (on idle time).
        prepare: () => make().then((h) => h.prepare()),
        // Makes the view; resolves with whether it draws.
        start: () => make().then((h) => h.start()),
        warmUp: () => make().then((h) => h.warmUp()),
        // Each snapshot's text from the module, in order (see loadModule).
        snapshotText: (text, whole) => backlog.add(text, whole),
        // Once per animation frame that did not draw: lets the worker read what waits.
        idle: () => host?.idle?.(),
        // Asks for `snapshot` to be drawn; false when it waits for a frame after this one.
        render: (snapshot, frame) => host?.render(snapshot, frame) ?? false,
        needsFrame: () => host?.needsFrame() === true,
        info: () => host?.info() ?? null,
        where: () => host?.where ?? null,
    };
}

// The view on the main thread.
function pageHost(canvas) {
    let code = null;
    let view = null;
    let overlay = null;
    const load = () => (code ??= import('./view.js'));
    return {
        where: 'page',
        prepare: () => load().then((m) => m.prepareView()),
        async start() {
            const m = await load();
            view = timed('view creation', () => m.createView(canvas, screenNow()));
            if (!view) return false;
            overlay = createPointerOverlay();
            window.addEventListener('resize', () => {
                const s = screenNow();
                view.resize(s.width, s.height, s.pixelRatio);
            });
            return true;
        },
        warmUp: () => view.warmUp(),
        render(snapshot, frame) {
            view.render(snapshot, frame);
            overlay.show(view.pointer());
            return true;
        },
        needsFrame: () => view?.needsFrame() === true,
        info: () => (view ? { ...view.info(), where: 'page' } : null),
    };
}

// The view in its worker.
// Texts that wait while nothing is drawn are sent on after this many, so a long stay on a
// screen without 3D keeps no growing list.
const textsKeptAtMost = 120;

function workerHost(canvas, backlog, warn, onStats) {
    const worker = new Worker(workerUrl(), { type: 'module', name: 'view' });
    const offscreen = canvas.transferControlToOffscreen();
    worker.postMessage({ type: 'init', canvas: offscreen, screen: screenNow() }, [offscreen]);
    let overlay = null;
    let ready = false;
    let inFlight = false; // a frame was sent and its answer has not come
    let pending = false; // a frame is wanted that could not be sent yet
    let owed = false; // the view held a draw back (a compile) and wants another frame
    let info = null;
    const renderMs = []; // the worker's time per drawn frame, the last 300
    const stats = { busyMs: 0, long: [] };
    /** @type {Map<string, (m: any) => void>} */
    const waiting = new Map(); // answer type -> who waits for it
    const answer = (type) => new Promise((resolve) => waiting.set(type, resolve));
    const reported = new Set();
    worker.onmessage = (e) => {
        const m = e.data;
        if (m.busy) {
            stats.busyMs = m.busy.busyMs;
            for (const t of m.busy.long) stats.long.push({ at: t.at - performance.timeOrigin, ms: t.ms, what: t.what });
            if (stats.long.length > 200) stats.long.splice(0, stats.long.length - 200);
            onStats(stats);
        }
        if (m.type === 'finished') info = m.info;
        if (m.type === 'drawn') {
            inFlight = false;
            owed = m.owed;
            info = m.info;
            if (m.drawMs !== null) {
                renderMs.push(m.drawMs);
                if (renderMs.length > 300) renderMs.shift();
            }
            overlay?.show(m.pointer);
            // A drawing problem is told once and the view goes on.
            if (m.error && !reported.has(m.error)) {
                reported.add(m.error);
                warn(`drawing: ${m.error}`);
            }
        }
        const resolve = waiting.get(m.type);
        if (resolve) {
            waiting.delete(m.type);
            resolve(m);
        }
    };
    worker.onerror = (e) => {
        warn(`3D view worker: ${e.message || 'failed'}`);
        for (const resolve of waiting.values()) resolve({ ok: false, steps: null, error: e.message });
        waiting.clear();
    };
    window.addEventListener('resize', () => worker.postMessage({ type: 'resize', screen: screenNow() }));
    return {
        where: 'worker',
        prepare: () => undefined, // the worker builds its models from its start
        async start() {
            const created = answer('created');
            worker.postMessage({ type: 'create' });
            const m = await created;
            if (!m.ok) {
                warn(`3D view: ${m.error}`);
                return false;
            }
            overlay = createPointerOverlay();
            ready = true;
            return true;
        },
        async warmUp() {
            const done = answer('warmedUp');
            worker.postMessage({ type: 'warmUp' });
            const m = await done;
            if (m.error) throw new Error(m.error);
            return m.steps;
        },
        render(snapshot, frame = {}) {
            if (!ready || inFlight) {
                pending = true;
                return false;
            }
            const t0 = performance.now();
            pending = false;
            inFlight = true;
            worker.postMessage({ type: 'frame', texts: backlog.take(), intervalMs: frame.intervalMs ?? null });
            noteStep('view: send frame', t0);
            return true;
        },
        idle() {
            if (backlog.size() >= textsKeptAtMost) worker.postMessage({ type: 'read', texts: backlog.take() });
        },
        needsFrame: () => pending || owed,
        info: () => (info ? { ...info, renderMs: renderMs.slice(), where: 'worker' } : null),
    };
}
