// What a long task of the page's main thread was made of, from what the browser recorded
// beside it: the page's own step measures (page/js/timing.js), the scripts of the long
// animation frame it ran in (their invoker and file) and the screen the game showed.

// The screen shown at time `at`: the last scene whose first frame came at or before it.
export function sceneAt(scenes, at) {
    let scene = '(start)';
    for (const s of scenes) if (s.at <= at) scene = s.scene;
    return scene;
}

const overlap = (a0, a1, b0, b1) => Math.max(0, Math.min(a1, b1) - Math.max(a0, b0));
const fileOf = (url) => (url ? String(url).split('/').pop().split('?')[0] : '');

// One line of causes per long task: the measured steps inside it (longest first, summed by
// name), the scripts that ran in it by invoker, and the time left unexplained by steps.
// `tasks`: [{ at, ms }]; `measures`: [{ name, at, ms }]; `scripts`: [{ at, ms, invoker, url }].
export function explainTasks({ tasks, measures = [], scripts = [], scenes = [] }) {
    return tasks.map((t) => {
        const end = t.at + t.ms;
        const steps = new Map();
        for (const m of measures) {
            const ms = overlap(t.at, end, m.at, m.at + m.ms);
            if (ms > 0) steps.set(m.name, (steps.get(m.name) ?? 0) + ms);
        }
        const by = new Map();
        for (const s of scripts) {
            const ms = overlap(t.at, end, s.at, s.at + s.ms);
            if (ms <= 0) continue;
            // A script run as the page loads names itself by its address.
            const invoker = /^https?:/.test(s.invoker ?? '') ? 'script load' : s.invoker;
            const key = [invoker, fileOf(s.url)].filter(Boolean).join(' in ') || 'script';
            by.set(key, (by.get(key) ?? 0) + ms);
        }
        const sorted = (map) => [...map].sort((a, b) => b[1] - a[1]).map(([name, ms]) => ({ name, ms }));
        const stepList = sorted(steps);
        const explained = stepList.reduce((n, s) => n + s.ms, 0);
        return { ...t, scene: sceneAt(scenes, t.at), steps: stepList, scripts: sorted(by), other: Math.max(0, t.ms - explained) };
    });
}

// Blocking time as total blocking time counts it: what each task takes beyond 50 ms.
export const blockingMs = (tasks) => tasks.reduce((n, t) => n + Math.max(0, t.ms - 50), 0);

export function describeTask(t) {
    const ms = (v) => `${Math.round(v)} ms`;
    const parts = t.steps.map((s) => `${s.name} ${ms(s.ms)}`);
    if (t.other >= 1) parts.push(`other ${ms(t.other)}`);
    const scripts = t.scripts.length ? `; scripts: ${t.scripts.map((s) => `${s.name} ${ms(s.ms)}`).join(', ')}` : '';
    return `${ms(t.ms).padStart(7)} at ${(t.at / 1000).toFixed(2).padStart(6)} s in ${t.scene}: ${parts.join(', ')}${scripts}`;
}
