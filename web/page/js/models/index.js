// The model library: every model a Mesh may name (docs/MODELS.md), built once per name and
// shared by its instances, fitted into the Mesh's size box, and animated from the engine's
// state.
import * as THREE from 'three';
import { noteStep } from '../timing.js';
import { characters } from './characters.js';
import { animals } from './animals.js';
import { vehicles } from './vehicles.js';
import { scenery } from './scenery.js';

const builders = { ...characters, ...animals, ...vehicles, ...scenery };

export const modelNames = Object.keys(builders).sort();
export function hasModel(name) {
    return Object.hasOwn(builders, name);
}

// Models that fill their box in x and z; every other one keeps its proportions.
const stretchedProps = new Set(['prop.fence', 'prop.wall', 'prop.cliff', 'prop.bridge']);
export function stretches(name) {
    return name.startsWith('ground.') || stretchedProps.has(name);
}

const prototypes = new Map(); // name -> { group, box }
function prototype(name) {
    let p = prototypes.get(name);
    if (!p) {
        const group = builders[name]();
        group.updateMatrixWorld(true);
        p = { group, box: new THREE.Box3().setFromObject(group) };
        prototypes.set(name, p);
    }
    return p;
}

// The order models are built ahead in: what the showroom shows first (the ambulances on their
// wheels, the robots, and the garage and pad they stand on), as the first screen a player
// opens from the menu is the showroom; then the rest, each group in the library's order.
const showroomStage = new Set(['ground.pavement', 'ground.road', 'marker.landing', 'prop.bush', 'prop.cliff', 'prop.lamp', 'prop.wall']);
const inShowroom = (n) => (n.startsWith('ambulance.') && !n.endsWith('.fly')) || n.startsWith('robot.') || showroomStage.has(n);
export function preparationOrder(names) {
    const first = (n) => (inShowroom(n) ? 0 : 1);
    return [...names].sort((a, b) => first(a) - first(b));
}

// Builds every model ahead, a few per idle period, so that the first screen that shows a
// model finds it built (in preparationOrder). Resolves with the number built.
export function prepareModels({ idle = globalThis.requestIdleCallback ?? ((f) => setTimeout(() => f({ timeRemaining: () => 8 }), 30)), sliceMs = 8 } = {}) {
    const waiting = preparationOrder(modelNames.filter((n) => !prototypes.has(n)));
    const count = waiting.length;
    if (count === 0) return Promise.resolve(0);
    return new Promise((resolve) => {
        const slice = (deadline) => {
            const end = performance.now() + Math.min(sliceMs, Math.max(1, deadline?.timeRemaining?.() ?? sliceMs));
            do {
                const name = waiting.shift();
                const t0 = performance.now();
                prototype(name);
                noteStep(`model ${name}`, t0);
            } while (waiting.length > 0 && performance.now() < end);
            if (waiting.length > 0) idle(slice, { timeout: 1000 });
            else resolve(count);
        };
        idle(slice, { timeout: 1000 });
    });
}

// Whether the model has parts the view moves (limbs, wheels, rotors, waves, markers);
// the others are drawn as instances of one mesh.
export function hasMovingParts(name) {
    let moving = false;
    prototype(name).group.traverse((o) => {
        if (o.userData.part) moving = true;
    });
    return moving;
}

// A new instance of the model: `object` is to be placed inside the object's transform and
// fitted with fitModel; `parts` are its moving parts by name (several wheels and rotors
// share a prefix: wheel0, wheel1...).
export function createModel(name) {
    const { group, box } = prototype(name);
    const object = group.clone(); // shares the geometry and the materials
    const parts = {};
    const flat = name.startsWith('ground.');
    object.traverse((o) => {
        if (o.userData.part) parts[o.userData.part] = o;
        if (flat) o.castShadow = false; // the ground receives shadows; it would shade itself
    });
    for (const o of Object.values(parts)) {
        o.userData.rest = o.rotation.clone();
        o.userData.y0 = o.position.y;
    }
    return { name, object, parts, box, phase: 0 };
}

// Makes an instance see-through (a ghost of a run): its parts take translucent copies of
// their materials, shared by every instance of that opacity, and neither cast nor receive
// shadows. They write no depth, so whatever stands behind the instance stays in view.
const seeThroughMaterials = new Map(); // "uuid:opacity" -> material
export function seeThrough(model, opacity) {
    model.object.traverse((o) => {
        if (!o.isMesh) return;
        const key = `${o.material.uuid}:${opacity}`;
        let m = seeThroughMaterials.get(key);
        if (!m) {
            m = o.material.clone();
            m.transparent = true;
            m.opacity = o.material.opacity * opacity;
            m.depthWrite = false;
            seeThroughMaterials.set(key, m);
        }
        o.material = m;
        o.castShadow = false;
        o.receiveShadow = false;
    });
    return model;
}

