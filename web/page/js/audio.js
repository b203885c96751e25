// The game's sound in the browser: the snapshot's "audio" changes (docs/WEB_BRIDGE.md) played
// through howler.js, which wraps the Web Audio API (one audio context, decoding, rates,
// looping without gaps) and falls back to HTML5 audio where Web Audio is missing.
//
// The browser's rules: a page may make sound only after the player has touched or clicked
// it, so the audio context is resumed on the first touch, click or key; when the page is
// hidden (another tab, the phone's home screen) the context is suspended, and resumed when
// the page shows again. The listener volume, 0 when the sound setting mutes the game, is the
// master volume of everything at once.
import { Howl, Howler } from 'howler';

// A sound of a spatial source fades with the square of its distance's share of its range.
export function distanceGain(at, listener, range) {
    if (!at || !listener || !(range > 0)) return 1;
    const d = Math.hypot(at[0] - listener[0], at[1] - listener[1], at[2] - listener[2]);
    const near = Math.max(0, 1 - d / range);
    return near * near;
}

const unlockEvents = ['touchend', 'pointerup', 'click', 'keydown'];
const idle = (/** @type {() => void} */ f) => (globalThis.requestIdleCallback ? requestIdleCallback(f, { timeout: 1000 }) : setTimeout(f, 20));

// The browser's first audio context is slow to make: the main thread waits while the
// browser starts its audio output (a tenth of a second on a slow machine). Asking the
// browser for its media devices, which it answers off the main thread, starts the same
// work; the audio context made after the answer comes quickly. Resolves (never rejects)
// when the answer came, at once where the page cannot ask, or after `timeoutMs`.
export function startAudioSystem({ devices = globalThis.navigator?.mediaDevices, timeoutMs = 3000 } = {}) {
    if (typeof devices?.enumerateDevices !== 'function') return Promise.resolve();
    return /** @type {Promise<void>} */ (
        new Promise((resolve) => {
            const timer = setTimeout(resolve, timeoutMs);
            const done = () => {
                clearTimeout(timer);
                resolve();
            };
            devices.enumerateDevices().then(done, done);
        })
    );
}

