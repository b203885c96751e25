// Everything that stands still: props, trees, buildings and the ground pieces, plus the
// goal markers (which only pulse). Built at their natural size in metres on y = 0.
import { palette } from './palette.js';
import { Builder } from './parts.js';

function windows(b, w, h, d, floors, cols, frame, glassRole = 'glass') {
    const fh = h / floors;
    for (let f = 0; f < floors; f++) {
        const y = fh * (f + 0.55);
        for (let c = 0; c < cols; c++) {
            const x = -w / 2 + (w / cols) * (c + 0.5);
            const lit = (f * 7 + c * 3) % 5 === 0 ? 'windowLit' : glassRole;
            b.box(w / cols * 0.5, fh * 0.45, 0.06, lit, [x, y, d / 2 + 0.02], { glow: lit === 'windowLit' });
            b.box(w / cols * 0.5, fh * 0.45, 0.06, lit, [x, y, -d / 2 - 0.02]);
            if (frame) b.box(w / cols * 0.6, 0.08, 0.12, frame, [x, y - fh * 0.26, d / 2 + 0.04]);
        }
    }
    const sideCols = Math.max(1, Math.round(cols * (d / w)));
    for (let f = 0; f < floors; f++) {
        for (let c = 0; c < sideCols; c++) {
            const z = -d / 2 + (d / sideCols) * (c + 0.5);
            for (const sx of [-1, 1]) b.box(0.06, fh * 0.45, d / sideCols * 0.5, glassRole, [sx * (w / 2 + 0.02), fh * (f + 0.55), z]);
        }
    }
}

function house() {
    const b = new Builder();
    b.box(7, 5, 6, 'wallCream', [0, 2.5, 0]);
    b.box(7.2, 0.3, 6.2, 'white', [0, 0.15, 0]);
    b.gable(7.8, 2.6, 6.8, 'roofRed', [0, 5, 0], { rot: [0, 90, 0] });
    b.box(0.8, 1.6, 0.8, 'roofBrown', [1.8, 6.6, 1]);
    b.box(1.2, 2.1, 0.1, 'door', [0, 1.05, 3.02]);
    b.box(1.6, 0.12, 0.8, 'white', [0, 2.3, 3.3]);
    for (const x of [-2.3, 2.3]) {
        b.box(1.3, 1.2, 0.08, 'glass', [x, 2.6, 3.02]).box(1.5, 0.12, 0.16, 'white', [x, 1.95, 3.06]);
        b.box(1.3, 1.2, 0.08, 'glass', [x, 2.6, -3.02]);
    }
    for (const sx of [-1, 1]) b.box(0.08, 1.2, 1.3, 'glass', [sx * 3.52, 2.6, 0]);
    return b.build();
}

function shop() {
    const b = new Builder();
    b.box(10, 9, 8, 'wallBlue', [0, 4.5, 0]);
    b.box(10.4, 0.6, 8.4, 'white', [0, 9.2, 0]);
    b.box(9, 3, 0.1, 'glass', [0, 1.7, 4.02]);
    b.box(1.6, 2.6, 0.12, 'door', [0, 1.3, 4.06]);
    for (let i = 0; i < 8; i++) b.box(1.25, 0.3, 1.6, i % 2 ? 'awningB' : 'awningA', [-4.375 + i * 1.25, 3.6, 4.7], { rot: [25, 0, 0] });
    b.box(5, 1, 0.2, 'markingYellow', [0, 4.5, 4.1]);
    b.box(4, 0.5, 0.22, 'trim', [0, 4.5, 4.12]);
    windows(b, 10, 4, 8, 1, 4, 'white');
    // Upper floor.
    for (let c = 0; c < 4; c++) b.box(1.4, 1.5, 0.08, 'glass', [-3.75 + c * 2.5, 6.8, 4.02]);
    return b.build();
}

