// The goal pointer's arrow, an element over the 3D view, placed where the view said
// (pointer.js works the place out where the view runs). No three.js here: the page's main
// thread loads none where the view draws in a worker.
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
            if (!p) {
                if (el.style.display !== 'none') el.style.display = 'none';
                return;
            }
            el.style.display = 'block';
            el.style.color = p.color;
            el.style.transform = `translate(${((p.x + 1) / 2) * window.innerWidth}px, ${((1 - p.y) / 2) * window.innerHeight}px) rotate(${-p.angle}rad)`;
        },
    };
}
