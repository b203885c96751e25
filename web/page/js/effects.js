// Short effects a player expects: sparkles when the animal is lifted onto the stretcher,
// a burst of stars when it is delivered, a splash when the robot or the ambulance goes into
// water, and confetti behind the win panel. One pool of particles, one draw call.
import * as THREE from 'three';
import { wonShown } from './roles.js';

const size = 600;
const gravity = -9;

export function createEffects(scene) {
    const pos = new Float32Array(size * 3);
    const col = new Float32Array(size * 3);
    const vel = new Float32Array(size * 3);
    const life = new Float32Array(size);
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute('position', new THREE.BufferAttribute(pos, 3));
    geometry.setAttribute('color', new THREE.BufferAttribute(col, 3));
    const material = new THREE.PointsMaterial({ size: 0.25, vertexColors: true, transparent: true, depthWrite: false, toneMapped: false });
    const points = new THREE.Points(geometry, material);
    points.frustumCulled = false;
    scene.add(points);
    let next = 0;
    let seed = 1;
    // Seeded, so the same moment looks the same every time.
    const rand = () => ((seed = (seed * 16807) % 2147483647) / 2147483647);
    const colour = new THREE.Color();

    function burst(at, count, { colours, speed = 4, up = 5, spread = 1, lifetime = 1.2 }) {
        for (let i = 0; i < count; i++) {
            const k = next;
            next = (next + 1) % size;
            pos[k * 3] = at.x + (rand() - 0.5) * spread;
            pos[k * 3 + 1] = at.y + rand() * spread * 0.5;
            pos[k * 3 + 2] = at.z + (rand() - 0.5) * spread;
            const a = rand() * Math.PI * 2;
            const r = speed * (0.3 + rand() * 0.7);
            vel[k * 3] = Math.cos(a) * r;
            vel[k * 3 + 1] = up * (0.5 + rand() * 0.5);
            vel[k * 3 + 2] = Math.sin(a) * r;
            colour.set(colours[i % colours.length]);
            col.set([colour.r, colour.g, colour.b], k * 3);
            life[k] = lifetime * (0.6 + rand() * 0.4);
        }
    }

    const sparkle = ['#FFE45C', '#FFFFFF', '#FFC93C'];
    const stars = ['#4ADE80', '#FFE45C', '#38B6FF', '#FFFFFF'];
    const confetti = ['#E23B3B', '#FFC93C', '#4ADE80', '#38B6FF', '#8E6CEF', '#FF9F1C'];
    const splash = ['#E6F6FF', '#3BA7E0', '#FFFFFF'];
    const wet = new Set();
    let winShown = false;
    const box = new THREE.Box3();
    const v = new THREE.Vector3();

    return {
        appeared(m) {
            if (m.model === 'prop.stretcher' && m.position) {
                burst(v.set(m.position[0], m.position[1] + 1, -m.position[2]), 40, { colours: sparkle, speed: 2.5, up: 4 });
            }
        },
        vanished(entry) {
            if (entry.name === 'marker.dropoff' || entry.name === 'marker.handover') {
                burst(v.copy(entry.holder.position).setY(entry.holder.position.y + 1), 80, { colours: stars, speed: 5, up: 7, spread: 2 });
            }
        },
        update(snapshot, drawn, dt) {
            // Splash: a player in a pond, once per pond and visit.
            const waters = drawn.filter((e) => e.name === 'ground.water');
            for (const w of waters) {
                box.setFromObject(w.holder).expandByScalar(0.3);
                const inside = drawn.some((e) => e.name && (e.name.startsWith('robot.') || e.name.startsWith('ambulance.')) && box.containsPoint(e.holder.position));
                if (inside && !wet.has(w)) burst(v.copy(w.holder.position).setY(box.max.y), 120, { colours: splash, speed: 4, up: 8, spread: 3 });
                if (inside) wet.add(w);
                else wet.delete(w);
            }
            // Confetti behind the win panel.
            const won = wonShown(snapshot.ui);
            const cam = snapshot.camera;
            if (won && !winShown && cam) {
                const c = new THREE.Vector3(cam.position[0], cam.position[1], -cam.position[2]);
                const q = new THREE.Quaternion(-cam.rotation[0], -cam.rotation[1], cam.rotation[2], cam.rotation[3]);
                const ahead = new THREE.Vector3(0, 0, -10).applyQuaternion(q).add(c);
                burst(ahead, 300, { colours: confetti, speed: 5, up: 7, spread: 6, lifetime: 3 });
            }
            winShown = won;
            for (let k = 0; k < size; k++) {
                if (life[k] <= 0) {
                    pos[k * 3 + 1] = -1000;
                    continue;
                }
                life[k] -= dt;
                vel[k * 3 + 1] += gravity * dt * 0.6;
                pos[k * 3] += vel[k * 3] * dt;
                pos[k * 3 + 1] += vel[k * 3 + 1] * dt;
                pos[k * 3 + 2] += vel[k * 3 + 2] * dt;
            }
            geometry.attributes.position.needsUpdate = true;
            geometry.attributes.color.needsUpdate = true;
        },
    };
}
