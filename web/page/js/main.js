// The page's start: language, host services, the module, then one frame of the game per
// animation frame with the real frame time, drawn from the snapshot the module gives.
import { loadModule, pressResults } from './bridge.js';
import { gameLanguage, browserLanguages } from './language.js';
import { pageTexts, sceneTextFor, coinText, buttonNameFor, refusalReason } from './texts.js';
import { loadChannelSettings } from './channel.js';
import { createAds } from './ads.js';
import { createToasts } from './toasts.js';
import { createHost } from './host.js';
import { createUi } from './ui.js';
import { createControls } from './controls.js';
import { showFailure } from './screens.js';
import { createAudio, startAudioSystem } from './audio.js';
import { createInstall } from './install.js';
import { createViewChanges } from './viewchanges.js';
import { noteStep, timed } from './timing.js';
import { startGraphics } from './gpustart.js';
import { createViewHost } from './viewhost.js';
import { createCoinCounter } from './coins.js';
import { createOffline } from './offline.js';
import { createReplays } from './replays.js';
import { createLevelLoading } from './levelloading.js';

const language = gameLanguage(browserLanguages());
const texts = pageTexts(language);
document.documentElement.lang = language === 'zh' ? 'zh-CN' : 'en';
// The start screen's words in the player's language (left alone when they are already: a
// text put anew would paint anew).
const setText = (e, text) => {
    if (e && e.textContent !== text) e.textContent = text;
};
document.title = texts.title;
setText(document.querySelector('#starting .screen-title'), texts.title);
setText(document.getElementById('starting-text'), texts.loading);
document.getElementById('ui').setAttribute('aria-label', texts.title);
// The menu's title picture of the player's language is fetched now, while the game starts
// (the other language's never is).
const title = /** @type {HTMLMetaElement | null} */ (document.querySelector(`meta[name="rescue-picture"][data-language="${language}"]`));
if (title) {
    const picture = new Image();
    picture.decoding = 'async';
    picture.src = title.content;
}

// Read-only view of the running game for tests and the benchmark: the last snapshot, the
// module's log and timings. Nothing here drives the game.
const debug = {
    language,
    snapshot: null,
    frames: 0,
    firstFrameAt: null,
    frameMs: [], // time of rescue_frame in the last frames, ms
    snapshotMs: [], // time of rescue_snapshot and reading its JSON, ms
    log: [],
    presses: [],
    placements: [], // { name, ad }: each placement, and whether an interstitial showed
    channelAnswers: 0, // channel settings answers handed to the game
    scenes: [], // { scene, at }: the frame time (ms since navigation) at which each scene first showed
    levelsShown: [], // { set, level, frame }: each level whose first picture was drawn whole, when
    problems: [],
};
globalThis.rescueDebug = debug;

const warn = (line) => {
    debug.problems.push(line);
    console.warn(line);
};

// Without any input, the view is made this long after the game's first frame.
const viewWithoutInputMs = 8000;

// Lets the browser run what waits (input, drawing) before the page goes on.
const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

