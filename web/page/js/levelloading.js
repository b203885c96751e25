// The loading screen of a level: from the press that starts one (a level button, next
// level, play again, try again, restart) until the level's first picture is drawn whole,
// the game's name, the level's set, number and place, and a bar that fills as the level
// comes. The place is read off the level selection's buttons (each carries its place), so
// the screen knows the place of a level chosen there and of the ones after it.
import { el } from './dom.js';
import { roles, hints } from './roles.js';

const SETS = [hints.city, hints.wild];
const under = (/** @type {any} */ u, /** @type {string} */ p) => typeof u?.path === 'string' && u.path.startsWith(`${p}/`);

export function createLevelLoading({ container, texts, sceneText = (/** @type {string} */ t) => t, onShown = /** @type {(info: any) => void} */ (() => {}) }) {
    const places = [new Map(), new Map()]; // set -> level -> place, as the buttons say
    let current = null; // { set, level } of the level being played or loaded
    let loading = null; // { idsBelow, progress, newLevel, draws, frame, meshes } while the screen shows
    let screen = null;
    let bar = null;
    let placeLine = null;
    let setLine = null;

    function build() {
        screen = el('div', 'screen level-loading');
        screen.setAttribute('role', 'status');
        const title = el('p', 'screen-title', texts.title);
        setLine = el('p', 'level-loading-set');
        placeLine = el('p', 'level-loading-place');
        const track = el('div', 'level-loading-bar');
        track.setAttribute('role', 'progressbar');
        track.setAttribute('aria-valuemin', '0');
        track.setAttribute('aria-valuemax', '100');
        track.setAttribute('aria-label', texts.loadingLevel);
        bar = el('div', 'level-loading-fill');
        track.append(bar);
        screen.append(title, setLine, placeLine, track, el('p', 'screen-text', texts.loadingLevel));
        container.append(screen);
    }

    function label() {
        if (!setLine || !current) return;
        setLine.textContent = texts.levelOfSet(current.set, current.level + 1);
        placeLine.textContent = places[current.set].get(current.level) ?? '';
    }

    function setProgress(p) {
        loading.progress = Math.max(loading.progress, Math.min(p, 1));
        bar.style.width = `${Math.round(loading.progress * 100)}%`;
        bar.parentElement?.setAttribute('aria-valuenow', String(Math.round(loading.progress * 100)));
    }

    function start(snapshot) {
        const ids = (snapshot?.meshes ?? []).map((m) => m.id);
        loading = { idsBelow: ids.length ? Math.max(...ids) : 0, progress: 0, newLevel: false, draws: null };
        if (!screen) build();
        screen.hidden = false;
        label();
        setProgress(0.02);
    }

    // A level button's set and number (from 0), or null.
    const levelOf = (/** @type {any} */ item) => (item?.role === roles.level && SETS.includes(item.hint) && Number(item.text) > 0 ? { set: SETS.indexOf(item.hint), level: Number(item.text) - 1 } : null);

    // The places of the level buttons on show (each button holds a label of its place).
    function readPlaces(ui) {
        for (const button of ui) {
            const at = levelOf(button);
            const place = at && ui.find((u) => u.role === roles.place && under(u, button.path));
            if (place && typeof place.text === 'string') places[at.set].set(at.level, sceneText(place.text));
        }
    }

    return {
        // A press the game took: one that starts a level opens the screen.
        pressed(path, snapshot) {
            const ui = Array.isArray(snapshot?.ui) ? snapshot.ui : [];
            const item = ui.find((u) => u.path === path);
            const chosen = levelOf(item);
            if (chosen) current = chosen;
            else if (item?.role === roles.levelStart && item.hint === hints.next && current) current = { set: current.set, level: current.level + 1 };
            else if (item?.role !== roles.levelStart || !current) return;
            start(snapshot);
        },
        // Each frame: `view` is what the 3D view says of its last picture, `draws` how many
        // pictures it has drawn so far.
        update(snapshot, view, draws) {
            const ui = Array.isArray(snapshot.ui) ? snapshot.ui : [];
            if (snapshot.scene === 'LEVEL') readPlaces(ui);
            if (!loading) return;
            label();
            const panels = ui.filter((u) => u.role === roles.loading).map((u) => u.path);
            const panel = ui.find((u) => u.slider && panels.some((p) => under(u, p)));
            if (panel && panel.slider.max > 0) setProgress(0.05 + 0.55 * (panel.slider.value / panel.slider.max));
            else setProgress(loading.progress + (0.6 - loading.progress) * 0.02);
            const meshes = Array.isArray(snapshot.meshes) ? snapshot.meshes : [];
            // The new level's scene is on: its shapes are all new ones.
            if (!loading.newLevel && snapshot.scene === 'GamePlay' && snapshot.camera && meshes.length > 0 && meshes.every((m) => m.id > loading.idsBelow)) {
                loading.newLevel = true;
                loading.draws = draws;
                loading.frame = snapshot.frame;
                loading.meshes = meshes.length;
            }
            if (!loading.newLevel) return;
            setProgress(0.75 + 0.2 * Math.min((draws - loading.draws) / 3, 1));
            // Drawn whole: a picture the view has put on the canvas of a frame of the new level
            // a few frames after its start (the cameras placed, the level's sky up), with as many
            // shapes as the level had then, nothing held back for programs. Without a 3D view (no WebGL) the level is on as soon as its scene is.
            const last = view?.drawn;
            const whole =
                view === null ||
                (view.held === false && last?.scene === 'GamePlay' && last.camera && Boolean(last.sky) && last.frame > loading.frame + 2 && last.meshes >= loading.meshes * 0.9);
            if (whole) {
                setProgress(1);
                screen.hidden = true;
                loading = null;
                onShown({ set: current?.set ?? null, level: current?.level ?? null });
            }
        },
        showing: () => loading !== null,
    };
}
