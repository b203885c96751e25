// What the 3D view is sent when it draws in a worker: only what changed in the view's part
// of the snapshot since the view last got it, so a frame posts a few entries, not the whole
// scene.
//
// The page's snapshot reader keeps an entry that did not change as the same object
// (snapshots.js), so a change is found by identity: every entry the view does not hold as
// that very object is sent whole, and the ids in their order only when the list's ids or
// their order changed. The interface list goes only when it is another list (the view
// reads it for the goal pointer and the confetti). The rest (camera, lights, sky, clock)
// is small and goes every time.

/** @typedef {{ id: number } & Record<string, unknown>} Entry */
/**
 * @typedef {{ meshes: Entry[], order?: number[], ui?: unknown[], camera?: unknown, lights?: unknown,
 *   sky?: unknown, timeScale?: number, stepFraction?: number }} ViewChanges
 */

// The page's side: what to send for each snapshot the view is to draw.
export function createViewFeed() {
    /** @type {Map<number, Entry>} id -> the entry the view holds */
    let held = new Map();
    /** @type {number[]} */
    let heldIds = [];
    /** @type {unknown} */
    let heldUi;
    return {
        /**
         * @param {any} snapshot the whole view (as the snapshot reader gives it)
         * @returns {ViewChanges}
         */
        changes(snapshot) {
            const list = /** @type {Entry[]} */ ((Array.isArray(snapshot.meshes) ? snapshot.meshes : []).filter((m) => m && m.id !== undefined));
            let sameOrder = list.length === heldIds.length;
            /** @type {Entry[]} */
            const meshes = [];
            for (let i = 0; i < list.length; ++i) {
                const m = list[i];
                if (sameOrder && heldIds[i] !== m.id) sameOrder = false;
                if (held.get(m.id) !== m) meshes.push(m);
            }
            /** @type {ViewChanges} */
            const out = { meshes, camera: snapshot.camera, lights: snapshot.lights, sky: snapshot.sky, timeScale: snapshot.timeScale, stepFraction: snapshot.stepFraction };
            if (sameOrder) {
                for (const m of meshes) held.set(m.id, m);
            } else {
                heldIds = list.map((m) => m.id);
                held = new Map(list.map((m) => [m.id, m]));
                out.order = heldIds;
            }
            if (snapshot.ui !== heldUi) {
                heldUi = snapshot.ui;
                out.ui = Array.isArray(snapshot.ui) ? snapshot.ui : [];
            }
            return out;
        },
    };
}

// The view's side: the view's part of the snapshot, kept from the changes it is sent.
export function createViewCopy() {
    /** @type {Map<number, Entry>} */
    let byId = new Map();
    /** @type {Map<number, number>} id -> place in `list` */
    let place = new Map();
    /** @type {Entry[]} */
    let list = [];
    /** @type {unknown[]} */
    let ui = [];
    return {
        /**
         * The view's snapshot after `changes`.
         * @param {ViewChanges} changes
         */
        apply(changes) {
            for (const m of changes.meshes) byId.set(m.id, m);
            if (changes.order) {
                list = changes.order.map((id) => /** @type {Entry} */ (byId.get(id)));
                byId = new Map(list.map((m) => [m.id, m]));
                place = new Map(changes.order.map((id, i) => [id, i]));
            } else if (changes.meshes.length > 0) {
                list = list.slice();
                for (const m of changes.meshes) list[/** @type {number} */ (place.get(m.id))] = m;
            }
            if (changes.ui) ui = changes.ui;
            return { meshes: list, ui, camera: changes.camera, lights: changes.lights, sky: changes.sky, timeScale: changes.timeScale, stepFraction: changes.stepFraction };
        },
    };
}