function hospital() {
    const b = new Builder();
    b.box(18, 12, 10, 'white', [0, 6, 0]);
    b.box(18.4, 0.5, 10.4, 'wallBlue', [0, 12.2, 0]);
    windows(b, 18, 12, 10, 4, 6, null, 'glass');
    // The entrance: canopy, glass doors, the red cross and an H on the roof.
    b.box(8, 0.4, 4, 'white', [0, 3.4, 6.6]);
    for (const x of [-3.6, 3.6]) b.box(0.3, 3.4, 0.3, 'metal', [x, 1.7, 8.3]);
    b.box(4, 2.8, 0.15, 'glass', [0, 1.4, 5.05]);
    b.box(4.4, 0.3, 0.2, 'medical', [0, 3.1, 5.1]);
    b.box(1.2, 3.6, 0.3, 'medical', [0, 8.8, 5.15], { glow: true }).box(3.6, 1.2, 0.3, 'medical', [0, 8.8, 5.15], { glow: true });
    b.box(6, 0.1, 6, 'road', [-4, 12.5, -1]);
    b.ring(2.2, 2.6, 'marking', [-4, 12.58, -1]);
    b.box(0.4, 0.05, 2.4, 'marking', [-4.8, 12.6, -1]).box(0.4, 0.05, 2.4, 'marking', [-3.2, 12.6, -1]).box(1.2, 0.05, 0.4, 'marking', [-4, 12.6, -1]);
    b.box(6, 3, 6, 'white', [5, 13.5, -1]);
    return b.build();
}

function barn() {
    const b = new Builder();
    b.box(10, 6, 8, 'barnRed', [0, 3, 0]);
    b.gable(10.6, 3.6, 8.6, 'roofGrey', [0, 6, 0]);
    b.box(4, 4.2, 0.1, 'white', [0, 2.1, 4.3]).box(3.6, 3.8, 0.12, 'barnRed', [0, 2, 4.32]);
    b.box(4.8, 0.25, 0.14, 'white', [0, 2, 4.36], { rot: [0, 0, 40] }).box(4.8, 0.25, 0.14, 'white', [0, 2, 4.36], { rot: [0, 0, -40] });
    b.box(1.2, 1.2, 0.1, 'white', [0, 6.8, 4.32]);
    return b.build();
}

function apartment() {
    const b = new Builder();
    b.box(10, 16, 9, 'wallPeach', [0, 8, 0]);
    b.box(10.4, 0.5, 9.4, 'white', [0, 16.2, 0]);
    windows(b, 10, 16, 9, 6, 4, 'white');
    for (let f = 1; f < 6; f++) b.box(9, 0.15, 1.0, 'white', [0, (16 / 6) * f + 0.1, 5]);
    b.box(2, 2.6, 0.12, 'door', [0, 1.3, 4.56]);
    return b.build();
}

function tower() {
    const b = new Builder();
    b.box(9, 24, 9, 'wallLilac', [0, 12, 0]);
    windows(b, 9, 24, 9, 9, 4, null, 'glass');
    b.box(7, 2, 7, 'roofBlue', [0, 25, 0]);
    b.cyl(0.15, 0.15, 4, 'metal', [2, 28, 2]);
    b.ball(0.25, 'medical', [2, 30, 2], { glow: true });
    return b.build();
}

