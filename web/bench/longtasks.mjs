// Long tasks (over 50 ms) of the page's main thread as a player meets them: from the page's
// start through the boot screen, the menu, the showrooms, the level selection, the briefing,
// the first seconds of a wild level, its pause panel, the rescue up to the win panel, the
// level again until its countdown runs out (the fail panel) and home to the menu, played by
// touch on a phone whose main thread is
// slowed down (4 times by default, as Lighthouse's mobile run counts). Each task is printed
// with the screen it came on and what it was made of: the page's own steps
// (page/js/timing.js: engine frame, snapshot, interface, view draw, view creation, warm-up)
// and the scripts that ran in it, by invoker and file. The goal is none after the boot screen.
// Where the 3D view draws in a worker, that thread's tasks block no tap: they are counted
// apart (its busy time and its tasks over 50 ms, as the page's debug state has them).
//
//   node web/bench/longtasks.mjs [--runs N] [--slowdown X] [--seconds S] [--json FILE] [--trace FILE]
//
// --trace writes the browser's trace of the first run (the timeline, the JavaScript samples and
// the page's step measures), to be opened in the browser's performance panel.
import fs from 'node:fs';
import os from 'node:os';
import { parseArgs } from 'node:util';
import { startGame, openPhone, tap, tapIfShown, waitShown, waitHidden, stickFinger, walk, sceneFile, findObject, node } from '../tests/support.mjs';
import { explainTasks, blockingMs, describeTask } from './tasks.mjs';

const { values } = parseArgs({
    options: {
        runs: { type: 'string', default: '1' },
        slowdown: { type: 'string', default: '4' },
        seconds: { type: 'string', default: '5' },
        json: { type: 'string' },
        trace: { type: 'string' },
    },
});
const number = (name, v, min) => {
    const n = Number(v);
    if (!Number.isFinite(n) || n < min) {
        console.error(`longtasks: --${name} needs a number of at least ${min}`);
        process.exit(2);
    }
    return n;
};
const runs = number('runs', values.runs, 1);

// Where the wild level's animal waits and where it goes, and the robot's look, from the scene
// data: the bench steers as a player who sees the screen would.
const wild0 = sceneFile('levels/wild0.json');
const placeOf = (names) => findObject(wild0.objects, names).position;
const pickup = placeOf(['Level0', 'Mission', 'PickupGroup', 'Cube1']);
const dropOff = placeOf(['Level0', 'Mission', 'DropOff', 'Cube2']);
const robotColour = findObject(sceneFile('GamePlay.json').objects, ['Players', 'Robot0']).components.find((c) => c.type === 'Mesh').color;
const isRobot = (m) => m.shape === 'capsule' && m.color.every((v, i) => Math.abs(v - robotColour[i]) < 1e-3);
const dropOffShown = (snap) =>
    snap.meshes.some((m) => m.shape === 'box' && m.opacity < 1 && Math.abs(m.position[0] - dropOff[0]) < 0.01 && Math.abs(m.position[2] - dropOff[2]) < 0.01);
const marksShown = ['showroom', 'level selection', 'briefing', 'play', 'pause', 'win', 'again', 'fail', 'menu again'];
const slowdown = number('slowdown', values.slowdown, 1);
const seconds = number('seconds', values.seconds, 0);

// Watches the page from its first script on: long tasks, the scripts of long animation
// frames and the page's step measures.
const watch = () => {
    const seen = (window.rescueTimeline = { tasks: [], scripts: [], measures: [] });
    const observe = (type, take) => {
        try {
            new PerformanceObserver((list) => list.getEntries().forEach(take)).observe({ type, buffered: true });
        } catch {
            // an entry type this browser does not record
        }
    };
    observe('longtask', (e) => seen.tasks.push({ at: e.startTime, ms: e.duration }));
    observe('measure', (e) => seen.measures.push({ name: e.name, at: e.startTime, ms: e.duration }));
    observe('long-animation-frame', (e) => {
        for (const s of e.scripts ?? [])
            seen.scripts.push({ at: s.startTime, ms: s.duration, invoker: s.invoker, url: s.sourceURL });
        // Style, layout and paint of the frame, after its scripts.
        const render = e.styleAndLayoutStart > 0 ? e.startTime + e.duration - e.styleAndLayoutStart : 0;
        if (render > 0) seen.scripts.push({ at: e.styleAndLayoutStart, ms: render, invoker: 'style, layout and paint' });
    });
};

// What the trace records: the main thread's tasks, style and layout, the scripts' samples and
// the page's step measures.
const traceCategories = [
    'devtools.timeline',
    'disabled-by-default-devtools.timeline',
    'disabled-by-default-devtools.timeline.frame',
    'v8.execute',
    'blink.user_timing',
    'loading',
];

