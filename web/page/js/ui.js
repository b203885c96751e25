// The game's user interface as HTML, rebuilt from each frame's snapshot: every visible
// object under the canvas that carries a label, button, slider or image becomes an element
// (buttons are real buttons), nested as the objects are, in scene order. Elements are kept
// by path from frame to frame so that a button under a finger stays the same element.
// Texts go in as textContent only.
//
// Buttons act on pointer events, so a tap with a second finger (the first one on the stick)
// presses too; the keyboard presses them as well. A button that has just appeared takes no
// press for a moment: a second tap meant for the screen before it does not reach the new one.
// While a panel that holds the game is up (pause, win, fail, a question), only that panel
// takes input: everything else is inert.
import { el } from './dom.js';
import { roles } from './roles.js';

const CANVAS = '/Canvas';
// Text anchors of the GUI pass: horizontal, vertical placement in the rectangle.
const guiAlign = {
    upperLeft: ['flex-start', 'flex-start'],
    upperCenter: ['center', 'flex-start'],
    middleCenter: ['center', 'center'],
};

// How long a button that has just appeared ignores presses, in ms: longer than the gap of a
// quick double tap.
export const FRESH_MS = 350;

// Panels that end or hold the game, or ask something (role "dialogue"): while one is shown,
// the rest is inert. (The objective notice and the briefing are not among them: play goes on
// around them.)
// Labels that show coin counts and prices.
const coinRoles = new Set([roles.coins, roles.price]);

// Whether a snapshot entry carries something to show; one with only a role is a group.
const carries = (item) => Boolean(item && (item.button || typeof item.text === 'string' || item.image || item.slider));