function tree(kind) {
    const b = new Builder();
    if (kind === 'pine') {
        b.cyl(0.25, 0.35, 2, 'bark', [0, 1, 0], { sides: 6 });
        b.cone(2.2, 3.2, 'leafDark', [0, 3.4, 0], { sides: 7 });
        b.cone(1.7, 2.8, 'leafDark', [0, 5.0, 0], { sides: 7 });
        b.cone(1.1, 2.4, 'leaf', [0, 6.6, 0], { sides: 7 });
    } else if (kind === 'birch') {
        b.cyl(0.16, 0.22, 4.5, 'barkLight', [0, 2.25, 0], { sides: 6 });
        for (const y of [1.2, 2.4, 3.4]) b.box(0.34, 0.1, 0.34, 'trim', [0, y, 0], { rot: [0, 30 * y, 0] });
        b.ball(1.5, 'leafLight', [0, 5.4, 0], { scale: [1, 1.4, 1] });
    } else if (kind === 'palm') {
        for (let i = 0; i < 6; i++) b.cyl(0.2 - i * 0.01, 0.24 - i * 0.01, 1.0, 'bark', [i * 0.12, 0.5 + i * 0.95, 0], { rot: [0, 0, -7], sides: 6 });
        for (let i = 0; i < 6; i++) {
            const a = (i * 60 * Math.PI) / 180;
            b.box(0.5, 0.08, 2.6, 'leaf', [0.7 + Math.sin(a) * 1.2, 6.1, Math.cos(a) * 1.2], { rot: [25, i * 60, 0] });
        }
        b.ball(0.25, 'woodDark', [0.7, 5.9, 0.2], { detail: 0 });
    } else {
        b.cyl(0.3, 0.42, 2.6, 'bark', [0, 1.3, 0], { sides: 6 });
        b.ball(2.0, 'leaf', [0, 4.0, 0]);
        b.ball(1.4, 'leafDark', [1.2, 3.6, 0.6]);
        b.ball(1.3, 'leafLight', [-1.0, 4.6, -0.4]);
    }
    return b.build();
}

// A shade of a palette colour, `k` lighter (above 1) or darker (below 1).
function shade(role, k) {
    const hex = palette[role];
    const c = [1, 3, 5].map((i) => Math.round(Math.min(255, parseInt(hex.slice(i, i + 2), 16) * k)));
    return `#${c.map((v) => v.toString(16).padStart(2, '0')).join('')}`;
}

// Seeded numbers from 0 to 1: the same model looks the same every time.
function seeded(seed) {
    let x = seed;
    return () => ((x = (x * 16807) % 2147483647) / 2147483647);
}

// A wide surface is not one flat colour: a grid of tiles on its top (of a unit box), each a
// little lighter or darker than the surface, so the ground reads at every size.
function tiles(b, role, n, seed, amount = 0.07) {
    const r = seeded(seed);
    for (let i = 0; i < n; i++)
        for (let j = 0; j < n; j++) {
            const k = 1 + (r() * 2 - 1) * amount;
            if (Math.abs(k - 1) < amount * 0.3) continue;
            b.box(1 / n, 1.001, 1 / n, shade(role, k), [-0.5 + (i + 0.5) / n, 0.5, -0.5 + (j + 0.5) / n]);
        }
}

function ground(role, extra) {
    return () => {
        const b = new Builder();
        b.box(1, 1, 1, role, [0, 0.5, 0]);
        tiles(b, role, 8, role.length * 131 + 7);
        if (extra) extra(b);
        return b.build();
    };
}

function road() {
    const b = new Builder();
    b.box(1, 1, 1, 'road', [0, 0.5, 0]);
    b.box(0.04, 1.02, 1, 'marking', [-0.44, 0.5, 0]).box(0.04, 1.02, 1, 'marking', [0.44, 0.5, 0]);
    for (let i = 0; i < 5; i++) b.box(0.03, 1.02, 0.1, 'markingYellow', [0, 0.5, -0.4 + i * 0.2]);
    return b.build();
}

function water() {
    const b = new Builder();
    b.box(1, 0.6, 1, 'waterDeep', [0, 0.3, 0]);
    b.box(1.02, 0.1, 0.04, 'sand', [0, 0.95, 0.5]).box(1.02, 0.1, 0.04, 'sand', [0, 0.95, -0.5]);
    b.box(0.04, 0.1, 1.02, 'sand', [0.5, 0.95, 0]).box(0.04, 0.1, 1.02, 'sand', [-0.5, 0.95, 0]);
    b.part('wave', [0, 0.8, 0], (p) => {
        p.box(0.98, 0.2, 0.98, 'water', [0, 0.8, 0], { material: 'glass' });
        for (let i = 0; i < 6; i++) p.box(0.12, 0.21, 0.02, 'foam', [-0.35 + ((i * 37) % 70) / 100, 0.8, -0.4 + i * 0.15], { glow: true });
    });
    return b.build();
}

