// Offline play and updates, the page's side (the service worker is sw.js, with Workbox).
// The worker is registered once the page has loaded. When a new version of the game has
// been downloaded and waits, a small notice says so; the new version is taken when the
// player taps the notice, or at the next move to the main menu, and never during a level
// (the notice is not shown there). Taking it reloads the page, which starts the new version
// at the boot screen; the progress is kept in the save store.
// The state: 'unavailable' (no service worker here), 'installing', 'ready' (the game plays
// offline), 'update-ready' (a new version waits), 'updating'.
import { button } from './dom.js';

// Screens on which the notice may show, and the screen at which the update is taken by itself.
const inLevel = (scene) => scene === 'GamePlay';
const home = 'MENU';

/** @param {{ container: HTMLElement, texts: any, warn: (line: string) => void, onChange?: (state: string) => void, reload?: () => void }} options */
export function createOffline({ container, texts, warn, onChange = () => {}, reload = () => location.reload() }) {
    let state = 'unavailable';
    let scene = null;
    const set = (next) => {
        state = next;
        notice.hidden = !(state === 'update-ready' && scene !== null && !inLevel(scene));
        onChange(state);
    };
    const notice = button('update-notice', texts.updateReady, () => take());
    notice.hidden = true;
    container.append(notice);

    /** @type {ServiceWorkerRegistration | null} */
    let registration = null;
    let takenElsewhere = false; // another tab of the game took the new version
    let asked = false;
    function take() {
        if (state !== 'update-ready') return;
        set('updating');
        if (takenElsewhere || !registration?.waiting) return reload();
        // The new version takes the page over, and the page starts again on it.
        asked = true;
        registration.waiting.postMessage({ type: 'SKIP_WAITING' });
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
            if (asked) return reload();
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
                    if (returning) found.update().catch(() => {});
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
            set(state);
        },
    };
}
