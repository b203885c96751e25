// Replays on the page: the win and fail panels offer to watch the level again (the page's
// own button beside the panel's, so the panel's buttons stay as they are), played from the
// level's start with the normal cameras at 1x or 2x and left at any moment; the pause panel
// offers "Report a problem", which saves the level's replay so far and the log as one file.
// A replay plays in a module of its own beside the game's: the game's run stays where it
// is, untouched, and goes on when the player leaves the replay.
// The ghost: the best winning run of each level (most time left) is kept in this browser
// beside the save store, under keys of its own ("rescue-ghost.<level>", never the game's
// "rescue.<key>"); on the next try of that level it plays along in that module, drawn as a
// translucent robot and ambulance, and when the player delivers, the page shows under the
// countdown how far ahead of it or behind it the player is. It can be switched off from the
// pause panel.
import { loadModule } from './bridge.js';
import { roles, hints } from './roles.js';
import { pageStorage } from './store.js';

// The level's end panels (won or lost) and its pause panel.
const endPanel = (u) => u.role === roles.dialogue && (u.hint === hints.won || u.hint === hints.lost);
const pausePanel = (u) => u.role === roles.dialogue && u.hint === hints.paused;
const wonPanel = (u) => u.role === roles.dialogue && u.hint === hints.won;

const ghostKey = (level) => `rescue-ghost.${level}`;
const ghostOffKey = 'rescue-ghost-off';
// The ghost in the view: the run's robot and ambulance models, see-through and without
// shadow, under ids far above any the game gives (pale if a model is missing).
const ghostIdBase = 1e9;
const ghostLook = { color: [0.72, 0.88, 1], opacity: 0.45, shadows: false };
const ghostModel = (m) => typeof m.model === 'string' && /^(robot|ambulance)\./.test(m.model);
const secondsLeft = (outcome) => {
    const m = /^won, time left (\d+):(\d\d)/.exec(outcome ?? '');
    return m ? Number(m[1]) * 60 + Number(m[2]) : null;
};
// The ghost's pose between its last two fixed steps, by its own share of a step (the game's
// share is the game's): positions along the line, rotations by a normalised blend.
const between = (a, b, f) => a.map((v, i) => v + (b[i] - v) * f);
function blended(m, fraction) {
    const prev = m.previous;
    if (!prev || !(fraction < 1) || !m.position || !m.rotation) return { position: m.position, rotation: m.rotation };
    const f = Math.max(0, fraction || 0);
    const dot = prev.rotation.reduce((sum, v, i) => sum + v * m.rotation[i], 0);
    const q = between(prev.rotation, dot < 0 ? m.rotation.map((v) => -v) : m.rotation, f);
    const n = Math.hypot(...q) || 1;
    return { position: between(prev.position, m.position, f), rotation: q.map((v) => v / n) };
}
const clockText = (s) => `${Math.floor(s / 60)}:${String(s % 60).padStart(2, '0')}`;

/**
 * @param {{ bridge: any, texts: any, container: HTMLElement, onSnapshotText: (text: string, whole: boolean) => void,
 *           log: () => string[], warn: (line: string) => void, debug: any, storage?: Storage | null }} options
 */
