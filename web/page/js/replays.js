// Replays on the page: the win and fail panels offer to watch the level again (the page's
// own button beside the panel's, so the panel's buttons stay as they are), played from the
// level's start with the normal cameras at 1x or 2x and left at any moment; the pause panel
// offers "Report a problem", which saves the level's replay so far and the log as one file.
// A replay plays in a module of its own beside the game's: the game's run stays where it
// is, untouched, and goes on when the player leaves the replay.
import { loadModule } from './bridge.js';
import { roles, hints } from './roles.js';

// The level's end panels (won or lost) and its pause panel.
const endPanel = (u) => u.role === roles.dialogue && (u.hint === hints.won || u.hint === hints.lost);
const pausePanel = (u) => u.role === roles.dialogue && u.hint === hints.paused;

/**
 * @param {{ bridge: any, texts: any, container: HTMLElement, onSnapshotText: (text: string, whole: boolean) => void,
 *           log: () => string[], warn: (line: string) => void, debug: any }} options
 */
export function createReplays({ bridge, texts, container, onSnapshotText, log, warn, debug }) {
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
    debug.watch = { watching: false, ended: false, speed: 1, frames: 0 };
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
    };
    const setSpeed = (s) => {
        speed = s;
        note();
    };

    async function watch() {
        if (watching) return;
        // The level's recording ends here, at its end panel.
        lastReplay = bridge.replayTake();
        if (!lastReplay) return warn('no replay of this level to watch');
        watcherLoad ??= loadModule({ print: () => {}, printErr: (l) => warn(`replay: ${l}`), onSnapshotText });
        watcher = await watcherLoad.catch((err) => {
            warn(`replay: ${err.message}`);
            return null;
        });
        if (!watcher) return;
        if (watcher.watchStart(lastReplay) !== 0) return warn(`replay: ${watcher.logSince(0).join(' ')}`);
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
        // One frame of the replay being watched, `dt` seconds of real time.
        frame(dt) {
            if (!watching || atEnd) return;
            if (watcher.watchFrame(dt * speed) === 0) {
                atEnd = true;
                note();
            }
            debug.watch.frames += 1;
        },
        // The replay's view, first whole: the view held the game's.
        snapshot: () => (watcher.fresh ? watcher.snapshot() : ((watcher.fresh = true), watcher.fullSnapshot())),
        // The game's snapshot: which of the page's buttons the panels shown call for.
        update(snapshot) {
            if (watching) return;
            if (watcher) watcher.fresh = false;
            const ui = Array.isArray(snapshot.ui) ? snapshot.ui : [];
            const inLevel = snapshot.scene === 'GamePlay';
            show(watchButton, inLevel && ui.some(endPanel));
            show(reportButton, inLevel && ui.some(pausePanel));
        },
    };
}
