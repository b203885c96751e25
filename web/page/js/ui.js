// The game's user interface as HTML, rebuilt from each frame's snapshot: every visible
// object under the canvas that carries a label, button, slider or image becomes an element
// (buttons are real buttons), nested as the objects are, in scene order. Elements are kept
// by path from frame to frame so that a button under a finger stays the same element.
// Texts go in as textContent only.
import { el } from './dom.js';

const CANVAS = '/Canvas';
// Text anchors of the GUI pass: horizontal, vertical placement in the rectangle.
const guiAlign = {
    upperLeft: ['flex-start', 'flex-start'],
    upperCenter: ['center', 'flex-start'],
    middleCenter: ['center', 'center'],
};

export function createUi({ root, guiRoot, onPress }) {
    const nodes = new Map(); // path -> node
    let sceneName = null;

    function parentPath(path) {
        const i = path.lastIndexOf('/');
        return i <= 0 ? null : path.slice(0, i);
    }

    function makeNode(path, item) {
        const name = path.slice(path.lastIndexOf('/') + 1);
        const isButton = Boolean(item && item.button);
        const e = isButton ? el('button', 'ui-node ui-button') : el('div', 'ui-node');
        if (isButton) {
            e.type = 'button';
            e.addEventListener('click', (event) => {
                event.stopPropagation();
                onPress(path);
            });
        }
        e.dataset.path = path;
        e.dataset.name = name;
        if (!item) e.classList.add('ui-group');
        const node = { path, element: e, item: null, text: null, sprite: null, slider: null, childOrder: [], order: [] };
        nodes.set(path, node);
        return node;
    }

    function ensure(path, item) {
        let node = nodes.get(path);
        // A group that turns out to carry a component of its own is made anew as its kind.
        if (node && item && !node.item && !item.button) node.element.classList.remove('ui-group');
        if (node && item && !node.item && item.button && node.element.tagName !== 'BUTTON') {
            const old = node.element;
            nodes.delete(path);
            const fresh = makeNode(path, item);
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

    function part(node, key, className, before) {
        if (!node[key]) {
            node[key] = el('span', className);
            const first = before ? node.element.firstChild : null;
            node.element.insertBefore(node[key], first);
        }
        return node[key];
    }

    function apply(node, item) {
        node.item = item;
        const e = node.element;
        if (item.image) {
            const s = part(node, 'sprite', 'ui-sprite', true);
            if (s.dataset.sprite !== item.image) s.dataset.sprite = item.image;
            e.dataset.sprite = item.image;
        } else if (node.sprite) {
            node.sprite.remove();
            node.sprite = null;
            delete e.dataset.sprite;
        }
        if (typeof item.text === 'string') {
            const t = part(node, 'text', 'ui-text', false);
            if (t.textContent !== item.text) t.textContent = item.text;
        } else if (node.text) {
            node.text.remove();
            node.text = null;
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
            const off = item.interactable === false;
            if (e.disabled !== off) e.disabled = off;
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
        for (const [parent, children] of order) {
            const current = [...parent.children].filter((c) => c.classList.contains('ui-node'));
            if (current.length === children.length && current.every((c, i) => c === children[i])) continue;
            for (const child of children) parent.append(child);
        }
    }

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
            render(Array.isArray(snapshot.ui) ? snapshot.ui : []);
            renderGui(snapshot.gui);
        },
        // Whether the object at `path` is shown now.
        shown: (path) => nodes.has(path),
    };
}