function stretcher() {
    const b = new Builder();
    b.box(0.7, 0.1, 2.0, 'fabric', [0, 0.75, 0]);
    b.box(0.72, 0.14, 0.5, 'white', [0, 0.8, 0.72]); // pillow end
    for (const sx of [-1, 1]) {
        b.box(0.05, 0.05, 2.5, 'metal', [sx * 0.36, 0.72, 0]);
        for (const z of [-0.8, 0.8]) {
            b.box(0.05, 0.7, 0.05, 'metal', [sx * 0.33, 0.35, z]);
            b.cyl(0.07, 0.07, 0.05, 'tyre', [sx * 0.33, 0.07, z], { rot: [0, 0, 90], sides: 8 });
        }
    }
    b.box(0.5, 0.02, 0.12, 'medical', [0, 0.81, 0.1]).box(0.12, 0.02, 0.5, 'medical', [0, 0.81, 0.1]);
    return b.build();
}

function billboard() {
    const b = new Builder();
    for (const x of [-2, 2]) b.box(0.25, 4, 0.25, 'metalDark', [x, 2, 0]);
    b.box(6.2, 3.2, 0.2, 'trim', [0, 5, 0]);
    b.box(6, 3, 0.1, 'billboard', [0, 5, 0.12]);
    b.box(2.4, 2.2, 0.04, 'medical', [-1.5, 5, 0.18]);
    b.box(0.5, 1.6, 0.05, 'white', [-1.5, 5, 0.2]).box(1.6, 0.5, 0.05, 'white', [-1.5, 5, 0.2]);
    b.box(2.6, 0.4, 0.04, 'billboardArt', [1.4, 5.6, 0.18]).box(2.2, 0.3, 0.04, 'billboardArt', [1.2, 4.9, 0.18]).box(2.4, 0.3, 0.04, 'robotOrange', [1.3, 4.3, 0.18]);
    return b.build();
}

function tent() {
    const b = new Builder();
    b.gable(5, 3.2, 5, 'canvasOrange', [0, 0, 0]);
    b.gable(1.6, 1.9, 0.05, 'trim', [0, 0, 2.53]);
    for (const z of [-2.3, 0, 2.3]) b.box(0.3, 0.02, 0.2, 'canvasStripe', [0, 3.15, z]);
    b.box(0.8, 0.5, 0.05, 'white', [0, 2.1, 2.55]);
    b.box(0.5, 0.14, 0.06, 'medical', [0, 2.1, 2.58]).box(0.14, 0.4, 0.06, 'medical', [0, 2.1, 2.58]);
    b.cyl(0.04, 0.04, 3.6, 'woodDark', [0, 1.8, 2.6], { sides: 5 });
    b.box(0.3, 0.3, 0.05, 'medical', [0.17, 3.4, 2.6]);
    return b.build();
}

function rock() {
    const b = new Builder();
    b.ball(1.0, 'rock', [0, 0.7, 0], { detail: 0, scale: [1.3, 0.8, 1.1] });
    b.ball(0.6, 'rockDark', [0.9, 0.45, 0.4], { detail: 0 });
    b.ball(0.45, 'rock', [-0.8, 0.35, -0.5], { detail: 0 });
    return b.build();
}

function fence() {
    const b = new Builder();
    for (let i = 0; i <= 4; i++) b.box(0.1, 1, 0.1, 'wood', [-0.5 + i * 0.25, 0.5, 0], { scale: [1, 1, 1] });
    b.box(1, 0.1, 0.06, 'woodDark', [0, 0.75, 0.05]).box(1, 0.1, 0.06, 'woodDark', [0, 0.35, 0.05]);
    return b.build();
}

