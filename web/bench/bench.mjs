// Figures of the game in the browser, measured headless on this machine:
//   - the download: the files of the offline list (WebAssembly, JavaScript, data, the rest),
//     raw and as the server sends them (the build's brotli copies; gzip for comparison),
//     against the goal of 600 KB with brotli before 3D models and sounds;
//   - the sounds, clip by clip, against their budget of 500 KB in all (the page fetches music
//     when a track first plays and the effects after the first touch, not with the page);
//   - time from navigation to the first drawn frame, from the page served on 127.0.0.1;
//   - the module's cost per frame (rescue_frame, and rescue_snapshot with reading its JSON)
//     while a wild level plays with the robot walking;
//   - the draw budget on the level with the most meshes: draw calls and triangles per frame
//     from the renderer's own counters (goals: at most 150 and 150,000), and the view's
//     main-thread time per frame beside the module's.
//
//   node web/bench/bench.mjs [--loads N] [--seconds S]
import fs from 'node:fs';
import path from 'node:path';
import { startGame, openPhone, tap, tapIfShown, waitShown, stickFinger, moduleDir, sceneFile, closeInterstitials } from '../tests/support.mjs';

function option(name, fallback) {
    const i = process.argv.indexOf(name);
    if (i < 0) return fallback;
    const v = Number(process.argv[i + 1]);
    if (!Number.isFinite(v) || v <= 0) {
        console.error(`bench: ${name} needs a positive number`);
        process.exit(2);
    }
    return v;
}
const loads = option('--loads', 5);
const seconds = option('--seconds', 8);

const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;
const stats = (list) => {
    const s = [...list].sort((a, b) => a - b);
    const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
    return { n: s.length, mean: s.reduce((a, b) => a + b, 0) / s.length, median: at(0.5), p95: at(0.95), max: s.at(-1) };
};
const ms = (v) => `${v.toFixed(2)} ms`;

// 3D models and sounds are counted apart: the goal is for the rest.
const kindOf = (f) =>
    /\.(glb|gltf|bin)$/.test(f) || f.startsWith('models/') ? 'models' :
    /\.(ogg|mp3|wav|m4a|opus|webm)$/.test(f) || f.startsWith('audio/') ? 'audio' :
    f.endsWith('.wasm') ? 'WebAssembly' : f.endsWith('.data') ? 'game data' : /\.m?js$/.test(f) ? 'JavaScript' : 'page (HTML, CSS, images, JSON)';

function downloadSize(site) {
    const groups = new Map();
    const size = (f) => (fs.existsSync(f) ? fs.statSync(f).size : null);
    for (const f of site.precache) {
        const file = path.join(site.outDir, f);
        const raw = size(file);
        const g = groups.get(kindOf(f)) || { raw: 0, gzip: 0, br: 0, files: 0 };
        g.raw += raw;
        g.gzip += size(`${file}.gz`) ?? raw;
        g.br += size(`${file}.br`) ?? raw;
        g.files += 1;
        groups.set(kindOf(f), g);
    }
    return groups;
}

function audioClips(site) {
    const list = path.join(site.outDir, 'audio', 'clips.json');
    if (!fs.existsSync(list)) return [];
    return JSON.parse(fs.readFileSync(list, 'utf8')).clips.map((c) => ({
        ...c,
        bytes: fs.statSync(path.join(site.outDir, 'audio', `${c.name}.ogg`)).size,
    }));
}

async function firstFrames(game) {
    const times = [];
    for (let i = 0; i < loads; ++i) {
        const { page, context } = await openPhone(game);
        await page.waitForFunction(() => window.rescueDebug?.firstFrameAt != null, null, { timeout: 30000 });
        times.push(await page.evaluate(() => window.rescueDebug.firstFrameAt));
        await context.close();
    }
    return times;
}

// Long tasks (over 50 ms on the main thread), watched from the page's start.
const watchLongTasks = () => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.longTasks.push({ at: e.startTime, ms: e.duration, scene: window.rescueDebug?.snapshot?.scene ?? '(start)' });
    }).observe({ type: 'longtask', buffered: true });
};

// Past the briefing and the objective panel, until the stick is there to walk with.
async function intoPlay(page) {
    await tapIfShown(page, '/Canvas/ObjectivePanel/Close');
    await waitShown(page, '/Canvas/UI/RobotJoystick');
    await page.locator('#stick').waitFor({ state: 'visible' });
}

// The engine's own profile of its frame (rescue_frame_profile): each step's time in the
// last frame and its mean over the last frames.
function printFrameProfile(profile) {
    if (!profile) return;
    const us = (v) => `${v.toFixed(1).padStart(8)} µs`;
    console.log(`  rescue_frame by its steps (mean of the last frames, then the last frame):`);
    for (const step of profile.steps) console.log(`    ${step.name.padEnd(24)} ${us(step.meanUs)} ${us(step.lastUs)}`);
    console.log(`    ${'all steps'.padEnd(24)} ${us(profile.meanUs)} ${us(profile.lastUs)}`);
}

