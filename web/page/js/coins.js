// The coins a win paid, counted up above the win panel: the balance when the level began
// against the balance once the win panel shows (the save store is the page's local storage).
import { storePrefix, storedValue, pageStorage } from './store.js';
import { wonShown } from './roles.js';

const countSeconds = 1.2;

export function coinsShown(won, elapsed) {
    const k = Math.min(1, Math.max(0, elapsed / countSeconds));
    return Math.round(won * (1 - (1 - k) ** 3)); // eases out: fast, then settling
}

export function createCoinCounter(storage = pageStorage()) {
    const el = document.createElement('div');
    el.className = 'coins-won';
    el.setAttribute('role', 'status');
    Object.assign(el.style, {
        position: 'fixed', left: '50%', top: '18%', transform: 'translateX(-50%)', zIndex: '3', display: 'none',
        padding: '8px 18px', borderRadius: '999px', background: 'rgba(16, 42, 67, 0.85)', color: '#FFD43B',
        font: '700 28px system-ui, sans-serif', pointerEvents: 'none', boxShadow: '0 4px 12px rgba(0,0,0,.35)',
    });
    document.body.appendChild(el);
    const read = () => {
        try {
            return storedValue('Coins', storage?.getItem(`${storePrefix}Coins`)) ?? 0;
        } catch {
            return 0;
        }
    };
    let scene = null;
    let atStart = 0;
    let since = null;
    let won = 0;
    return {
        update(snapshot, dt) {
            if (snapshot.scene !== scene) {
                scene = snapshot.scene;
                atStart = read();
            }
            const panel = wonShown(snapshot.ui);
            if (!panel) {
                since = null;
                el.style.display = 'none';
                return;
            }
            if (since === null) {
                since = 0;
                won = Math.max(0, read() - atStart);
            }
            since += dt;
            if (won <= 0) return;
            el.style.display = 'block';
            el.innerHTML = `+${coinsShown(won, since)} <span class="coin-dot"></span>`;
        },
    };
}