export function createReplays({ bridge, texts, container, onSnapshotText, log, warn, debug, storage = pageStorage() }) {
    const bar = document.createElement('div');
    bar.className = 'replay-bar';
    const button = (cls, text, onClick) => {
        const b = document.createElement('button');
        b.type = 'button';
        b.className = `replay-button ${cls}`;
        b.textContent = text;
        b.hidden = true;
        b.addEventListener('click', onClick);
        bar.append(b);
        return b;
    };
    const watchButton = button('replay-watch', texts.watchAgain, () => watch());
    const reportButton = button('replay-report', texts.reportProblem, () => report());
    const speedButton = button('replay-speed', texts.replaySpeed(2), () => setSpeed(speed === 1 ? 2 : 1));
    const leaveButton = button('replay-leave', texts.leaveReplay, () => leave());
    const ghostButton = button('replay-ghost', '', () => {
        ghostOn = !ghostOn;
        try {
            if (ghostOn) storage?.removeItem(ghostOffKey);
            else storage?.setItem(ghostOffKey, '1');
        } catch {
            // A browser that keeps nothing: the switch holds for this visit.
        }
        if (!ghostOn) stopGhost();
        note();
    });
    const ghostDiff = document.createElement('div');
    ghostDiff.className = 'ghost-diff';
    ghostDiff.hidden = true;
    container.append(ghostDiff);
    const ended = document.createElement('div');
    ended.className = 'replay-ended';
    ended.textContent = texts.replayEnded;
    ended.hidden = true;
    bar.append(ended);
    container.append(bar);

    /** @type {Promise<any> | null} */
    let watcherLoad = null;
    let watcher = null;
    let watching = false;
    let atEnd = false;
    let speed = 1;
    let lastReplay = '';
    let ghostOn = (() => {
        try {
            return storage?.getItem(ghostOffKey) !== '1';
        } catch {
            return true;
        }
    })();
    // The ghost now: the level it belongs to, whether it plays, its shapes as drawn, the
    // ids the view holds of them, and the time it had left at its delivery.
    const ghost = { level: '', playing: false, meshes: [], held: new Set(), secondsLeft: null, ended: false };
    let endSeen = false;
    debug.watch = { watching: false, ended: false, speed: 1, frames: 0 };
    debug.ghost = { level: '', playing: false, shown: 0, on: ghostOn, difference: null };
    debug.lastReplay = () => lastReplay;

    const show = (b, on) => {
        if (b.hidden === on) b.hidden = !on;
    };
    const note = () => {
        debug.watch = { ...debug.watch, watching, ended: atEnd, speed };
        show(speedButton, watching);
        show(leaveButton, watching);
        ended.hidden = !(watching && atEnd);
        bar.classList.toggle('replay-watching', watching);
        speedButton.textContent = texts.replaySpeed(speed === 1 ? 2 : 1);
        ghostButton.textContent = ghostOn ? texts.ghostOn : texts.ghostOff;
        debug.ghost = { ...debug.ghost, level: ghost.level, playing: ghost.playing, shown: ghost.meshes.length, on: ghostOn };
    };
    const setSpeed = (s) => {
        speed = s;
        note();
    };

    const loadWatcher = async () => {
        watcherLoad ??= loadModule({
            print: () => {},
            printErr: (l) => warn(`replay: ${l}`),
            // The view shows the replay only while it is watched; the ghost's shapes go in
            // the game's own snapshots instead.
            onSnapshotText: (text, whole) => watching && onSnapshotText(text, whole),
        });
        return watcherLoad.catch((err) => {
            warn(`replay: ${err.message}`);
            return null;
        });
    };

    const storedGhost = (level) => {
        try {
            const g = JSON.parse(storage?.getItem(ghostKey(level)) ?? 'null');
            return g && typeof g.replay === 'string' && Number.isFinite(g.secondsLeft) ? g : null;
        } catch {
            return null;
        }
    };

    async function startGhost(level) {
        const stored = storedGhost(level);
        if (!ghostOn || !stored) return;
        const w = await loadWatcher();
        if (!w || watching || ghost.level !== level) return;
        watcher = w;
        if (w.watchStart(stored.replay) !== 0) return warn(`ghost: ${w.logSince(0).join(' ')}`);
        w.fresh = false;
        ghost.playing = true;
        ghost.ended = false;
        ghost.secondsLeft = stored.secondsLeft;
        note();
    }

    function stopGhost() {
        if (ghost.playing && !watching) watcher?.watchStop();
        ghost.playing = false;
        ghost.meshes = [];
        note();
    }

    // The level's end: its replay kept as the level's ghost when it won with more time left
    // than the ghost had, and the difference to the ghost shown.
    function levelEnded() {
        lastReplay = bridge.replayTake() || lastReplay;
        const state = bridge.replayState();
        const left = secondsLeft(state.lastOutcome);
        if (left === null || !state.lastLevel) return;
        const before = storedGhost(state.lastLevel);
        if (before && ghost.secondsLeft !== null) {
            const d = left - before.secondsLeft;
            ghostDiff.textContent = d >= 0 ? texts.ghostAhead(clockText(d)) : texts.ghostBehind(clockText(-d));
            ghostDiff.hidden = false;
            debug.ghost.difference = d;
        }
        if (!before || left > before.secondsLeft) {
            try {
                storage?.setItem(ghostKey(state.lastLevel), JSON.stringify({ secondsLeft: left, replay: lastReplay }));
            } catch (err) {
                warn(`ghost not kept: ${err.message}`);
            }
        }
    }

    async function watch() {
        if (watching) return;
        // The level's recording ends here, at its end panel.
        lastReplay = bridge.replayTake() || lastReplay;
        if (!lastReplay) return warn('no replay of this level to watch');
        stopGhost();
        watcher = await loadWatcher();
        if (!watcher) return;
        if (watcher.watchStart(lastReplay) !== 0) return warn(`replay: ${watcher.logSince(0).join(' ')}`);
        watcher.fresh = false;
        watching = true;
        atEnd = false;
        debug.watch.frames = 0;
        show(watchButton, false);
        note();
    }

    function leave() {
        if (!watching) return;
        watcher.watchStop();
        watching = false;
        atEnd = false;
        note();
        // The game's own view again, whole: the view held the replay's.
        bridge.fullSnapshot();
    }

    function report() {
        const replay = bridge.replaySofar();
        const file = { kind: 'rescue problem report', saved: new Date().toISOString(), replay, log: log() };
        const blob = new Blob([JSON.stringify(file)], { type: 'application/json' });
        const a = document.createElement('a');
        a.href = URL.createObjectURL(blob);
        a.download = `rescue-report-${Date.now()}.json`;
        a.rel = 'noopener';
        document.body.append(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(a.href), 10000);
        debug.lastReport = file;
    }

    return {
        watching: () => watching,
        // One frame of the replay being watched, or of the ghost beside the game's frame:
        // `dt` seconds of real time.
        frame(dt) {
            if (ghost.playing && !watching) {
                if (!ghost.ended && watcher.watchFrame(dt) === 0) ghost.ended = true;
                const snap = watcher.snapshot();
                ghost.meshes = (snap.meshes ?? []).filter(ghostModel).map((m) => ({ ...m, ...blended(m, snap.stepFraction ?? 1) }));
                debug.ghost.shown = ghost.meshes.length;
                return;
            }
            if (!watching || atEnd) return;
            if (watcher.watchFrame(dt * speed) === 0) {
                atEnd = true;
                note();
            }
            debug.watch.frames += 1;
        },
        // The replay's view, first whole: the view held the game's.
        snapshot: () => (watcher.fresh ? watcher.snapshot() : ((watcher.fresh = true), watcher.fullSnapshot())),
        // The game's snapshot: which of the page's buttons the panels shown call for, and
        // the ghost of the level being played.
        update(snapshot) {
            if (watching) return;
            const ui = Array.isArray(snapshot.ui) ? snapshot.ui : [];
            const inLevel = snapshot.scene === 'GamePlay';
            const ended = inLevel && ui.some(endPanel);
            if (ended && !endSeen) levelEnded();
            endSeen = ended;
            show(watchButton, ended);
            show(reportButton, inLevel && ui.some(pausePanel));
            show(ghostButton, inLevel && ui.some(pausePanel));
            if (!ui.some(wonPanel)) ghostDiff.hidden = true;
            const level = inLevel ? bridge.replayState().level : '';
            if (level !== ghost.level) {
                stopGhost();
                ghost.level = level;
                ghost.secondsLeft = null;
                if (level) startGhost(level);
            }
        },
        // The game's snapshot text for the view, with the ghost in it: whole
        // entries each frame (a few), and the ids gone that it no longer shows.
        withGhost(text, whole) {
            if (ghost.meshes.length === 0 && ghost.held.size === 0) return text;
            const snap = JSON.parse(text);
            const ids = new Set();
            const entries = ghost.meshes.map((m) => {
                const id = ghostIdBase + m.id;
                ids.add(id);
                // (Fields it lacks are left out of the text.)
                return { id, shape: m.shape, model: m.model, size: m.size, ...ghostLook, position: m.position, rotation: m.rotation, scale: m.scale, anim: m.anim, speed: m.speed };
            });
            snap.meshes = (Array.isArray(snap.meshes) ? snap.meshes : []).concat(entries);
            const gone = whole ? [] : [...ghost.held].filter((id) => !ids.has(id));
            if (gone.length > 0) snap.gone = (Array.isArray(snap.gone) ? snap.gone : []).concat(gone);
            if (Array.isArray(snap.order)) snap.order = snap.order.concat([...ids]);
            ghost.held = ids;
            return JSON.stringify(snap);
        },
    };
}
