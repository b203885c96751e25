// globalThis.rescueHost: what the module asks of the page (save store, channel package and
// ad stand-ins, links, quitting, keeping the display on). The answers that come later
// (rewarded videos, channel settings) go back through the module's answer functions.
import { createStore, pageStorage } from './store.js';
import { webLink } from './links.js';
import { showEndScreen, showPrivacy } from './screens.js';

export function createHost({ bridge, ads, toasts, texts, channel, overlays, onQuit, onPlacement = /** @type {(name: string, ad: boolean) => void} */ (() => {}), onChannelAnswer = () => {}, warn = console.warn }) {
    const store = createStore(pageStorage(), warn, () => toasts.show(texts.progressNotKept));
    let settings = null;
    channel.then((s) => (settings = s));
    let wakeLock = null;
    let wantAwake = false;

    async function requestWakeLock() {
        if (!wantAwake || !navigator.wakeLock || document.visibilityState !== 'visible') return;
        try {
            wakeLock = await navigator.wakeLock.request('screen');
            wakeLock.addEventListener('release', () => (wakeLock = null));
        } catch (err) {
            // Refused (battery saver, no user gesture yet): the display may dim, the game goes on.
            warn(`keep awake: ${err.message}`);
        }
    }
    // A wake lock ends when the page is hidden; take it again when the page returns.
    document.addEventListener('visibilitychange', () => {
        if (!wakeLock) requestWakeLock();
    });

    function quit() {
        onQuit();
        showEndScreen(texts);
    }

    return {
        storeRead: (key) => store.read(String(key)),
        storeWrite: (key, value) => store.write(String(key), value),
        placement(name) {
            name = String(name);
            // Placements that are actions of the channel package rather than ad moments.
            if (name === 'Quit') quit();
            else if (name === 'Privacy') showPrivacy(overlays, texts);
            else if (name === 'MoreGames') toasts.show(texts.moreGames);
            else if (name === 'Logout') toasts.show(texts.loggedOut);
            else return onPlacement(name, ads.placement(name));
            onPlacement(name, false);
        },
        alert: (text) => toasts.show(String(text)),
        rewardedVideo(id, tag) {
            ads.rewarded(tag).then((granted) => bridge.rewardedAnswer(id, granted ? 1 : 0));
        },
        channelInfo(id) {
            // Settings already read are answered at once, so the answer reaches the game in the
            // frame that asked: channel-driven buttons never show for a frame and vanish.
            const answer = (s) => {
                bridge.channelAnswer(id, JSON.stringify(s.info));
                onChannelAnswer();
            };
            if (settings) answer(settings);
            else channel.then(answer);
        },
        iconAd: (layout) => ads.iconAd(layout),
        openUrl(url) {
            const link = webLink(url);
            if (!link) return warn(`open URL: "${url}" is not an http or https link; not opened`);
            window.open(link, '_blank', 'noopener,noreferrer');
        },
        quit,
        keepAwake() {
            wantAwake = true;
            requestWakeLock();
        },
    };
}
