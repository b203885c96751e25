// The 3D view's own thread: three.js draws on the page's canvas, handed over to this worker,
// so that building models, compiling shader programs and drawing never hold up the page's
// input, interface and game. The page (viewhost.js) hands over the module's snapshot texts
// in order, and this thread reads them onto its own copy of the view with the page's own
// reader (snapshots.js), so both see the same view. The page sends a frame it wants drawn
// (with the texts since the last one) and waits for the answer before it sends the next,
// so frames never queue up here; each answer carries what the page shows from the view (the
// goal pointer) and the figures the page's debug state reads.
//
// Messages in: init { canvas, screen }, create, resize { screen }, frame { texts, intervalMs },
// read { texts }, warmUp. Messages out: created { ok, error }, drawn { pointer, owed, info,
// drawMs, error }, finished { info } (a picture drawn before is finished), warmedUp { steps,
// error }; each carries busy { busyMs, long }.
import { createView, prepareView } from './view.js';
import { createSnapshotReader } from './snapshots.js';

/** @type {any} */
let canvas = null;
/** @type {{ width: number, height: number, pixelRatio: number }} */
let screen = { width: 1, height: 1, pixelRatio: 1 };
/** @type {any} */
let view = null;
const reader = createSnapshotReader();
/** @type {any} */
let snapshot = null; // the whole view after the last text read

function read(/** @type {string[]} */ texts) {
    for (const text of texts) snapshot = reader.read(JSON.parse(text));
}

// This thread's busy time: every task it runs (a message, a step on a timer) is timed, and
// each one over 50 ms is told to the page with what it was (the page's long-task figures
// count its main thread only: a task here blocks no tap).
const longMs = 50;
let busyMs = 0;
/** @type {{ at: number, ms: number, what: string }[]} */
let long = [];
const post = (/** @type {any} */ message) => postMessage({ ...message, busy: { busyMs, long: long.splice(0) } });
/**
 * @template {(...args: any[]) => any} F
 * @param {string} what
 * @param {F} fn
 * @returns {F}
 */
function timedTask(what, fn) {
    return /** @type {F} */ ((...args) => {
        const t0 = performance.now();
        try {
            return fn(...args);
        } finally {
            const ms = performance.now() - t0;
            busyMs += ms;
            if (ms > longMs) long.push({ at: performance.timeOrigin + t0, ms, what });
        }
    });
}
// Steps that wait for the thread to be free: a timer, timed (workers have no idle callback).
const idleStep = (what) => (/** @type {(deadline?: any) => void} */ f) => setTimeout(timedTask(what, () => f({ timeRemaining: () => 8 })), 30);

function create() {
    try {
        view = createView(canvas, screen);
        post({ type: 'created', ok: view !== null, error: view ? null : 'no WebGL in the worker' });
    } catch (err) {
        post({ type: 'created', ok: false, error: String(/** @type {Error} */ (err)?.message ?? err) });
    }
}

function frame(/** @type {any} */ m) {
    let error = null;
    let drawMs = null;
    try {
        read(m.texts);
        if (snapshot) drawMs = view?.render(snapshot, { intervalMs: m.intervalMs }) ?? null;
    } catch (err) {
        error = String(/** @type {Error} */ (err)?.message ?? err);
    }
    const info = view?.info() ?? null;
    if (info) delete info.renderMs;
    post({ type: 'drawn', pointer: view?.pointer() ?? null, owed: view?.needsFrame() === true, info, drawMs, error });
    if (view?.unfinished()) lookAgain();
}

// While a picture drawn is not finished, the page hears when it is, without a draw.
let looking = null;
function lookAgain() {
    if (looking !== null) return;
    looking = setTimeout(() => {
        looking = null;
        const info = view?.info() ?? null;
        if (info) delete info.renderMs;
        post({ type: 'finished', info });
        if (view?.unfinished()) lookAgain();
    }, 16);
}

onmessage = (/** @type {MessageEvent} */ e) => timedTask(`${e.data.type} message`, handle)(e.data);

function handle(/** @type {any} */ m) {
    switch (m.type) {
        case 'init':
            canvas = m.canvas;
            screen = m.screen;
            // The models are built ahead, a few at a time, for the first screens that show them.
            prepareView({ idle: idleStep('models') });
            break;
        case 'create':
            create();
            break;
        case 'resize':
            screen = m.screen;
            view?.resize(screen.width, screen.height, screen.pixelRatio);
            break;
        case 'frame':
            frame(m);
            break;
        case 'read':
            read(m.texts);
            break;
        case 'warmUp':
            if (!view) post({ type: 'warmedUp', steps: null, error: 'no view' });
            else
                view.warmUp({ idle: idleStep('warm-up') }).then(
                    (/** @type {number[]} */ steps) => post({ type: 'warmedUp', steps }),
                    (/** @type {Error} */ err) => post({ type: 'warmedUp', steps: null, error: err.message }),
                );
            break;
        default:
            break;
    }
}