async function levelFrames(game) {
    const { page, context, cdp } = await openPhone(game, { init: watchLongTasks });
    await tap(page, '/Canvas/Main/Play');
    await tap(page, '/Canvas/CarPanel/Select');
    await tap(page, '/Canvas/CharacterPanel/Select');
    await tap(page, '/Canvas/Page1/NextPage');
    await tap(page, '/Canvas/Page2/Level0');
    await waitShown(page, '/Canvas/Chatting/Next', 40000);
    await tap(page, '/Canvas/Chatting/Next');
    await intoPlay(page);
    const finger = await stickFinger(page, cdp);
    await finger.move(0.4, 1);
    // The engine times its frame's steps from the profile's first reading on.
    const from = await page.evaluate(() => (window.rescueDebug.frameProfile(), window.rescueDebug.frames));
    await page.waitForTimeout(seconds * 1000);
    const result = await page.evaluate((n) => {
        const d = window.rescueDebug;
        const menuAt = d.scenes.find((x) => x.scene === 'MENU')?.at ?? Infinity;
        const count = Math.min(d.frames - n, d.frameMs.length);
        return {
            frames: d.frames - n,
            frame: d.frameMs.slice(-count),
            snapshot: d.snapshotMs.slice(-count),
            meshes: d.snapshot.meshes.length,
            bytes: JSON.stringify(d.snapshot).length,
            view: d.view(),
            profile: d.frameProfile(),
            longAfterBoot: window.longTasks.filter((t) => t.at >= menuAt),
            longDuringBoot: window.longTasks.filter((t) => t.at < menuAt),
        };
    }, from);
    await finger.lift();
    await context.close();
    return result;
}

// The level whose file holds the most meshes: [mode, index, meshes].
function busiestLevel() {
    const count = (v) => (Array.isArray(v) ? v.reduce((n, x) => n + count(x), 0) : v && typeof v === 'object' ? (v.type === 'Mesh' ? 1 : 0) + Object.values(v).reduce((n, x) => n + count(x), 0) : 0);
    let best = [1, 0, -1];
    for (const [mode, prefix] of [[0, 'city'], [1, 'wild']])
        for (let i = 0; i < 10; i++) {
            const n = count(sceneFile(`levels/${prefix}${i}.json`));
            if (n > best[2]) best = [mode, i, n];
        }
    return best;
}

async function drawBudget(game, [mode, index]) {
    const { page, context, cdp } = await openPhone(game, { store: { Firstlevels: 9, Secondlevels: 9 } });
    await tap(page, '/Canvas/Main/Play');
    await tap(page, '/Canvas/CarPanel/Select');
    await tap(page, '/Canvas/CharacterPanel/Select');
    if (mode === 1) await tap(page, '/Canvas/Page1/NextPage');
    await tap(page, `/Canvas/Page${mode + 1}/Level${index}`);
    await waitShown(page, '/Canvas/Chatting/Next', 60000);
    await closeInterstitials(page);
    await tap(page, '/Canvas/Chatting/Next');
    await intoPlay(page);
    const finger = await stickFinger(page, cdp);
    await finger.move(0.3, 1);
    const samples = await page.evaluate(
        (n) =>
            new Promise((resolve) => {
                const out = [];
                const tick = () => {
                    const v = window.rescueDebug.view();
                    if (v) out.push({ calls: v.calls, triangles: v.triangles, meshes: v.meshes });
                    if (out.length < n) requestAnimationFrame(tick);
                    else resolve({ out, renderMs: window.rescueDebug.view().renderMs, where: window.rescueDebug.view().where, frameMs: window.rescueDebug.frameMs.slice(-n) });
                };
                requestAnimationFrame(tick);
            }),
        Math.round(seconds * 20),
    );
    await finger.lift();
    await context.close();
    return samples;
}