async function playthrough(game, trace) {
    if (trace) await game.browser.startTracing(undefined, { path: trace, categories: traceCategories });
    const { page, context, cdp, problems } = await openPhone(game, { init: watch, cpuSlowdown: slowdown });
    if (trace) {
        // The trace's own samples of the page stop after a few seconds: the profiler's, from
        // the page's start on, go beside it.
        await cdp.send('Profiler.enable');
        await cdp.send('Profiler.setSamplingInterval', { interval: 250 });
        await cdp.send('Profiler.start');
    }
    const marks = {};
    const mark = async (name) => (marks[name] = await page.evaluate(() => performance.now()));
    await tap(page, '/Canvas/Main/Play', 60000);
    await mark('showroom');
    await tap(page, '/Canvas/CarPanel/Select', 60000);
    await tap(page, '/Canvas/CharacterPanel/Select', 60000);
    await mark('level selection');
    await tap(page, '/Canvas/Page1/NextPage', 60000);
    await tap(page, '/Canvas/Page2/Level0', 60000);
    await waitShown(page, '/Canvas/Chatting/Next', 120000);
    await mark('briefing');
    await tap(page, '/Canvas/Chatting/Next', 60000);
    await tapIfShown(page, '/Canvas/ObjectivePanel/Close');
    await waitShown(page, '/Canvas/UI/RobotJoystick', 60000);
    await page.locator('#stick').waitFor({ state: 'visible', timeout: 60000 });
    await mark('play');
    const finger = await stickFinger(page, cdp);
    await finger.move(0.4, 1);
    await page.waitForTimeout(seconds * 1000);
    await finger.lift();
    await tap(page, '/Canvas/UI/Pause', 60000);
    await mark('pause');
    await tap(page, '/Canvas/PausePanel/Resume', 60000);
    await waitHidden(page, '/Canvas/PausePanel/Resume', 60000);
    await walk(page, cdp, isRobot, pickup, async (snap) => dropOffShown(snap), 'the animal', 180000);
    await walk(page, cdp, isRobot, dropOff, async () => (await node(page, '/Canvas/GameWin/Title').count()) > 0, 'the drop-off', 180000);
    await waitShown(page, '/Canvas/GameWin/Home', 60000);
    await mark('win');
    await tap(page, '/Canvas/GameWin/Again', 60000);
    await waitShown(page, '/Canvas/Chatting/Next', 120000);
    await mark('again');
    await tap(page, '/Canvas/Chatting/Next', 60000);
    await tapIfShown(page, '/Canvas/ObjectivePanel/Close');
    // The countdown runs out while the robot stands.
    await waitShown(page, '/Canvas/GameFail/Home', 180000);
    await mark('fail');
    await tap(page, '/Canvas/GameFail/Home', 60000);
    await waitShown(page, '/Canvas/Main/Play', 120000);
    await mark('menu again');
    await page.waitForTimeout(1000);
    const seen = await page.evaluate(() => ({
        ...window.rescueTimeline,
        scenes: window.rescueDebug.scenes,
        problems: window.rescueDebug.problems,
        viewWhere: window.rescueDebug.viewWhere ?? null,
        viewWorker: window.rescueDebug.viewWorker ?? null,
    }));
    if (trace) {
        const { profile } = await cdp.send('Profiler.stop');
        fs.writeFileSync(trace.replace(/(\.json)?$/, '.cpuprofile'), JSON.stringify(profile));
        await game.browser.stopTracing();
    }
    await context.close();
    if (problems.length || seen.problems.length) console.log(`  problems: ${[...problems, ...seen.problems].join('; ')}`);
    const menuAt = seen.scenes.find((s) => s.scene === 'MENU')?.at ?? Infinity;
    const tasks = explainTasks(seen);
    const worker = seen.viewWorker ? { busyMs: seen.viewWorker.busyMs, long: seen.viewWorker.long.filter((t) => t.at >= menuAt) } : null;
    return { menuAt, marks, boot: tasks.filter((t) => t.at < menuAt), after: tasks.filter((t) => t.at >= menuAt), viewWhere: seen.viewWhere, worker };
}

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const longest = (tasks) => tasks.reduce((n, t) => Math.max(n, t.ms), 0);

console.log(`long tasks, main thread slowed down ${slowdown}x, ${os.cpus().length} cores, load average ${os.loadavg().map((v) => v.toFixed(1)).join(' ')}`);
const game = await startGame();
const results = [];
try {
    for (let i = 0; i < runs; ++i) {
        const r = await playthrough(game, i === 0 ? values.trace : undefined);
        results.push(r);
        const at = (name) => `${name} ${(r.marks[name] / 1000).toFixed(1)} s`;
        console.log(`\nrun ${i + 1}: menu at ${(r.menuAt / 1000).toFixed(1)} s, ${marksShown.map(at).join(', ')}`);
        console.log(`  during the boot screen: ${r.boot.length} long, blocking ${Math.round(blockingMs(r.boot))} ms`);
        for (const t of r.boot) console.log(`  ${describeTask(t)}`);
        console.log(`  after the boot screen: ${r.after.length} long, blocking ${Math.round(blockingMs(r.after))} ms`);
        for (const t of r.after) console.log(`  ${describeTask(t)}`);
        if (r.worker) {
            const w = r.worker;
            console.log(`  the view's worker (not the main thread): busy ${Math.round(w.busyMs)} ms in all, ${w.long.length} tasks over 50 ms after the boot screen, longest ${Math.round(longest(w.long))} ms`);
            for (const t of w.long) console.log(`  ${`${Math.round(t.ms)} ms`.padStart(7)} at ${(t.at / 1000).toFixed(2).padStart(6)} s in the worker: ${t.what}`);
        } else console.log(`  the 3D view draws on the ${r.viewWhere === 'page' ? "page's main thread" : 'main thread, or not at all'}`);
    }
} finally {
    await game.close();
}
const after = results.map((r) => r.after);
console.log(
    `\nmedian of ${runs} run(s) after the boot screen: ${median(after.map((t) => t.length))} long tasks, longest ${Math.round(median(after.map(longest)))} ms, ` +
        `blocking ${Math.round(median(after.map(blockingMs)))} ms (goal: no long task) ${median(after.map((t) => t.length)) === 0 ? 'met' : 'NOT MET'}`,
);
console.log(`load average now ${os.loadavg().map((v) => v.toFixed(1)).join(' ')}`);
if (values.json) fs.writeFileSync(values.json, JSON.stringify(results, null, 2) + '\n');
