// Short effects a player expects: sparkles when the animal is lifted onto the stretcher,
// a burst of stars when it is delivered, a splash when the robot or the ambulance goes into
// water, and confetti behind the win panel. One pool of particles, one draw call; each
// particle is drawn in the shape of its kind (a four-pointed twinkle, a paper strip that
// turns as it falls, a round drop that fades) and fades out at the end of its life.
import * as THREE from 'three';
import { wonShown } from './roles.js';
import { isPlayer } from './camera.js';

const size = 600;
const gravity = -9;
const kinds = { sparkle: 0, confetti: 1, drop: 2 };

const vertexShader = `
attribute vec3 tint;
attribute vec3 look; // kind, turn (radians), share of life left
varying vec3 vColor;
varying vec3 vLook;
void main() {
    vColor = tint;
    vLook = look;
    vec4 at = modelViewMatrix * vec4(position, 1.0);
    float big = look.x > 1.5 ? 0.22 : (look.x > 0.5 ? 0.3 : 0.42);
    gl_PointSize = min(big * 500.0 / max(-at.z, 0.1), 26.0);
    gl_Position = projectionMatrix * at;
}`;
const fragmentShader = `
varying vec3 vColor;
varying vec3 vLook;
void main() {
    vec2 p = gl_PointCoord * 2.0 - 1.0;
    float alpha;
    if (vLook.x > 1.5) {
        alpha = 1.0 - smoothstep(0.6, 1.0, length(p));          // a drop
    } else if (vLook.x > 0.5) {
        float c = cos(vLook.y), s = sin(vLook.y);
        vec2 q = vec2(c * p.x - s * p.y, s * p.x + c * p.y);
        q.y *= 0.35 + 0.65 * abs(cos(vLook.y * 1.7));         // a strip that turns over
        alpha = step(abs(q.x), 0.9) * step(abs(q.y), 0.35);
    } else {
        float a = abs(p.x) * abs(p.y);                        // a four-pointed twinkle
        alpha = 1.0 - smoothstep(0.0, 0.06, a) * smoothstep(0.2, 0.9, length(p)) - smoothstep(0.9, 1.0, length(p));
    }
    alpha *= clamp(vLook.z * 3.0, 0.0, 1.0);
    if (alpha < 0.05) discard;
    gl_FragColor = vec4(vColor, alpha);
}`;

export function createEffects(scene) {
    const pos = new Float32Array(size * 3);
    const col = new Float32Array(size * 3);
    const vel = new Float32Array(size * 3);
    const life = new Float32Array(size);
    const lifetimeOf = new Float32Array(size);
    const spinRate = new Float32Array(size);
    const look = new Float32Array(size * 3); // kind, turn, share of life left
    const geometry = new THREE.BufferGeometry();
    geometry.setAttribute('position', new THREE.BufferAttribute(pos, 3));
    geometry.setAttribute('tint', new THREE.BufferAttribute(col, 3));
    geometry.setAttribute('look', new THREE.BufferAttribute(look, 3));
    const material = new THREE.ShaderMaterial({ vertexShader, fragmentShader, transparent: true, depthWrite: false });
    const points = new THREE.Points(geometry, material);
    points.frustumCulled = false;
    scene.add(points);
    let next = 0;
    let seed = 1;
    // Seeded, so the same moment looks the same every time.
    const rand = () => ((seed = (seed * 16807) % 2147483647) / 2147483647);
    const colour = new THREE.Color();

    function burst(at, count, { colours, kind = kinds.sparkle, speed = 4, up = 5, spread = 1, lifetime = 1.2 }) {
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
            lifetimeOf[k] = life[k];
            spinRate[k] = (rand() - 0.5) * 12;
            look[k * 3] = kind;
            look[k * 3 + 1] = rand() * Math.PI;
            look[k * 3 + 2] = 1;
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
                burst(v, 40, { colours: confetti, kind: kinds.confetti, speed: 4, up: 6, spread: 2, lifetime: 2 });
            }
        },
        update(snapshot, drawn, dt) {
            // Splash: a player in a pond, once per pond and visit.
            const waters = drawn.filter((e) => e.name === 'ground.water');
            for (const w of waters) {
                box.setFromObject(w.holder).expandByScalar(0.3);
                const inside = drawn.some((e) => isPlayer(e) && box.containsPoint(e.holder.position));
                if (inside && !wet.has(w)) burst(v.copy(w.holder.position).setY(box.max.y), 120, { colours: splash, kind: kinds.drop, speed: 4, up: 8, spread: 3 });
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
                burst(ahead, 180, { colours: confetti, kind: kinds.confetti, speed: 5, up: 7, spread: 7, lifetime: 3 });
            }
            winShown = won;
            for (let k = 0; k < size; k++) {
                if (life[k] <= 0) {
                    pos[k * 3 + 1] = -1000;
                    continue;
                }
                life[k] -= dt;
                look[k * 3 + 1] += spinRate[k] * dt;
                look[k * 3 + 2] = Math.max(life[k], 0) / (lifetimeOf[k] || 1);
                // Paper flutters down slowly; drops and sparks fall.
                const paper = look[k * 3] === kinds.confetti;
                vel[k * 3 + 1] += gravity * dt * (paper ? 0.25 : 0.6);
                if (paper) vel[k * 3 + 1] = Math.max(vel[k * 3 + 1], -1.6);
                pos[k * 3] += vel[k * 3] * dt;
                pos[k * 3 + 1] += vel[k * 3 + 1] * dt;
                pos[k * 3 + 2] += vel[k * 3 + 2] * dt;
            }
            geometry.attributes.position.needsUpdate = true;
            geometry.attributes.tint.needsUpdate = true;
            geometry.attributes.look.needsUpdate = true;
        },
    };
}
