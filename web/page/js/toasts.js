// Alerts of the game as toasts: short notices that fade after a few seconds. They stand
// where they cover nothing a player reads or presses: at their usual place (the top, or
// lower down on a phone on its side) when that is clear, else at the first clear band of
// the screen, top to bottom.
import { el } from './dom.js';

const SHOW_MS = 3500;
const MAX_SHOWN = 3;
const KEEP_OFF = '#ui button, #ui .ui-text, #ui .ui-sprite, #overlays button';

// How far down (px) a stack `height` high goes on a screen `screenHeight` high so that it
// meets none of `boxes` (top and bottom of each), trying `preferred` first; null when no
// place is clear.
export function clearBand(preferred, height, screenHeight, boxes, gap = 6) {
    const clear = (top) => top >= 0 && top + height <= screenHeight && boxes.every((b) => top + height + gap <= b.top || top >= b.bottom + gap);
    if (clear(preferred)) return preferred;
    for (let top = 0; top + height <= screenHeight; top += 4) if (clear(top)) return top;
    return null;
}

export function createToasts(container, doc = document) {
    function place() {
        container.style.transform = '';
        const shown = [...container.children];
        if (!shown.length) return;
        const first = shown[0].getBoundingClientRect();
        const last = shown[shown.length - 1].getBoundingClientRect();
        const left = Math.min(...shown.map((t) => t.getBoundingClientRect().left));
        const right = Math.max(...shown.map((t) => t.getBoundingClientRect().right));
        const boxes = [...doc.querySelectorAll(KEEP_OFF)]
            .map((e) => e.getBoundingClientRect())
            .filter((r) => r.width > 1 && r.height > 1 && r.right > left && r.left < right);
        const top = clearBand(first.top, last.bottom - first.top, window.innerHeight, boxes);
        if (top !== null && top !== first.top) container.style.transform = `translateY(${top - first.top}px)`;
    }
    return {
        show(text) {
            const toast = el('div', 'toast', String(text));
            container.append(toast);
            while (container.children.length > MAX_SHOWN) container.firstElementChild.remove();
            place();
            setTimeout(() => toast.classList.add('toast-leaving'), SHOW_MS);
            setTimeout(() => {
                toast.remove();
                place();
            }, SHOW_MS + 400);
        },
    };
}
