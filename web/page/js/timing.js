// The page's heavy steps on the browser's timeline: a step that took a noticeable time is
// written as a user-timing measure under its name, so a long task of the main thread can be
// told by what ran in it (web/bench/longtasks.mjs reads them). Short steps leave nothing,
// and old measures are cleared, so a long session keeps no growing list.
const noticeableMs = 4;
const kept = 300;
let written = 0;

// Writes the measure `name` from `t0` to now when it took at least `noticeableMs`.
export function noteStep(name, t0, t1 = performance.now()) {
    if (t1 - t0 < noticeableMs) return;
    if (++written > kept) {
        performance.clearMeasures();
        written = 1;
    }
    performance.measure(name, { start: t0, end: t1 });
}

// Runs `fn` as the step `name`.
export function timed(name, fn) {
    const t0 = performance.now();
    try {
        return fn();
    } finally {
        noteStep(name, t0);
    }
}
