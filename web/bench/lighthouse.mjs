// Lighthouse on the page as a player's phone gets it: the built site from web/server.mjs on
// 127.0.0.1, Lighthouse's mobile emulation (a mid-range phone on a slow 4G line), in
// Debian's Chromium. The line is simulated from a fast load by default (Lighthouse's own
// default), or applied to the browser while it loads with `--throttling devtools` (slower
// to run, nearer to what a phone meets). Prints the scores and the figures the page is held
// to, the median of the runs, and exits 1 when a goal is missed:
//   performance at least 95, total blocking time at most 150 ms, layout shift 0,
//   accessibility and best practices 100.
// Besides Lighthouse's figures each run prints when the main menu showed and took taps (the
// page's own note of it, `rescue-menu` in the user timings).
//
//   node web/bench/lighthouse.mjs [--runs N] [--throttling simulate|devtools] [--json FILE]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import { startServer } from '../server.mjs';
import { buildPage } from '../build.mjs';
import { chromiumPath, moduleDir } from '../tests/support.mjs';

const { values } = parseArgs({ options: { runs: { type: 'string', default: '5' }, throttling: { type: 'string', default: 'simulate' }, json: { type: 'string' } } });
const runs = Number(values.runs);
if (!Number.isInteger(runs) || runs < 1) {
    console.error('lighthouse: --runs needs a whole number, 1 or more');
    process.exit(2);
}
if (!['simulate', 'devtools'].includes(values.throttling)) {
    console.error(`lighthouse: --throttling is simulate or devtools, not "${values.throttling}"`);
    process.exit(2);
}

const goals = [
    ['performance', (r) => r.scores.performance, (v) => v >= 95, 'at least 95'],
    ['accessibility', (r) => r.scores.accessibility, (v) => v >= 100, '100'],
    ['best practices', (r) => r.scores['best-practices'], (v) => v >= 100, '100'],
    ['total blocking time', (r) => r.tbt, (v) => v <= 150, 'at most 150 ms'],
    ['cumulative layout shift', (r) => r.cls, (v) => v === 0, '0'],
];

const outDir = fs.mkdtempSync(path.join(os.tmpdir(), 'rescue-lighthouse-'));
const site = await buildPage({ outDir: path.join(outDir, 'site'), moduleDir });
const { server, url } = await startServer({ port: 0, root: site.outDir });
const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-background-networking', '--disable-component-update'];
if (process.getuid?.() === 0) flags.push('--no-sandbox');
fs.mkdirSync(path.join(outDir, 'profile'));
const chrome = await chromeLauncher.launch({ chromePath: chromiumPath(), chromeFlags: flags, userDataDir: path.join(outDir, 'profile') });

