// The module sends each frame only what changed in the view since the snapshot before
// (docs/WEB_BRIDGE.md): a shape's whole entry when it appears or its look changes, then
// only its pose while it moves, nothing while it stands still, the ids that went, and the
// interface list only when it changed (only its changed entries while the same objects
// are listed). The reader keeps the last view and reads each
// snapshot onto it, so the rest of the page always gets the whole view.
//
// A move of a shape (an entry without `shape`) and the camera bring only the fields whose
// value changed: every field left out keeps the value held, and `null` says a field is gone
// (the pose before the step once the body stopped). A move keeps what the entry draws besides
// where (color, model, opacity, shadows, shape, size). What stays for long (the lights, the
// GUI pass, the scene's name and sky, the time scale) is sent when it changed, and kept
// until then.
//
// What the reader gives is shared with the view before: an entry that did not change is the
// same object, and the lists are the same arrays while nothing in them changed, so telling
// what changed stops at the first identical object. Nobody changes what it gets.

/** @typedef {{ id: number, shape?: string } & Record<string, unknown>} MeshEntry */

const heldKeys = ['gui', 'lights', 'scene', 'sky', 'timeScale'];
/**
 * The camera held with the fields that changed, built by name (a literal of the same keys
 * each time reads faster than one built key by key).
 * @param {any} held @param {any} changes
 */
function cameraOnto(held, changes) {
    /** @param {string} key */
    const now = (key) => (changes[key] === undefined ? held[key] : changes[key]);
    /** @type {Record<string, unknown>} */
    const camera = { far: now('far'), fov: now('fov'), near: now('near'), position: now('position'), rotation: now('rotation') };
    const look = now('look');
    if (look != null) camera.look = look;
    const reach = now('reach');
    if (reach != null) camera.reach = reach;
    return camera;
}

export function createSnapshotReader() {
    /** @type {Map<number, MeshEntry>} */
    let byId = new Map();
    /** @type {Map<number, number>} id -> place in `list` */
    let place = new Map();
    /** @type {MeshEntry[]} */
    let list = [];
    /** @type {unknown[]} */
    let ui = [];
    /** The parts sent only when they changed, as last sent. @type {Record<string, any>} */
    let held = {};

    function listIn(order) {
        list = order.map((id) => /** @type {MeshEntry} */ (byId.get(id)));
        place = new Map(order.map((id, i) => [id, i]));
    }

    return {
        /**
         * The whole view after `snapshot` (parsed JSON; null before a run started).
         * @param {any} snapshot
         */
        read(snapshot) {
            if (snapshot === null || typeof snapshot !== 'object') return snapshot;
            if (snapshot.full) {
                byId = new Map();
                place = new Map();
                list = [];
                ui = [];
                held = {};
            }
            const gone = Array.isArray(snapshot.gone) ? snapshot.gone : [];
            for (const id of gone) byId.delete(id);
            /** @type {number[]} */
            const fresh = [];
            /** @type {number[]} */
            const changed = [];
            for (const m of Array.isArray(snapshot.meshes) ? snapshot.meshes : []) {
                const kept = byId.get(m.id);
                if (kept === undefined || m.shape !== undefined) {
                    if (kept === undefined) fresh.push(m.id);
                    else changed.push(m.id);
                    byId.set(m.id, m);
                    continue;
                }
                // Field by field, by name: copying by keys costs more than the parse.
                /** @type {MeshEntry} */
                const e = { id: m.id, color: kept.color, opacity: kept.opacity, shadows: kept.shadows, shape: kept.shape, size: kept.size, position: m.position ?? kept.position, rotation: m.rotation ?? kept.rotation, scale: m.scale ?? kept.scale };
                if (kept.model !== undefined) e.model = kept.model;
                const anim = m.anim === undefined ? kept.anim : m.anim;
                if (anim != null) e.anim = anim;
                const previous = m.previous === undefined ? kept.previous : m.previous;
                if (previous != null) e.previous = previous;
                const speed = m.speed === undefined ? kept.speed : m.speed;
                if (speed != null) e.speed = speed;
                byId.set(m.id, e);
                changed.push(m.id);
            }
            if (Array.isArray(snapshot.order)) {
                listIn(snapshot.order);
            } else if (gone.length > 0 || fresh.length > 0) {
                // Without an order the list keeps its own, the new ids at the end.
                listIn(list.map((e) => e.id).filter((id) => byId.has(id)).concat(fresh));
            } else if (changed.length > 0) {
                list = list.slice();
                for (const id of changed) list[/** @type {number} */ (place.get(id))] = /** @type {MeshEntry} */ (byId.get(id));
            }
            if (Array.isArray(snapshot.ui)) ui = snapshot.ui;
            else if (Array.isArray(snapshot.uiChanged)) {
                // The same objects listed: the entries that changed, at their places.
                ui = ui.slice();
                for (const [at, entry] of snapshot.uiChanged) ui[at] = entry;
            }
            const camera = snapshot.camera;
            if (camera != null && held.camera != null) held.camera = cameraOnto(held.camera, camera);
            else if (camera !== undefined) held.camera = camera;
            for (const key of heldKeys) if (snapshot[key] !== undefined) held[key] = snapshot[key];
            // A new object of the same keys each time: deleting keys from the parsed one would
            // slow every later read of it.
            /** @type {Record<string, any>} */
            const view = { camera: held.camera, frame: snapshot.frame, full: true, gui: held.gui, lights: held.lights, meshes: list, scene: held.scene, sky: held.sky, stepFraction: snapshot.stepFraction, timeScale: held.timeScale, ui };
            if (snapshot.audio !== undefined) view.audio = snapshot.audio;
            return view;
        },
    };
}
