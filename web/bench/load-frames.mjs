// The module's frames while scenes load, in headless Chromium on a phone: from the tap that
// leads to a scene until three frames after it shows, the longest rescue_frame and the
// longest rescue_frame with its snapshot, for each move of a player's way into a wild level,
// its restart and the way home, from the page's first frame on (the boot screen and the
// menu's load). A load is built a slice a frame while the scene before it plays on; the goal
// is no frame over 8 ms. Each run is a cold first visit: a new phone with empty caches.
//   node web/bench/load-frames.mjs [--runs N]
import { parseArgs } from 'node:util';
import { startGame, openPhone, tap, tapIfShown, waitShown } from '../tests/support.mjs';

const { values } = parseArgs({ options: { runs: { type: 'string', default: '1' } } });
const runs = Number(values.runs);
if (!Number.isInteger(runs) || runs < 1) {
    console.error('load-frames: --runs needs a whole number, 1 or more');
    process.exit(2);
}

// Taps `button` (none: from the page's first frame), waits until `scene` shows and three
// frames more, and reports the frames from the tap on (the page keeps the times of its last
// 600 frames, which hold the load).
async function move(page, label, button, scene, rows) {
    const start = button ? await page.evaluate(() => window.rescueDebug.frames) : 0;
    if (button) await tap(page, button);
    await page.waitForFunction((s) => window.rescueDebug?.snapshot?.scene === s, scene, { timeout: 60000, polling: 'raf' });
    const shownAt = await page.evaluate(() => window.rescueDebug.frames);
    await page.waitForFunction((n) => window.rescueDebug.frames >= n + 3, shownAt, { timeout: 10000, polling: 'raf' });
    const got = await page.evaluate((n) => {
        const d = window.rescueDebug;
        const count = Math.min(d.frames - n, d.frameMs.length);
        return { frames: d.frames - n, frame: d.frameMs.slice(-count), snapshot: d.snapshotMs.slice(-count) };
    }, start);
    rows.push({
        label,
        frames: got.frames,
        frame: Math.max(...got.frame),
        both: Math.max(...got.frame.map((v, i) => v + got.snapshot[i])),
    });
}

// Past the briefing and the objective panel, to the level's pause button.
async function intoPlay(page) {
    await waitShown(page, '/Canvas/Chatting/Next', 40000);
    await tap(page, '/Canvas/Chatting/Next');
    await tapIfShown(page, '/Canvas/ObjectivePanel/Close');
    await waitShown(page, '/Canvas/UI/Pause');
}

// One cold visit's way through the loads: a row for each.
async function visit(game) {
    const { page, context } = await openPhone(game, { store: { Mode: 1, Secondlevels: 9 } });
    const rows = [];
    await move(page, 'start -> menu', null, 'MENU', rows);
    await waitShown(page, '/Canvas/Main/Play');
    await move(page, 'menu -> showrooms', '/Canvas/Main/Play', 'vehicleSelection', rows);
    await tap(page, '/Canvas/CarPanel/Select');
    await move(page, 'showrooms -> levels', '/Canvas/CharacterPanel/Select', 'LEVEL', rows);
    await tap(page, '/Canvas/Page1/NextPage');
    await move(page, 'levels -> wild 9', '/Canvas/Page2/Level8', 'GamePlay', rows);
    await intoPlay(page);
    await tap(page, '/Canvas/UI/Pause');
    await move(page, 'restart of wild 9', '/Canvas/PausePanel/Restart', 'GamePlay', rows);
    await intoPlay(page);
    await tap(page, '/Canvas/UI/Pause');
    await move(page, 'wild 9 -> menu', '/Canvas/PausePanel/Home', 'MENU', rows);
    await context.close();
    return rows;
}

const ms = (v) => `${v.toFixed(2)} ms`;
const game = await startGame();
try {
    const longest = [];
    for (let run = 1; run <= runs; ++run) {
        const rows = await visit(game);
        console.log(`run ${run}: frames while a scene loads (headless Chromium, phone): longest rescue_frame, longest with its snapshot`);
        for (const r of rows) console.log(`  ${r.label.padEnd(20)} ${String(r.frames).padStart(4)} frames  ${ms(r.frame).padStart(9)}  ${ms(r.both).padStart(9)}`);
        const worst = rows.reduce((a, r) => (r.frame > a.frame ? r : a));
        longest.push(worst.frame);
        console.log(`  longest: ${ms(worst.frame)} (${worst.label}), with its snapshot ${ms(Math.max(...rows.map((r) => r.both)))}`);
    }
    const over = longest.filter((v) => v > 8).length;
    console.log(`longest frame of each run: ${longest.map(ms).join(', ')}; ${over} of ${runs} runs had a frame over 8 ms (goal: none)`);
} finally {
    await game.close();
}