const results = [];
try {
    for (let i = 0; i < runs; ++i) {
        const { lhr } = await lighthouse(url, {
            port: chrome.port,
            output: 'json',
            logLevel: 'error',
            onlyCategories: ['performance', 'accessibility', 'best-practices'],
            formFactor: 'mobile',
            throttlingMethod: values.throttling,
            // A first visit every run.
            disableStorageReset: false,
        });
        const audit = (id) => lhr.audits[id]?.numericValue ?? NaN;
        if (lhr.runtimeError) console.log(`  Lighthouse could not measure: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
        for (const w of lhr.runWarnings ?? []) console.log(`  Lighthouse warns: ${w}`);
        const errors = Object.values(lhr.audits).filter((a) => a.errorMessage).map((a) => `${a.id}: ${a.errorMessage}`);
        if (errors.length) console.log(`  audits that failed: ${[...new Set(errors)].slice(0, 5).join('; ')}`);
        // A run in which Lighthouse measured nothing (its trace broke off) stands for nothing.
        if (typeof lhr.categories.performance?.score !== 'number') {
            console.log(`run ${i + 1}: Lighthouse gave no performance score; left out of the medians`);
            continue;
        }
        const r = {
            scores: Object.fromEntries(Object.entries(lhr.categories).map(([k, c]) => [k, Math.round(c.score * 100)])),
            fcp: audit('first-contentful-paint'),
            lcp: audit('largest-contentful-paint'),
            tbt: audit('total-blocking-time'),
            cls: audit('cumulative-layout-shift'),
            tti: audit('interactive'),
            bytes: audit('total-byte-weight'),
            requests: lhr.audits['network-requests']?.details?.items?.length ?? NaN,
            failed: Object.values(lhr.audits)
                .filter((a) => a.score !== null && a.score < 1 && ['binary', 'numeric'].includes(a.scoreDisplayMode) && a.details?.type !== 'opportunity')
                .map((a) => a.id),
        };
        r.network = (lhr.audits['network-requests']?.details?.items ?? []).map(
            (q) => `${String(q.url).replace(/^https?:\/\/[^/]+\//, '/')} ${Math.round(q.networkRequestTime ?? q.startTime)}-${Math.round(q.networkEndTime ?? q.endTime)} ms ${Math.round((q.transferSize ?? 0) / 1024)} KiB ${q.priority ?? ''}`,
        );
        r.longTasks = (lhr.audits['long-tasks']?.details?.items ?? []).map((t) => `${Math.round(t.duration)} ms at ${Math.round(t.startTime)} (${String(t.url).split('/').pop()})`);
        r.bootup = (lhr.audits['bootup-time']?.details?.items ?? []).map((t) => `${String(t.url).split('/').pop()} ${Math.round(t.total)} ms (script ${Math.round(t.scripting)}, parse ${Math.round(t.scriptParseCompile)})`);
        r.work = (lhr.audits['mainthread-work-breakdown']?.details?.items ?? []).map((t) => `${t.groupLabel} ${Math.round(t.duration)} ms`);
        // The page's own marks: the first frame of the game, and the main menu shown.
        const marks = lhr.audits['user-timings']?.details?.items ?? [];
        const mark = (name) => marks.find((m) => m.name === name)?.startTime ?? NaN;
        r.firstFrame = mark('rescue-first-frame');
        r.menu = mark('rescue-menu');
        r.lcpElement = lhr.audits['largest-contentful-paint-element']?.details?.items?.[0]?.items?.[0]?.node?.snippet ?? '';
        results.push(r);
        console.log(
            `run ${i + 1}: performance ${r.scores.performance}, accessibility ${r.scores.accessibility}, best practices ${r.scores['best-practices']}; ` +
                `FCP ${Math.round(r.fcp)} ms, LCP ${Math.round(r.lcp)} ms, TBT ${Math.round(r.tbt)} ms, CLS ${r.cls.toFixed(3)}, ` +
                `${(r.bytes / 1024).toFixed(0)} KiB in ${r.requests} requests; game's first frame ${Math.round(r.firstFrame)} ms, menu ${Math.round(r.menu)} ms`,
        );
        if (r.failed.length) console.log(`  audits short of full marks: ${r.failed.join(', ')}`);
        if (r.longTasks.length) console.log(`  long tasks: ${r.longTasks.join('; ')}`);
        if (r.lcpElement) console.log(`  largest paint: ${r.lcpElement}`);
        if (process.env.RESCUE_LIGHTHOUSE_DETAIL) console.log(`  main thread: ${r.work.join('; ')}\n  scripts: ${r.bootup.join('; ')}\n  requests:\n    ${r.network.join('\n    ')}`);
    }
} finally {
    await chrome.kill();
    server.close();
}

// Each figure's median over the runs stands for the page.
const medianOf = (list) => {
    const sorted = list.filter((v) => !Number.isNaN(v)).sort((a, b) => a - b);
    return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};
let missed = 0;
console.log(`\nmedian of ${results.length} runs (${values.throttling} throttling):`);
for (const [name, value, ok, goal] of goals) {
    const v = medianOf(results.map(value));
    const met = ok(v);
    if (!met) missed += 1;
    console.log(`  ${name.padEnd(24)} ${String(Math.round(v * 1000) / 1000).padStart(8)}   goal ${goal.padEnd(14)} ${met ? 'met' : 'NOT MET'}`);
}
for (const [name, value] of [['first contentful paint', (r) => r.fcp], ['largest contentful paint', (r) => r.lcp], ["game's first frame", (r) => r.firstFrame], ['main menu shown', (r) => r.menu]])
    console.log(`  ${name.padEnd(24)} ${String(Math.round(medianOf(results.map(value)))).padStart(8)} ms`);
console.log(`  ${'bytes'.padEnd(24)} ${String(Math.round(medianOf(results.map((r) => r.bytes)) / 1024)).padStart(8)} KiB`);
if (values.json) fs.writeFileSync(values.json, JSON.stringify(results, null, 2) + '\n');
fs.rmSync(outDir, { recursive: true, force: true });
process.exit(missed ? 1 : 0);
