// Alerts of the game as toasts: short notices that fade after a few seconds.
import { el } from './dom.js';

const SHOW_MS = 3500;
const MAX_SHOWN = 3;

export function createToasts(container) {
    return {
        show(text) {
            const toast = el('div', 'toast', String(text));
            container.append(toast);
            while (container.children.length > MAX_SHOWN) container.firstElementChild.remove();
            setTimeout(() => toast.classList.add('toast-leaving'), SHOW_MS);
            setTimeout(() => toast.remove(), SHOW_MS + 400);
        },
    };
}