const game = await startGame();
try {
    console.log(`module: ${moduleDir}`);
    console.log('\ndownload (the offline list: everything a first visit fetches)');
    const total = { raw: 0, gzip: 0, br: 0 };
    const core = { raw: 0, gzip: 0, br: 0 };
    for (const [kind, g] of downloadSize(game.site)) {
        console.log(`  ${kind.padEnd(32)} ${String(g.files).padStart(2)} files  ${kb(g.raw).padStart(12)}  gzip ${kb(g.gzip).padStart(11)}  brotli ${kb(g.br).padStart(11)}`);
        for (const k of Object.keys(total)) {
            total[k] += g[k];
            if (kind !== 'models' && kind !== 'audio') core[k] += g[k];
        }
    }
    console.log(`  ${'total'.padEnd(32)}           ${kb(total.raw).padStart(12)}  gzip ${kb(total.gzip).padStart(11)}  brotli ${kb(total.br).padStart(11)}`);
    const whole = 1.2 * 1000 * 1000;
    console.log(`  everything, models included: gzip ${(total.gzip / 1e6).toFixed(2)} MB (goal: at most 1.2 MB) ${total.gzip <= whole ? 'met' : 'NOT MET'}`);
    const goal = 600 * 1000;
    console.log(`  without models and audio: brotli ${(core.br / 1000).toFixed(1)} KB (goal: at most ${goal / 1000} KB) ${core.br <= goal ? 'met' : 'NOT MET'}`);

    const clips = audioClips(game.site);
    console.log(`\nsounds (Ogg Opus, fetched when first played; effects once the page is touched)`);
    for (const kind of ['music', 'effect']) {
        const of = clips.filter((c) => c.kind === kind);
        for (const c of of)
            console.log(`  ${c.name.padEnd(16)} ${kind.padEnd(6)} ${c.seconds.toFixed(2).padStart(6)} s ${c.loop ? 'loop' : '    '}  ${kb(c.bytes).padStart(10)}  ${((c.bytes * 8) / 1000 / c.seconds).toFixed(1).padStart(5)} kbit/s`);
        console.log(`  ${(kind + ' in all').padEnd(16)} ${String(of.length).padStart(2)} clips ${' '.repeat(13)} ${kb(of.reduce((n, c) => n + c.bytes, 0)).padStart(10)}`);
    }
    const audioBytes = clips.reduce((n, c) => n + c.bytes, 0);
    const audioGoal = 500 * 1000;
    console.log(`  all sounds: ${(audioBytes / 1000).toFixed(1)} KB (goal: at most ${audioGoal / 1000} KB) ${audioBytes <= audioGoal ? 'met' : 'NOT MET'}`);

    const first = stats(await firstFrames(game));
    console.log(`\nnavigation to first drawn frame, 127.0.0.1, ${first.n} loads: median ${ms(first.median)}, mean ${ms(first.mean)}, max ${ms(first.max)}`);

    const level = await levelFrames(game);
    const f = stats(level.frame);
    const s = stats(level.snapshot);
    const both = stats(level.frame.map((v, i) => v + level.snapshot[i]));
    console.log(`\nmodule cost per frame, wild level 1 with the robot walking, ${level.frames} frames in ${seconds} s (${(level.frames / seconds).toFixed(1)} fps drawn headless), ${level.meshes} meshes, snapshot ${kb(level.bytes)}, pixel ratio ${level.view?.pixelRatio}:`);
    console.log(`  rescue_frame                 mean ${ms(f.mean)}  median ${ms(f.median)}  p95 ${ms(f.p95)}  max ${ms(f.max)}`);
    console.log(`  rescue_snapshot + JSON.parse mean ${ms(s.mean)}  median ${ms(s.median)}  p95 ${ms(s.p95)}  max ${ms(s.max)}`);
    console.log(`  both                         mean ${ms(both.mean)}  median ${ms(both.median)}  p95 ${ms(both.p95)}  max ${ms(both.max)}`);
    printFrameProfile(level.profile);
    const longest = (list) => (list.length ? `${list.length}, longest ${ms(Math.max(...list.map((t) => t.ms)))}` : 'none');
    console.log(`\nlong tasks (over 50 ms), this machine without throttling: during the boot screen ${longest(level.longDuringBoot)}; after it ${longest(level.longAfterBoot)} (goal: none)`);
    for (const t of level.longAfterBoot) console.log(`  ${ms(t.ms)} at ${ms(t.at)} in ${t.scene}`);

    const busiest = busiestLevel();
    const budget = await drawBudget(game, busiest);
    const calls = stats(budget.out.map((o) => o.calls));
    const tris = stats(budget.out.map((o) => o.triangles));
    const view = stats(budget.renderMs);
    const mod = stats(budget.frameMs);
    console.log(`\ndraw budget, the busiest level (${busiest[0] === 0 ? 'city' : 'wild'} ${busiest[1] + 1}, ${busiest[2]} meshes in its file, ${budget.out.at(-1)?.meshes} drawn), ${calls.n} frames:`);
    console.log(`  draw calls  mean ${calls.mean.toFixed(0)}  max ${calls.max} (goal: at most 150) ${calls.max <= 150 ? 'met' : 'NOT MET'}`);
    console.log(`  triangles   mean ${tris.mean.toFixed(0)}  max ${tris.max} (goal: at most 150000) ${tris.max <= 150000 ? 'met' : 'NOT MET'}`);
    // The view's draw is the main thread's work only where it has no worker of its own.
    const viewThread = budget.where === 'worker' ? "view's worker" : 'main thread';
    console.log(`  per frame: view (three.js, on the ${viewThread}) mean ${ms(view.mean)}  p95 ${ms(view.p95)};  module (rescue_frame, main thread) mean ${ms(mod.mean)}  p95 ${ms(mod.p95)}`);
} finally {
    await game.close();
}
