// The goal pointer's arrow, an element over the 3D view, placed where the view said
// (pointer.js works the place out where the view runs), then slid along the screen's edge
// until it covers nothing a player reads or presses (the countdown, the buttons, the stick).
// No three.js here: the page's main thread loads none where the view draws in a worker.
const SIZE = 44;
const KEEP_OFF = '#ui button, #ui .ui-text, #ui .ui-sprite, #stick:not([hidden])';

// A point of the rectangle's outline, `s` along it clockwise from its top left corner.
function along(r, s) {
    const w = r.right - r.left;
    const h = r.bottom - r.top;
    const p = ((s % (2 * (w + h))) + 2 * (w + h)) % (2 * (w + h));
    if (p < w) return [r.left + p, r.top];
    if (p < w + h) return [r.right, r.top + p - w];
    if (p < 2 * w + h) return [r.right - (p - w - h), r.bottom];
    return [r.left, r.bottom - (p - 2 * w - h)];
}

// How far along the outline the point nearest (x, y) is.
function nearestAlong(r, x, y) {
    const w = r.right - r.left;
    const h = r.bottom - r.top;
    const cx = Math.min(Math.max(x, r.left), r.right);
    const cy = Math.min(Math.max(y, r.top), r.bottom);
    const d = [cy - r.top, r.right - cx, r.bottom - cy, cx - r.left];
    const side = d.indexOf(Math.min(...d));
    return [cx - r.left, w + cy - r.top, w + h + r.right - cx, 2 * w + h + r.bottom - cy][side];
}

// Where the arrow's middle goes: at (x, y) or, if an element of `boxes` is there, the
// nearest place along the outline `edge` that keeps clear of them all.
export function clearSpot(edge, x, y, boxes, size = SIZE) {
    const half = size / 2 + 4;
    const free = (/** @type {number[]} */ [px, py]) => boxes.every((b) => px + half <= b.left || px - half >= b.right || py + half <= b.top || py - half >= b.bottom);
    if (free([x, y])) return [x, y];
    const s0 = nearestAlong(edge, x, y);
    const length = 2 * (edge.right - edge.left + edge.bottom - edge.top);
    for (let k = 1; k * 6 < length / 2; k++)
        for (const s of [s0 + k * 6, s0 - k * 6]) {
            const p = along(edge, s);
            if (free(p)) return p;
        }
    return [x, y];
}

export function createPointerOverlay(doc = document) {
    const el = doc.createElement('div');
    el.className = 'goal-pointer';
    el.setAttribute('aria-hidden', 'true');
    Object.assign(el.style, {
        position: 'fixed', left: '0', top: '0', width: '44px', height: '44px', marginLeft: '-22px', marginTop: '-22px',
        pointerEvents: 'none', zIndex: '2', display: 'none', filter: 'drop-shadow(0 2px 3px rgba(0,0,0,.45))',
    });
    el.innerHTML = '<svg viewBox="0 0 44 44" width="44" height="44"><circle cx="22" cy="22" r="16" fill="#fff"/><path d="M13 13 L35 22 L13 31 L18 22 Z" fill="currentColor"/></svg>';
    doc.body.appendChild(el);
    return {
        /** @param {{ x: number, y: number, angle: number, color: string } | null} p */
        show(p) {
            // Hidden under a panel that holds the game (pause, win, fail).
            if (!p || doc.getElementById('ui')?.dataset.modal) {
                if (el.style.display !== 'none') el.style.display = 'none';
                return;
            }
            const w = window.innerWidth;
            const h = window.innerHeight;
            const x = ((p.x + 1) / 2) * w;
            const y = ((1 - p.y) / 2) * h;
            // The outline the arrow keeps to: as far in from the edges as the view put it.
            const inset = Math.max(Math.abs(p.x), Math.abs(p.y)) || 0.85;
            const edge = { left: (w * (1 - inset)) / 2, right: (w * (1 + inset)) / 2, top: (h * (1 - inset)) / 2, bottom: (h * (1 + inset)) / 2 };
            const boxes = [...doc.querySelectorAll(KEEP_OFF)].map((e) => e.getBoundingClientRect()).filter((r) => r.width > 1 && r.height > 1);
            const [cx, cy] = clearSpot(edge, x, y, boxes);
            el.style.display = 'block';
            el.style.color = p.color;
            el.style.transform = `translate(${cx}px, ${cy}px) rotate(${-p.angle}rad)`;
        },
    };
}