// `ready`: the audio context is made only once it resolves (see startAudioSystem); the
// sound changes of the frames before it wait in order, unheard anyway, as the page may
// sound only after the first touch.
export function createAudio({ base = 'audio/', warn = /** @type {(message: string) => void} */ (() => {}), doc = document, ready = Promise.resolve() } = {}) {
    Howler.autoSuspend = false; // this module decides when the context sleeps
    let started = false;
    /** @type {any[]} */
    const waiting = []; // the frames' sound changes before the context is made
    ready.then(() => {
        Howler.volume(1); // creates the audio context, suspended until the first touch
        started = true;
        for (const snapshot of waiting.splice(0)) apply(snapshot);
        Howler.volume(ducked ? 0 : listener);
        if (unlocked) resume();
    });
    const howls = new Map(); // clip -> Howl, made on the first play of the clip
    const sources = new Map(); // source id -> { clip, howl, sound, volume, pitch, loop, at, range }
    const heard = new Set(); // the clips that have started playing
    const failed = new Set();
    let listener = 1;
    let ducked = false; // an advertisement is up: the game is silent under it
    let listenerAt = null;
    let unlocked = false;

    const ctx = () => Howler.ctx;
    // The clips are Opus in Ogg; a browser that cannot play them keeps the game silent and
    // says so once.
    const playable = Howler.codecs('opus');
    if (!playable) warn('sound: this browser cannot play Opus audio; the game stays silent');

    function resume() {
        const c = ctx();
        if (c && c.state !== 'running' && c.state !== 'closed' && doc.visibilityState !== 'hidden') {
            c.resume().catch((err) => warn(`sound: ${err.message}`));
        }
    }

    function unlock() {
        unlocked = true;
        for (const e of unlockEvents) doc.removeEventListener(e, unlock, true);
        resume();
        preloadEffects();
    }
    for (const e of unlockEvents) doc.addEventListener(e, unlock, true);

    doc.addEventListener('visibilitychange', () => {
        const c = ctx();
        if (!c) return;
        if (doc.visibilityState === 'hidden') c.suspend().catch(() => {});
        else if (unlocked) resume();
    });

    function howlOf(clip, loop) {
        let howl = howls.get(clip);
        if (!howl) {
            // Music is fetched and decoded when first played, not with the page.
            howl = new Howl({
                src: [`${base}${clip}.ogg`],
                format: ['opus'], // Opus in Ogg: howler checks the browser plays that codec
                loop,
                preload: true,
                onloaderror: (_, err) => {
                    if (!failed.has(clip)) warn(`sound "${clip}" could not be loaded: ${err}`);
                    failed.add(clip);
                },
            });
            howls.set(clip, howl);
        }
        return howl;
    }

    // The short effects are fetched once the player has touched the page, so the first
    // click already sounds; they are a few kilobytes each. Each is set up on idle time of its
    // own: setting up a sound's request holds the main thread for a moment.
    let preloading = null;
    function preloadEffects() {
        preloading ??= fetch(`${base}clips.json`)
            .then((r) => (r.ok ? r.json() : { clips: [] }))
            .then(({ clips }) => {
                if (!playable) return;
                const effects = clips.filter((c) => c.kind === 'effect');
                const next = () => {
                    const c = effects.shift();
                    if (!c) return;
                    howlOf(c.name, c.loop);
                    idle(next);
                };
                idle(next);
            })
            .catch((err) => warn(`sound list: ${err.message}`));
    }

    function gainOf(s) {
        return Math.max(0, Math.min(1, s.volume * (s.at ? distanceGain(s.at, listenerAt, s.range) : 1)));
    }

    function stop(id) {
        const s = sources.get(id);
        if (!s) return;
        s.howl.stop(s.sound);
        sources.delete(id);
    }

    function play(p) {
        stop(p.id);
        if (!playable) return;
        const howl = howlOf(p.clip, p.loop);
        const s = { clip: p.clip, howl, volume: p.volume ?? 1, pitch: p.pitch ?? 1, loop: !!p.loop, at: p.at ?? null, range: p.range ?? 0 };
        s.sound = howl.play();
        howl.once('play', () => heard.add(p.clip), s.sound);
        howl.loop(s.loop, s.sound);
        howl.volume(gainOf(s), s.sound);
        howl.rate(s.pitch, s.sound);
        if (!s.loop) howl.once('end', () => sources.get(p.id) === s && sources.delete(p.id), s.sound);
        sources.set(p.id, s);
    }

    function set(p) {
        const s = sources.get(p.id);
        if (!s) return;
        if (p.volume !== undefined) s.volume = p.volume;
        if (p.at !== undefined) s.at = p.at;
        if (p.pitch !== undefined) {
            s.pitch = p.pitch;
            s.howl.rate(s.pitch, s.sound);
        }
        s.howl.volume(gainOf(s), s.sound);
    }

    // One frame: the snapshot's sound changes, and the camera as the listener.
    function apply(snapshot) {
        const a = snapshot?.audio;
        if (a) {
            if (typeof a.listener === 'number') {
                listener = Math.max(0, Math.min(1, a.listener));
                Howler.volume(ducked ? 0 : listener);
            }
            for (const id of a.stop ?? []) stop(id);
            for (const p of a.play ?? []) play(p);
            for (const p of a.set ?? []) set(p);
        }
        const cam = snapshot?.camera?.position ?? null;
        if (cam && (!listenerAt || cam.some((v, i) => Math.abs(v - listenerAt[i]) > 0.25))) {
            listenerAt = cam;
            for (const s of sources.values()) if (s.at) s.howl.volume(gainOf(s), s.sound);
        }
    }

    return {
        update(snapshot) {
            if (started) apply(snapshot);
            else if (snapshot?.audio || snapshot?.camera) waiting.push({ audio: snapshot.audio, camera: snapshot.camera });
        },
        // Silences the game while an advertisement plays over it, and gives it back after.
        duck(on) {
            ducked = !!on;
            if (started) Howler.volume(ducked ? 0 : listener);
        },
        // Read-only, for the tests and the sound page.
        info() {
            return {
                context: ctx()?.state ?? 'none',
                unlocked,
                listener,
                ducked,
                master: started ? Howler.volume() : ducked ? 0 : listener,
                // Every clip that has started playing since the page opened, short ones too.
                heard: [...heard].sort(),
                sounds: [...sources.values()].map((s) => ({
                    clip: s.clip,
                    loop: s.loop,
                    gain: Math.round(gainOf(s) * 1000) / 1000,
                    pitch: s.pitch,
                    playing: s.howl.playing(s.sound),
                    loaded: s.howl.state() === 'loaded',
                })),
            };
        },
    };
}