async function start() {
    // The graphics and the sound start off the main thread from the first moment; the view
    // and the audio context wait for them.
    const graphics = startGraphics().then((ok) => {
        debug.graphicsStarted = { ok, at: performance.now() };
        return ok;
    });
    const audioSystem = startAudioSystem();
    // The rest in a task of its own: the page's scripts were just run, and on a slow phone
    // the two together are a long task.
    await nextTask();
    // Listening from the start: the browser may offer the install prompt at any time.
    const install = createInstall({ container: document.getElementById('overlays'), texts, onChange: (state) => (debug.install = state) });
    debug.install = install.state();
    // Offline play, and the notice of a new version (taken between screens, never in a level).
    const offline = createOffline({ container: document.getElementById('overlays'), texts, warn, onChange: (state) => (debug.offline = state) });
    debug.offline = offline.state();
    const channel = loadChannelSettings(new URL('channel.json', document.baseURI).href);
    const settings = await channel;
    for (const p of settings.problems) warn(p);

    const overlays = document.getElementById('overlays');
    const toasts = createToasts(document.getElementById('toasts'));
    const ads = createAds({ container: overlays, texts, settings: settings.ads });

    let running = true;
    /** @type {(value?: unknown) => void} */
    let startView = () => {};
    let bridge = null;
    // The module calls the host before it can hand back answers, so answers wait for it.
    const late = {
        rewardedAnswer: (id, granted) => bridge.rewardedAnswer(id, granted),
        channelAnswer: (id, json) => bridge.channelAnswer(id, json),
    };
    globalThis.rescueHost = createHost({
        bridge: late,
        ads,
        toasts,
        texts,
        channel,
        overlays,
        warn,
        onQuit: () => (running = false),
        onPlacement: (name, ad) => debug.placements.push({ name, ad }),
        onChannelAnswer: () => (debug.channelAnswers += 1),
    });

    // The screens before the player's first touch, click or key (boot, menu) have nothing
    // 3D. The view's code is loaded (and its models built) on idle time once the main menu
    // shows. Where the view runs in a worker of its own (viewhost.js), none of its work
    // is the main thread's: it is made and warmed up (every program compiled) as the boot
    // screen ends, and the first 3D screen finds it ready. On the main thread, making it (three.js's renderer
    // and its WebGL context) and the warm-up are long tasks: the view is made on the first
    // input, or a while after the first frame when none comes, so the page's start stays
    // light and the first 3D screen, a tap away, finds it made, and the warm-up starts with
    // the first input, done by the time the screen after the menu (a load away) draws in 3D.
    const inputKinds = ['pointerdown', 'keydown'];
    const firstInput = new Promise((resolve) => {
        const seen = () => {
            for (const kind of inputKinds) window.removeEventListener(kind, seen, true);
            resolve(undefined);
        };
        for (const kind of inputKinds) window.addEventListener(kind, seen, { capture: true, passive: true });
    });
    const viewHost = createViewHost({
        canvas: /** @type {HTMLCanvasElement} */ (document.getElementById('view')),
        graphics,
        warn,
        onStats: (stats) => (debug.viewWorker = stats),
    });
    let view = null;
    /** @type {ReturnType<typeof createReplays> | null} */
    let replays = null;
    Promise.race([firstInput, new Promise((resolve) => (startView = resolve))]).then(async () => {
        const ok = await viewHost.start().catch((/** @type {Error} */ err) => {
            warn(`3D view: ${err.message}`);
            return false;
        });
        debug.viewWhere = viewHost.where();
        if (!ok) return toasts.show(texts.noGraphics);
        view = viewHost;
        (viewHost.where() === 'worker' ? Promise.resolve() : firstInput).then(() =>
            viewHost.warmUp().then((/** @type {any} */ steps) => (debug.warmUpMs = steps), (/** @type {Error} */ err) => warn(`3D warm-up: ${err.message}`)),
        );
    });
    const loaded = await loadModule({
        print: (l) => debug.log.push(l),
        printErr: (l) => debug.log.push(l),
        // The ghost's shapes (replays.js) join the game's view.
        onSnapshotText: (text, whole) => viewHost.snapshotText(replays ? replays.withGhost(text, whole) : text, whole),
    }).catch((err) => err);
    if (loaded instanceof Error) return showFailure(texts, loaded.message);
    bridge = loaded;
    // The module's start and the game's are tasks of their own.
    await nextTask();

    const ui = createUi({
        root: document.getElementById('ui'),
        guiRoot: document.getElementById('gui'),
        onPress: (path) => press(path),
        onRefused: (path, item) => {
            debug.presses.push({ path, result: 'not interactable' });
            const reason = refusalReason(item, texts);
            if (reason) toasts.show(reason);
        },
        sceneText: sceneTextFor(language),
        coinText,
        buttonName: buttonNameFor(texts),
        pictureName: (sprite) => texts.pictures[sprite] ?? null,
    });
    // A level's loading screen, over everything until its first picture is drawn whole.
    const levelLoading = createLevelLoading({
        container: document.body,
        texts,
        sceneText: sceneTextFor(language),
        onShown: (shown) => debug.levelsShown.push({ ...shown, frame: debug.snapshot?.frame ?? null }),
    });
    debug.levelLoading = () => levelLoading.showing();
    function press(path) {
        // A replay's panels show what the player pressed then; nothing is pressed now.
        if (replays.watching()) return;
        const result = bridge.press(path);
        debug.presses.push({ path, result: pressResults[result] ?? String(result) });
        if (pressResults[result] === 'pressed') levelLoading.pressed(path, debug.snapshot);
    }
    const controls = createControls({
        bridge,
        stickZone: document.getElementById('stick'),
        view: document.getElementById('view'),
        withRole: (role) => ui.withRole(role),
        held: () => ui.held(),
        press,
    });

    replays = createReplays({
        bridge,
        texts,
        container: overlays,
        onSnapshotText: (text, whole) => viewHost.snapshotText(text, whole),
        log: () => debug.log.slice(-1000),
        warn,
        debug,
    });

    debug.view = () => view?.info() ?? null;
    debug.frameProfile = () => bridge.frameProfile();
    const coins = createCoinCounter();
    const audio = createAudio({ warn, ready: audioSystem });
    // An advertisement over the game plays on its own: the game's sound waits under it.
    const adShown = () => overlays.querySelector('.overlay-interstitial, .overlay-rewarded') !== null;
    new MutationObserver(() => audio.duck(adShown())).observe(overlays, { childList: true });
    debug.audio = () => audio.info();
    debug.stickMode = () => controls.mode();
    debug.stick = () => controls.stick();

    const setScreen = () => bridge.setScreen(window.innerWidth, window.innerHeight);
    window.addEventListener('resize', setScreen);
    setScreen();

    let logRead = 0;
    const readLog = () => {
        const lines = bridge.logSince(logRead);
        logRead += lines.length;
        for (const line of lines) {
            debug.log.push(line);
            if (/error|failed/i.test(line)) console.warn(`game: ${line}`);
        }
        if (debug.log.length > 2000) debug.log.splice(0, debug.log.length - 2000);
    };

    // The game's start is cut into steps, each a task of its own: on a phone the whole of it
    // at once would hold the page for a few hundred milliseconds.
    if ((await bridge.startInSteps(language, nextTask, (run) => timed('engine start', run))) !== 0) {
        readLog();
        return showFailure(texts, texts.contentUnreadable, debug.log);
    }
    document.getElementById('starting').remove();
    // The scene files are read ahead on idle time between frames, a file at a time, so that
    // no frame of the game parses one.
    const onIdle = globalThis.requestIdleCallback ?? ((f) => setTimeout(f, 16));
    const readAhead = () => {
        if (running && timed('scene files read ahead', () => bridge.prepareStep())) onIdle(readAhead, { timeout: 1000 });
    };
    onIdle(readAhead, { timeout: 1000 });

    let last = null;
    let afterMenuPrepared = false;
    let drewLast = false; // whether the animation frame before drew the view
    const reported = new Set();
    const viewChanges = createViewChanges();
    debug.viewDraws = 0;

    // A frame's steps (the engine's frame; its snapshot; the sound and the interface; the 3D
    // view) run in the animation frame's task while it is young. Once heavy steps (a scene's
    // first frame, a load's last slice, a new screen's snapshot) have held the page for
    // `apartAfterMs`, the next step runs in a task of its own right after (and so on), so
    // that no task holds the page for the sum of them; the screen then changes a frame
    // later, its interface and its 3D view together, as both are drawn at the next frame.
    const apartAfterMs = 12;
    /** @type {((taskStart: number) => void) | null} */
    let pendingStep = null;
    const stepChannel = new MessageChannel();
    const runPending = () => {
        const step = pendingStep;
        pendingStep = null;
        step?.(performance.now());
    };
    stepChannel.port1.onmessage = runPending;
    const next = (/** @type {number} */ taskStart, /** @type {(taskStart: number) => void} */ step) => {
        if (performance.now() - taskStart < apartAfterMs) return step(taskStart);
        pendingStep = step;
        stepChannel.port2.postMessage(null);
    };

    function frame(now) {
        if (!running) return;
        const taskStart = performance.now();
        // A frame's last steps run before the next frame starts, whatever came first.
        while (pendingStep) runPending();
        const intervalMs = last === null || !drewLast ? null : now - last;
        const dt = last === null ? 0 : (now - last) / 1000;
        last = now;
        drewLast = false;
        try {
            // The axes from what the last frame showed, then the frame itself.
            // While a replay is watched, the game's run waits where it is.
            if (!replays.watching()) controls.update();
            const t0 = performance.now();
            if (!replays.watching()) bridge.frame(dt);
            replays.frame(dt);
            const t1 = performance.now();
            debug.frameMs.push(t1 - t0);
            noteStep('engine frame', t0, t1);
        } catch (err) {
            readLog();
            return showFailure(texts, texts.stopped(err.message), debug.log);
        }
        requestAnimationFrame(frame);
        next(taskStart, (t) => readSnapshot(t, { intervalMs, dt }));
    }

    function readSnapshot(taskStart, times) {
        if (!running) return;
        let snapshot;
        try {
            const t1 = performance.now();
            snapshot = replays.watching() ? replays.snapshot() : bridge.snapshot();
            const t2 = performance.now();
            debug.snapshotMs.push(t2 - t1);
            noteStep('snapshot', t1, t2);
        } catch (err) {
            readLog();
            running = false;
            return showFailure(texts, texts.stopped(err.message), debug.log);
        }
        if (debug.frameMs.length > 600) {
            debug.frameMs.shift();
            debug.snapshotMs.shift();
        }
        debug.snapshot = snapshot;
        // Frame times: the game's clock counts the same ones.
        if (snapshot.scene !== debug.scenes.at(-1)?.scene) {
            debug.scenes.push({ scene: snapshot.scene, at: last });
            if (snapshot.scene === 'MENU' && !debug.scenes.slice(0, -1).some((s) => s.scene === 'MENU')) performance.mark('rescue-menu');
        }
        next(taskStart, (t) => show(t, snapshot, times));
    }

    // A drawing problem is reported once and the game goes on.
    const reportDrawing = (/** @type {Error} */ err, /** @type {any} */ snapshot) => {
        if (reported.has(err.message)) return;
        reported.add(err.message);
        warn(`drawing frame ${snapshot.frame}: ${err.message}`);
    };

    // Shows a frame's snapshot: its sound and interface, then (a step of its own) the 3D
    // view. `times`: the frame's game time step (s) and the time since the view last drew
    // (ms, null after a frame it skipped).
    function show(taskStart, snapshot, { intervalMs, dt }) {
        if (!running) return;
        try {
            audio.update(snapshot);
            replays.update(snapshot);
            timed('interface', () => ui.update(snapshot));
            install.offerHere(snapshot.scene === 'MENU' && !ui.held());
            offline.screen(snapshot.scene);
            coins.update(snapshot, dt);
            levelLoading.update(snapshot, view ? view.info() : null, debug.viewDraws);
        } catch (err) {
            reportDrawing(err, snapshot);
        }
        next(taskStart, () => {
            if (!running) return;
            try {
                if (view && viewChanges.needed(snapshot, window.innerWidth, window.innerHeight, view.needsFrame()) && view.render(snapshot, { intervalMs })) {
                    drewLast = true;
                    debug.viewDraws += 1;
                    // The scene whose world the canvas shows: its interface may let it through.
                    const drawn = snapshot.camera ? snapshot.scene : '';
                    if (document.body.dataset.drawn !== drawn) document.body.dataset.drawn = drawn;
                } else viewHost.idle();
            } catch (err) {
                reportDrawing(err, snapshot);
            }
        });
        debug.frames += 1;
        // Off the main thread the view is made once the boot screen is over (while the page
        // starts, the graphics process has its own start to make).
        if (debug.scenes.length > 1 && viewHost.where() === 'worker') startView();
        // What the screens after the menu need (the 3D view's code and models, the stick's
        // library) is fetched once the menu shows, on idle time: the boot screen and the
        // menu need none of it, and on a slow line it would hold up their own files.
        if (debug.scenes.length > 1 && !afterMenuPrepared) {
            afterMenuPrepared = true;
            const idle = globalThis.requestIdleCallback ?? ((f) => setTimeout(f, 50));
            idle(() => viewHost.prepare().catch(() => {}), { timeout: 1000 });
            controls.prepare();
        }
        if (debug.firstFrameAt === null) {
            debug.firstFrameAt = performance.now();
            performance.mark('rescue-first-frame');
            setTimeout(() => startView(), viewWithoutInputMs);
        }
        if (debug.frames % 30 === 1) readLog();
    }
    requestAnimationFrame(frame);
}

start().catch((err) => {
    console.error(err);
    showFailure(texts, err.message);
});