function wall() {
    const b = new Builder();
    b.box(1, 0.92, 1, 'pavement', [0, 0.46, 0]);
    // Stones of slightly different shades along it, in two courses.
    const r = seeded(41);
    for (const [y, h, n] of [[0.22, 0.42, 8], [0.67, 0.44, 7]])
        for (let i = 0; i < n; i++) b.box(1 / n - 0.008, h, 1.004, shade('pavement', 0.88 + r() * 0.18), [-0.5 + (i + 0.5) / n, y, 0]);
    b.box(1.04, 0.08, 1.04, 'kerb', [0, 0.96, 0]);
    for (let i = 0; i < 4; i++) b.box(0.01, 0.92, 1.01, 'kerb', [-0.375 + i * 0.25, 0.46, 0]);
    return b.build();
}

function lamp() {
    const b = new Builder();
    b.cyl(0.18, 0.22, 0.3, 'trim', [0, 0.15, 0]);
    b.cyl(0.07, 0.09, 4.6, 'trim', [0, 2.5, 0], { sides: 6 });
    b.box(0.1, 0.1, 1.1, 'trim', [0, 4.8, 0.5]);
    b.box(0.4, 0.2, 0.6, 'trim', [0, 4.75, 1.0]);
    b.box(0.32, 0.06, 0.5, 'lampGlow', [0, 4.63, 1.0], { glow: true });
    return b.build();
}

function bench() {
    const b = new Builder();
    for (const z of [-0.15, 0, 0.15]) b.box(1.8, 0.06, 0.12, 'wood', [0, 0.48, z]);
    for (const y of [0.7, 0.86]) b.box(1.8, 0.12, 0.05, 'wood', [0, y, -0.25]);
    for (const x of [-0.75, 0.75]) b.box(0.08, 0.5, 0.5, 'trim', [x, 0.25, 0]).box(0.08, 0.5, 0.06, 'trim', [x, 0.7, -0.25]);
    return b.build();
}

function bridge() {
    const b = new Builder();
    b.box(1, 0.5, 1, 'wood', [0, 0.75, 0]);
    for (let i = 0; i < 8; i++) b.box(1.0, 0.02, 0.06, 'woodDark', [0, 1.01, -0.44 + i * 0.125]);
    for (const sx of [-0.47, 0.47]) {
        b.box(0.06, 0.4, 1, 'woodDark', [sx, 1.2, 0]);
        for (const z of [-0.45, 0, 0.45]) b.box(0.08, 1, 0.08, 'woodDark', [sx, 0.5, z]);
    }
    return b.build();
}

function crate() {
    const b = new Builder();
    b.box(1, 1, 1, 'wood', [0, 0.5, 0]);
    for (const sx of [-1, 1]) {
        b.box(0.02, 1.02, 0.14, 'woodDark', [sx * 0.5, 0.5, 0.43]).box(0.02, 1.02, 0.14, 'woodDark', [sx * 0.5, 0.5, -0.43]);
        b.box(0.14, 1.02, 0.02, 'woodDark', [0.43 * sx, 0.5, 0.5]).box(0.14, 1.02, 0.02, 'woodDark', [0.43 * sx, 0.5, -0.5]);
    }
    b.box(1.3, 0.12, 0.02, 'woodDark', [0, 0.5, 0.51], { rot: [0, 0, 45] });
    return b.build();
}

function barrier() {
    const b = new Builder();
    for (const x of [-0.9, 0.9]) b.box(0.12, 1, 0.5, 'trim', [x, 0.5, 0], { rot: [0, 0, 0] });
    for (let i = 0; i < 5; i++) b.box(0.36, 0.3, 0.08, i % 2 ? 'white' : 'barrierRed', [-0.72 + i * 0.36, 0.8, 0]);
    b.ball(0.08, 'robotOrange', [-0.9, 1.06, 0], { glow: true, detail: 0 });
    return b.build();
}

function bush() {
    const b = new Builder();
    b.ball(0.7, 'leaf', [0, 0.6, 0], { detail: 0, scale: [1.2, 0.9, 1] });
    b.ball(0.5, 'leafDark', [0.6, 0.45, 0.2], { detail: 0 });
    b.ball(0.45, 'leafLight', [-0.55, 0.45, -0.1], { detail: 0 });
    return b.build();
}

