// What a player must read or press on the screen now, and where it stands: the faults are
// two such elements over one another, or one that leaves the screen. The elements are the
// interface's buttons and texts (a button counts as one, with what it holds), its pictures
// that stand alone (the stick, a lock), the goal arrow, notices, advertisements and the
// page's own screens; pictures drawn in layers at one place count as one, and so does a
// button without a face over its picture. Under a panel that holds the game, and under the loading screen or an
// advertisement, only what is on top counts.
export async function layoutFaults(page) {
    return page.evaluate(() => {
        const seen = (/** @type {Element} */ e) => {
            const r = e.getBoundingClientRect();
            if (r.width < 2 || r.height < 2) return false;
            for (let a = /** @type {Element | null} */ (e); a; a = a.parentElement) {
                const s = getComputedStyle(a);
                if (s.display === 'none' || s.visibility === 'hidden' || Number(s.opacity) < 0.05) return false;
                if (a.hasAttribute('hidden') || a.closest('[inert]')) return false;
            }
            return true;
        };
        const name = (/** @type {Element} */ e) =>
            e.getAttribute('data-path') ?? e.closest('[data-path]')?.getAttribute('data-path') ?? `${e.tagName.toLowerCase()}.${[...e.classList].join('.')}`;
        // The topmost layer that hides the rest: a page screen, an advertisement.
        const cover = [...document.querySelectorAll('body > .screen, #overlays > .overlay')].filter(seen).at(-1) ?? null;
        const within = (/** @type {Element} */ e) => !cover || cover.contains(e);
        const pick = new Set();
        for (const e of document.querySelectorAll('#ui button, #ui .ui-text, #ui .ui-sprite, .goal-pointer, #toasts .toast, #overlays button, #overlays p, body > .screen p, body > .screen [role="progressbar"]')) {
            if (!seen(e) || !within(e)) continue;
            // A text or picture inside a button is part of the button.
            const button = e.parentElement?.closest('button');
            if (button) continue;
            if (e.classList.contains('ui-text') && !e.textContent.trim()) continue;
            pick.add(e);
        }
        // A turned element (the goal arrow) is where its own box is, not the box around its turn.
        const box = (/** @type {HTMLElement} */ e) => {
            const r = e.getBoundingClientRect();
            if (!getComputedStyle(e).transform.startsWith('matrix(') || !e.offsetWidth) return r;
            const cx = (r.left + r.right) / 2;
            const cy = (r.top + r.bottom) / 2;
            return new DOMRect(cx - e.offsetWidth / 2, cy - e.offsetHeight / 2, e.offsetWidth, e.offsetHeight);
        };
        const items = [...pick].map((e) => ({ e, r: box(/** @type {HTMLElement} */ (e)), name: name(e) }));
        const faults = [];
        const w = window.innerWidth;
        const h = window.innerHeight;
        for (const { r, name: n } of items)
            if (r.left < -1 || r.top < -1 || r.right > w + 1 || r.bottom > h + 1)
                faults.push(`${n} leaves the screen (${Math.round(r.left)}, ${Math.round(r.top)}, ${Math.round(r.right)}, ${Math.round(r.bottom)} on ${w}x${h})`);
        for (let a = 0; a < items.length; a++)
            for (let b = a + 1; b < items.length; b++) {
                const A = items[a];
                const B = items[b];
                if (A.e.contains(B.e) || B.e.contains(A.e)) continue;
                // Pictures drawn in layers at one place are one picture (a star filled over
                // its outline).
                const sprite = (/** @type {Element} */ e) => e.classList.contains('ui-sprite');
                const area = (/** @type {DOMRect} */ r) => r.width * r.height;
                const x = Math.min(A.r.right, B.r.right) - Math.max(A.r.left, B.r.left);
                const y = Math.min(A.r.bottom, B.r.bottom) - Math.max(A.r.top, B.r.top);
                // A button without a face of its own over a picture: the picture is its face
                // (the rating stars).
                const faceless = (/** @type {Element} */ e) => e.tagName === 'BUTTON' && !e.textContent.trim();
                const layered = (sprite(A.e) || faceless(A.e)) && (sprite(B.e) || faceless(B.e));
                if (layered && x * y >= 0.8 * Math.min(area(A.r), area(B.r))) continue;
                if (x > 2 && y > 2) faults.push(`${A.name} and ${B.name} overlap (${Math.round(x)}x${Math.round(y)} px)`);
            }
        return faults;
    });
}
