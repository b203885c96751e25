// Offline play and updates, the page's side (the service worker is sw.js, with Workbox).
// The worker is registered once the page has loaded. When a new version of the game has
// been downloaded and waits, a small notice on the main menu says so (elsewhere it would
// stand over the screen's own buttons); the new version is taken when the player taps the
// notice, or at the next move to the main menu, and so never during a level. Taking it
// reloads the page, which starts the new version at the boot screen; the progress is kept
// in the save store. A page left open looks for a new version at screen changes.
// The state: 'unavailable' (no service worker here), 'installing', 'ready' (the game plays
// offline), 'update-ready' (a new version waits), 'updating'.
import { button } from './dom.js';

// The screen on which the notice shows and at which the update is taken by itself.
const inLevel = (scene) => scene === 'GamePlay';
const home = 'MENU';
const lookEveryMs = 60000;

/** @param {{ container: HTMLElement, texts: any, warn: (line: string) => void, onChange?: (state: string) => void, reload?: () => void }} options */
export function createOffline({ container, texts, warn, onChange = () => {}, reload = () => location.reload() }) {
    let state = 'unavailable';
    let scene = null;
    const set = (next) => {
        state = next;
        notice.hidden = !(state === 'update-ready' && scene === home);
        onChange(state);
    };
    const notice = button('update-notice', texts.updateReady, () => take());
    notice.hidden = true;
    container.append(notice);

    /** @type {ServiceWorkerRegistration | null} */
    let registration = null;
    // A page left open looks for a new version at a screen change, at most once a minute
    // (the browser itself looks only when the page is opened).
    let lookedAt = -Infinity;
    const look = () => {
        if (!registration || performance.now() - lookedAt < lookEveryMs) return;
        lookedAt = performance.now();
        registration.update().catch(() => {});
    };
    let takenElsewhere = false; // another tab of the game took the new version
    let asked = false;
    let reloading = false;
    const reloadOnce = () => {
        if (!reloading) reload();
        reloading = true;
    };
    function take() {
        if (state !== 'update-ready') return;
        set('updating');
        if (takenElsewhere || !registration?.waiting) return reloadOnce();
        // The new version takes the page over, and the page starts again on it (once it is
        // active, whichever the browser says first).
        asked = true;
        const next = registration.waiting;
        next.addEventListener('statechange', () => next.state === 'activated' && reloadOnce());
        next.postMessage({ type: 'SKIP_WAITING' });
    }

    // A version that has been downloaded and waits for the page (not the first one, which
    // takes the page at once).
    const watch = (/** @type {ServiceWorker | null} */ worker) => {
        if (!worker) return;
        const check = () => {
            if (worker.state === 'installed' && registration?.waiting === worker && navigator.serviceWorker.controller && state !== 'updating') set('update-ready');
        };
        worker.addEventListener('statechange', check);
        check();
    };

    if ('serviceWorker' in navigator && window.isSecureContext) {
        const sw = navigator.serviceWorker;
        const returning = Boolean(sw.controller);
        set('installing');
        sw.addEventListener('controllerchange', () => {
            if (asked) return reloadOnce();
            if (!returning || state === 'updating') return;
            takenElsewhere = true;
            set('update-ready');
        });
        sw.ready.then(() => {
            if (state === 'installing') set('ready');
        });
        const register = () =>
            sw.register('sw.js').then(
                (found) => {
                    // Some browsers (and test harnesses) that keep workers out answer nothing.
                    if (!found) return set('unavailable');
                    registration = found;
                    watch(found.waiting);
                    watch(found.installing);
                    found.addEventListener('updatefound', () => watch(found.installing));
                    // A returning player's browser may put off its own look for a new version.
                    if (returning) look();
                },
                (err) => {
                    warn(`offline play unavailable: ${err.message}`);
                    set('unavailable');
                },
            );
        if (document.readyState === 'complete') register();
        else window.addEventListener('load', register, { once: true });
    }

    return {
        state: () => state,
        // The game's screen now: the notice shows outside levels, and a move to the main menu
        // takes a waiting version.
        screen(next) {
            if (next === scene) return;
            const before = scene;
            scene = next;
            // Not on the way from the boot screen: the player has only just come.
            if (state === 'update-ready' && next === home && before !== null && before !== 'boot') return take();
            if (before !== null && before !== 'boot' && !inLevel(next)) look();
            set(state);
        },
    };
}