function flowers() {
    const b = new Builder();
    b.box(1.2, 0.25, 0.8, 'soil', [0, 0.125, 0]);
    const petals = ['petal', 'petalYellow', 'petalWhite', 'petal', 'petalYellow', 'petalWhite'];
    for (let i = 0; i < 6; i++) {
        const x = -0.4 + (i % 3) * 0.4;
        const z = i < 3 ? -0.18 : 0.18;
        b.cyl(0.02, 0.02, 0.3, 'leafDark', [x, 0.4, z], { sides: 4 });
        b.ball(0.1, petals[i], [x, 0.58, z], { detail: 0 });
    }
    return b.build();
}

function cliff() {
    const b = new Builder();
    b.box(1, 1, 1, 'rock', [0, 0.5, 0]);
    b.box(0.5, 0.3, 1.04, 'rockDark', [-0.2, 0.3, 0]);
    b.box(0.4, 0.35, 1.04, 'rockDark', [0.25, 0.72, 0]);
    // Strata: bands of rock of varied shade and depth across its faces.
    const r = seeded(97);
    for (let i = 0; i < 6; i++) {
        const y = 0.08 + i * 0.15;
        for (let j = 0; j < 4; j++) {
            const w = 0.18 + r() * 0.12;
            b.box(w, 0.05 + r() * 0.05, 1.02 + r() * 0.02, shade('rock', 0.82 + r() * 0.3), [-0.5 + w / 2 + r() * (1 - w), y, 0]);
        }
    }
    b.box(1.04, 0.06, 1.04, 'grass', [0, 1.0, 0]);
    return b.build();
}

/**
 * @param {string} role
 * @param {{arrow?: boolean, door?: boolean}} parts
 */
function marker(role, { arrow, door }) {
    const b = new Builder();
    b.part('pulse', [0, 0.05, 0], (p) => {
        p.ring(1.7, 2.0, role, [0, 0.06, 0], { glow: true, sides: 32 });
        p.ring(1.2, 1.32, role, [0, 0.06, 0], { glow: true, sides: 32 });
    });
    b.cyl(1.5, 1.8, 3.0, role, [0, 1.5, 0], { material: 'beam', sides: 16 });
    b.part('spin', [0, 3.6, 0], (p) => {
        if (arrow) p.cone(0.45, 0.8, role, [0, 3.4, 0], { glow: true, rot: [180, 0, 0], sides: 4 }).box(0.3, 0.5, 0.3, role, [0, 3.95, 0], { glow: true });
        else if (door) p.box(0.9, 0.22, 0.22, role, [0, 3.6, 0], { glow: true }).box(0.22, 0.9, 0.22, role, [0, 3.6, 0], { glow: true });
        else p.ball(0.35, role, [0, 3.6, 0], { glow: true });
    });
    return b.build();
}

// Where the flying ambulance comes down by the hospital: a glowing ring with an H on the
// ground, 12 m across, pulsing like the goal markers.
function landingPad() {
    const b = new Builder();
    b.part('pulse', [0, 0.05, 0], (p) => {
        p.ring(5.4, 6.0, 'landing', [0, 0.06, 0], { glow: true, sides: 40 });
    });
    b.box(0.7, 0.04, 5.0, 'landing', [-1.6, 0.06, 0], { glow: true });
    b.box(0.7, 0.04, 5.0, 'landing', [1.6, 0.06, 0], { glow: true });
    b.box(2.5, 0.04, 0.7, 'landing', [0, 0.06, 0], { glow: true });
    return b.build();
}

// A wooden signpost by the pick-up place: a post, an arrow board with a red cross and a
// small board under it.
function sign() {
    const b = new Builder();
    b.box(0.14, 2.0, 0.14, 'woodDark', [0, 1.0, 0]);
    b.box(1.1, 0.42, 0.08, 'wood', [0.35, 1.7, 0.08]);
    b.cone(0.3, 0.3, 'wood', [1.04, 1.7, 0.08], { rot: [0, 0, -90], sides: 3 });
    b.box(0.3, 0.08, 0.03, 'medical', [0.2, 1.7, 0.13]).box(0.08, 0.3, 0.03, 'medical', [0.2, 1.7, 0.13]);
    b.box(0.5, 0.07, 0.03, 'white', [0.62, 1.7, 0.13]);
    b.box(0.8, 0.3, 0.08, 'white', [-0.15, 1.22, 0.08]).box(0.6, 0.06, 0.03, 'trim', [-0.15, 1.22, 0.13]);
    b.box(0.3, 0.08, 0.3, 'woodDark', [0, 0.04, 0]);
    return b.build();
}