export function createUi({
    root, guiRoot, onPress, onRefused = /** @type {(path: string, item: any) => void} */ (() => {}), sceneText = (t) => t, coinText = (t) => t,
    buttonName = /** @type {(role: string, hint: string) => string | null} */ (() => null), pictureName = /** @type {(sprite: string) => string | null} */ (() => null),
    now = () => performance.now(),
}) {
    const nodes = new Map(); // path -> node
    let sceneName = null;
    let modal = null; // the top-level node of the panel that holds the game, or null

    function parentPath(path) {
        const i = path.lastIndexOf('/');
        return i <= 0 ? null : path.slice(0, i);
    }

    function press(node) {
        if (node.item?.interactable === false) return onRefused(node.path, node.item);
        if (now() - node.shownAt < FRESH_MS) return;
        onPress(node.path);
    }

    function wireButton(node) {
        const e = node.element;
        e.type = 'button';
        // A press is a pointer that went down and came up on the button, whichever finger.
        const down = new Set();
        e.addEventListener('pointerdown', (event) => {
            if (event.button <= 0) down.add(event.pointerId);
        });
        e.addEventListener('pointerup', (event) => {
            if (!down.delete(event.pointerId)) return;
            const r = e.getBoundingClientRect();
            if (event.clientX >= r.left && event.clientX <= r.right && event.clientY >= r.top && event.clientY <= r.bottom) press(node);
        });
        e.addEventListener('pointercancel', (event) => down.delete(event.pointerId));
        // Pointer presses were handled above; a click without a pointer is the keyboard's
        // (Enter, Space) or an assistive technology's.
        e.addEventListener('click', (event) => {
            event.stopPropagation();
            if (event.detail === 0) press(node);
        });
    }

    function makeNode(path, item) {
        const name = path.slice(path.lastIndexOf('/') + 1);
        const isButton = Boolean(item && item.button);
        const e = isButton ? el('button', 'ui-node ui-button') : el('div', 'ui-node');
        // The path and name say which object an element shows (to the tests, and in the
        // inspector); the look and the controls key to its role and hint instead.
        e.dataset.path = path;
        e.dataset.name = name;
        if (!carries(item)) e.classList.add('ui-group');
        const node = { path, element: e, item: null, text: null, sprite: null, slider: null, shownAt: now() };
        if (isButton) wireButton(node);
        nodes.set(path, node);
        return node;
    }

    function ensure(path, item) {
        let node = nodes.get(path);
        // A group that turns out to carry a component of its own is made anew as its kind.
        if (node && carries(item) && !node.item && !item.button) node.element.classList.remove('ui-group');
        if (node && item && !node.item && item.button && node.element.tagName !== 'BUTTON') {
            const old = node.element;
            nodes.delete(path);
            const fresh = makeNode(path, item);
            fresh.shownAt = node.shownAt;
            for (const child of [...old.children]) if (child.classList.contains('ui-node')) fresh.element.append(child);
            old.replaceWith(fresh.element);
            node = fresh;
        }
        if (!node) {
            node = makeNode(path, item);
            const parent = parentPath(path);
            const parentNode = parent && parent !== CANVAS ? ensure(parent, null) : null;
            (parentNode ? parentNode.element : root).append(node.element);
        }
        return node;
    }

    // Sets or drops a data attribute the style sheet keys to.
    function mark(e, key, value) {
        if ((e.dataset[key] ?? '') === value) return;
        if (value) e.dataset[key] = value;
        else delete e.dataset[key];
    }

    function part(node, key, className, before) {
        if (!node[key]) {
            node[key] = el('span', className);
            const first = before ? node.element.firstChild : null;
            node.element.insertBefore(node[key], first);
        }
        return node[key];
    }

    function shownText(node, text) {
        return coinRoles.has(node.item?.role) ? coinText(text) : sceneText(text);
    }

    function apply(node, item) {
        node.item = item;
        const e = node.element;
        const role = typeof item.role === 'string' ? item.role : '';
        const hint = typeof item.hint === 'string' ? item.hint : '';
        mark(e, 'role', role);
        mark(e, 'hint', hint);
        if (item.image) {
            const s = part(node, 'sprite', 'ui-sprite', true);
            if (s.dataset.sprite !== item.image) {
                s.dataset.sprite = item.image;
                // A picture that carries words (the title) or a meaning (a lock) is named.
                const alt = pictureName(item.image);
                if (alt) {
                    s.setAttribute('role', 'img');
                    s.setAttribute('aria-label', alt);
                } else {
                    s.removeAttribute('role');
                    s.removeAttribute('aria-label');
                }
            }
            e.dataset.sprite = item.image;
        } else if (node.sprite) {
            node.sprite.remove();
            node.sprite = null;
            delete e.dataset.sprite;
        }
        if (item.button) {
            // Buttons that show a sign or nothing ("<", "II", a star) get a name to be read
            // out, and the sign is then a picture of it.
            const sign = typeof item.text !== 'string' || !/\p{L}{2,}/u.test(item.text);
            const spoken = sign ? buttonName(role, hint) : null;
            if (spoken && e.getAttribute('aria-label') !== spoken) e.setAttribute('aria-label', spoken);
            else if (!spoken && e.hasAttribute('aria-label')) e.removeAttribute('aria-label');
        }
        if (typeof item.text === 'string') {
            const t = part(node, 'text', 'ui-text', false);
            const hidden = e.hasAttribute('aria-label');
            if (hidden && !t.hasAttribute('aria-hidden')) t.setAttribute('aria-hidden', 'true');
            else if (!hidden && t.hasAttribute('aria-hidden')) t.removeAttribute('aria-hidden');
            const shown = shownText(node, item.text);
            if (t.textContent !== shown) t.textContent = shown;
        } else if (node.text) {
            node.text.remove();
            node.text = null;
        }
        // A text the game is still typing is busy: a screen reader waits for the whole of it
        // (and so do the tests).
        const busy = item.typing === true;
        if (e.hasAttribute('aria-busy') !== busy) {
            if (busy) e.setAttribute('aria-busy', 'true');
            else e.removeAttribute('aria-busy');
        }
        if (item.slider && typeof item.slider === 'object') {
            const s = part(node, 'slider', 'ui-slider', false);
            if (!s.firstChild) s.append(el('span', 'ui-slider-fill'));
            const max = Number(item.slider.max) || 1;
            const share = Math.max(0, Math.min(1, Number(item.slider.value) / max));
            s.firstChild.style.width = `${(share * 100).toFixed(1)}%`;
            s.setAttribute('role', 'progressbar');
            s.setAttribute('aria-valuenow', String(Math.round(share * 100)));
        }
        if (item.button) {
            // Not interactable buttons stay tappable, so that a tap can say why nothing happens.
            const off = item.interactable === false;
            if ((e.getAttribute('aria-disabled') === 'true') !== off) {
                if (off) e.setAttribute('aria-disabled', 'true');
                else e.removeAttribute('aria-disabled');
            }
        }
    }

    // Puts `children` into `parent` in this order, moving only the elements out of place (a
    // moved element would start its animations again).
    function arrange(parent, children) {
        const current = [...parent.children].filter((c) => c.classList.contains('ui-node'));
        if (current.length === children.length && current.every((c, i) => c === children[i])) return;
        let at = current.find((c) => children.includes(c)) ?? null;
        for (const child of children) {
            if (child === at) {
                do at = at.nextElementSibling;
                while (at && !(at.classList.contains('ui-node') && children.includes(at)));
                continue;
            }
            parent.insertBefore(child, at);
        }
    }

    function render(list) {
        const seen = new Set();
        const order = new Map(); // parent element -> child elements in scene order
        const note = (node) => {
            if (seen.has(node.path)) return;
            seen.add(node.path);
            const parent = parentPath(node.path);
            const parentNode = parent && parent !== CANVAS ? nodes.get(parent) : null;
            const key = parentNode ? parentNode.element : root;
            if (!order.has(key)) order.set(key, []);
            order.get(key).push(node.element);
            if (parentNode) note(parentNode);
        };
        for (const item of list) {
            if (!item || typeof item.path !== 'string' || !item.path.startsWith(CANVAS + '/')) continue;
            const node = ensure(item.path, item);
            apply(node, item);
            // Ancestors first, so that a parent stands before its children in the order.
            const chain = [];
            for (let p = parentPath(item.path); p && p !== CANVAS; p = parentPath(p)) chain.unshift(p);
            for (const p of chain) note(ensure(p, null));
            note(node);
        }
        for (const [path, node] of nodes) {
            if (seen.has(path)) continue;
            node.element.remove();
            nodes.delete(path);
        }
        for (const [parent, children] of order) arrange(parent, children);
    }

    // The topmost shown panel that holds the game takes all input; the rest goes inert.
    function applyModal() {
        const top = [...root.children].filter((c) => c.classList.contains('ui-node'));
        const next = top.findLast((c) => c.dataset.role === roles.dialogue) ?? null;
        if (next === modal && top.every((c) => c.inert === (next !== null && c !== next))) return;
        modal = next;
        for (const c of top) c.inert = modal !== null && c !== modal;
        root.dataset.modal = modal ? modal.dataset.hint || modal.dataset.role : '';
    }

    // A fade plays once: when its animation ends it stays out until the game shows it anew.
    root.addEventListener('animationend', (event) => {
        if (event.target.dataset?.role === roles.fade) event.target.classList.add('ui-faded');
    });

    // A notice (the objective) waits while the briefing is open, so that the two never stand
    // over one another and the briefing's button takes the first tap.
    const under = (u, p) => u.path === p || u.path.startsWith(`${p}/`);
    function waiting(list) {
        if (!list.some((u) => u && u.role === roles.briefing)) return [];
        return list.filter((u) => u && u.role === roles.notice && typeof u.path === 'string').map((u) => u.path);
    }

    let shownUi = null; // the list the interface was last built from
    let heldKey = '';
    const guiItems = [];
    function renderGui(list) {
        list = Array.isArray(list) ? list : [];
        while (guiItems.length < list.length) guiItems.push(guiRoot.appendChild(el('div', 'gui-text')));
        while (guiItems.length > list.length) guiItems.pop().remove();
        list.forEach((g, i) => {
            const e = guiItems[i];
            if (e.textContent !== String(g.text ?? '')) e.textContent = String(g.text ?? '');
            const [r, gr, b, a] = Array.isArray(g.color) ? g.color : [1, 1, 1, 1];
            const size = Math.max(8, Math.min(Number(g.fontSize) || 14, Number(g.height) || 14));
            const [h, v] = guiAlign[g.align] || guiAlign.upperLeft;
            e.style.cssText = `left:${g.x}px;top:${g.y}px;width:${g.width}px;height:${g.height}px;font-size:${size}px;color:rgba(${r * 255},${gr * 255},${b * 255},${a ?? 1});justify-content:${h};align-items:${v}`;
        });
    }

    return {
        update(snapshot) {
            if (snapshot.scene !== sceneName) {
                sceneName = snapshot.scene;
                root.dataset.scene = sceneName || '';
            }
            // The snapshot keeps the list it had while no entry of it changed.
            const list = Array.isArray(snapshot.ui) ? snapshot.ui : [];
            const held = waiting(list);
            const key = held.join('\n');
            if (list !== shownUi || key !== heldKey) render(held.length ? list.filter((u) => !held.some((p) => u && under(u, p))) : list);
            shownUi = list;
            heldKey = key;
            applyModal();
            // Buttons old enough to take a press say so (the tests wait for it, as a player's
            // eye waits for a new screen).
            const t = now();
            for (const node of nodes.values())
                if (node.item?.button && !node.element.dataset.ready && t - node.shownAt >= FRESH_MS) node.element.dataset.ready = '';
            renderGui(snapshot.gui);
        },
        // The path of the first shown object with this role, or null.
        withRole(role) {
            for (const node of nodes.values()) if (node.item?.role === role) return node.path;
            return null;
        },
        // Whether a panel that holds the game is up: the game's controls are inert then.
        held: () => modal !== null,
    };
}