// Fits the model into a box of `size` centred on the origin (the fitting rule of
// docs/MODELS.md). Models are built facing the engine's forward; the view mirrors z, so
// the model is turned half round to face forward in the mirrored world.
export function fitModel(model, size) {
    const [sx, sy, sz] = size.map((v) => Math.max(Math.abs(Number(v) || 0), 1e-3));
    const { box } = model;
    const w = Math.max(box.max.x - box.min.x, 1e-3);
    const h = Math.max(box.max.y - box.min.y, 1e-3);
    const d = Math.max(box.max.z - box.min.z, 1e-3);
    const s = stretches(model.name) ? [sx / w, sy / h, sz / d] : [sy / h, sy / h, sy / h];
    const o = model.object;
    o.scale.set(s[0], s[1], s[2]);
    o.rotation.set(0, Math.PI, 0);
    const cx = (box.min.x + box.max.x) / 2;
    const cz = (box.min.z + box.max.z) / 2;
    o.position.set(cx * s[0], -sy / 2 - box.min.y * s[1], cz * s[2]);
}

// What a figure does, from the engine's state of its object: the clip player's clip, the
// animator's parameters and the speed it moves at.
export function poseOf(anim, speed, hint) {
    const params = (anim && anim.params) || {};
    const clip = ((anim && anim.clip) || '').toLowerCase();
    if (hint === 'carry') return speed > 0.3 ? 'carry-walk' : 'carry';
    if (params.isDied || clip === 'die' || clip === 'fall') return 'fall';
    if (params.run === true || clip === 'run' || params.Run === true) {
        // A running clip on a slow walker (a pedestrian strolling) is a walk.
        if (speed > 0.1 && speed < 2.5) return 'walk';
        return speed > 0.1 || clip === 'run' ? 'run' : 'flee';
    }
    if (speed > 3.2) return 'run';
    if (speed > 0.3) return 'walk';
    const state = Number(params.newstate ?? params.state ?? 0);
    if (state === 2) return 'walk';
    if (state === 1 || hint === 'wave') return 'wave';
    return 'idle';
}

const swingOf = { walk: 0.55, run: 0.9, flee: 0.9, 'carry-walk': 0.4 };
const paceOf = { walk: 7, run: 12, flee: 12, 'carry-walk': 6 };

function turn(part, x = 0, y = 0, z = 0) {
    if (!part) return;
    const r = part.userData.rest;
    part.rotation.set(r.x + x, r.y + y, r.z + z);
}

// Moves the parts: `pose` from poseOf, `t` the page's clock in seconds, `dt` the frame
// time, `travel` the distance the object went this frame (wheels), `active` whether
// rotors and machines run.
export function animateModel(model, { pose = 'idle', t = 0, dt = 0, travel = 0 }) {
    const p = model.parts;
    const swing = swingOf[pose] || 0;
    model.phase += dt * (paceOf[pose] || 0);
    const a = Math.sin(model.phase) * swing;
    turn(p.legL, a);
    turn(p.legR, -a);
    turn(p.legFL, a);
    turn(p.legBR, a);
    turn(p.legFR, -a);
    turn(p.legBL, -a);
    if (pose === 'wave') {
        turn(p.armL, 0, 0, 0);
        turn(p.armR, 0, 0, 2.6 + Math.sin(t * 9) * 0.35);
    } else if (pose === 'carry' || pose === 'carry-walk') {
        // Both arms forward and down, the hands on the near ends of the stretcher's rails.
        turn(p.armL, -0.85);
        turn(p.armR, -0.85);
    } else if (pose === 'fall') {
        turn(p.armL, 0, 0, -0.6);
        turn(p.armR, 0, 0, 0.6);
        for (const n of ['legFL', 'legFR', 'legBL', 'legBR']) turn(p[n], n.includes('F') ? 1.2 : -1.2);
    } else {
        const idle = Math.sin(t * 2) * 0.05;
        turn(p.armL, -a * 1.2, 0, idle);
        turn(p.armR, a * 1.2, 0, -idle);
    }
    const bob = pose === 'idle' ? Math.sin(t * 2.2) * 0.06 : pose === 'fall' ? 0.5 : Math.sin(model.phase * 2) * 0.06;
    turn(p.head, bob);
    turn(p.tail, 0, Math.sin(t * (pose === 'idle' ? 5 : 10)) * 0.5);
    // Wheels turn by the distance driven (radius about 0.45 m before fitting).
    if (travel) {
        const k = travel / (0.45 * (model.object.scale.y || 1));
        for (let i = 0; p[`wheel${i}`]; i++) p[`wheel${i}`].rotation.x += k;
    }
    for (let i = 0; p[`rotor${i}`]; i++) p[`rotor${i}`].rotation.y = t * (i % 2 ? -28 : 28);
    // Butterfly wings flap about the body, each pair a little out of step with the next.
    for (let i = 0; p[`wing${i}`]; i++) turn(p[`wing${i}`], 0, 0, (i % 2 ? 1 : -1) * (0.3 + 0.7 * Math.abs(Math.sin(t * 14 + (i >> 1)))));
    if (p.wave) p.wave.position.y = p.wave.userData.y0 + Math.sin(t * 1.6) * 0.04;
    if (p.pulse) p.pulse.scale.setScalar(1 + 0.12 * Math.sin(t * 4));
    if (p.spin) {
        p.spin.rotation.y = t * 1.8;
        p.spin.position.y = p.spin.userData.y0 + Math.sin(t * 3) * 0.2;
    }
}