// A small swarm of butterflies, each with its two wings as moving parts that flap.
function butterflies() {
    const b = new Builder();
    const colours = ['petal', 'petalYellow', 'robotOrange', 'eyeCyan', 'petalWhite'];
    for (let i = 0; i < 5; i++) {
        const a = (i / 5) * Math.PI * 2;
        const x = Math.cos(a) * 0.7;
        const z = Math.sin(a) * 0.7;
        const y = 0.25 + ((i * 37) % 5) * 0.12;
        b.box(0.03, 0.03, 0.16, 'trim', [x, y, z]);
        for (const side of [-1, 1]) {
            b.part(`wing${i * 2 + (side > 0 ? 1 : 0)}`, [x, y, z], (p) => {
                p.box(0.2, 0.01, 0.16, colours[i], [x + side * 0.1, y, z]);
            });
        }
    }
    return b.build();
}

// A puff of dust kicked up behind a runner.
function dust() {
    const b = new Builder();
    b.ball(0.14, 'sand', [0, 0.14, 0], { detail: 0 });
    b.ball(0.1, 'pavement', [0.15, 0.1, -0.08], { detail: 0 });
    b.ball(0.08, 'sand', [-0.13, 0.08, 0.06], { detail: 0 });
    b.ball(0.06, 'pavement', [0.02, 0.3, -0.02], { detail: 0 });
    return b.build();
}

export const scenery = {
    'prop.stretcher': stretcher,
    'prop.billboard': billboard,
    'prop.tent': tent,
    'prop.rock': rock,
    'prop.fence': fence,
    'prop.wall': wall,
    'prop.lamp': lamp,
    'prop.bench': bench,
    'prop.bridge': bridge,
    'prop.crate': crate,
    'prop.barrier': barrier,
    'prop.bush': bush,
    'prop.flowers': flowers,
    'prop.cliff': cliff,
    'prop.sign': sign,
    'prop.butterflies': butterflies,
    'prop.dust': dust,
    'tree.oak': () => tree('oak'),
    'tree.pine': () => tree('pine'),
    'tree.birch': () => tree('birch'),
    'tree.palm': () => tree('palm'),
    'building.house': house,
    'building.shop': shop,
    'building.hospital': hospital,
    'building.barn': barn,
    'building.apartment': apartment,
    'building.tower': tower,
    // Patches of darker and lighter grass, so a wide lawn is not one flat colour.
    'ground.grass': ground('grass', (b) => {
        for (let i = 0; i < 14; i++) {
            const w = 0.05 + ((i * 29) % 7) / 100;
            b.box(w, 1.002, w * 1.3, i % 3 ? 'grassDark' : 'leafLight', [-0.45 + ((i * 37) % 90) / 100, 0.5, -0.45 + ((i * 53) % 90) / 100], { rot: [0, (i * 41) % 90, 0] });
        }
    }),
    'ground.road': road,
    'ground.pavement': ground('pavement', (b) => {
        b.box(1.01, 1.01, 0.03, 'kerb', [0, 0.5, 0.49]).box(1.01, 1.01, 0.03, 'kerb', [0, 0.5, -0.49]);
    }),
    'ground.water': water,
    'ground.sand': ground('sand'),
    'ground.dirt': ground('soil'),
    'marker.pickup': () => marker('pickup', {}),
    'marker.handover': () => marker('handover', { arrow: true }),
    'marker.dropoff': () => marker('dropoff', { door: true }),
    'marker.landing': landingPad,
};
