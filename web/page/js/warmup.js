// Shader warm-up, started by the player's first touch, click or key. three.js compiles a program the first time it
// draws a kind of material under a kind of light; done on the first draw of the showroom or
// of a level, that is a long stall of the main thread. Here every kind the game draws is
// drawn once, off screen, in small steps on idle time: the lit, glowing, glass and beam
// materials of the model library, alone and as instances (still models are batched), the
// plain shapes, the particles, in the studio light and under a level's sky with its fog,
// with the shadow map. The programs are kept by the renderer and the real draws reuse them.
import * as THREE from 'three';
import { materials } from './models/parts.js';
import { looks, studio, skyTexture } from './lighting.js';
import { noteStep } from './timing.js';
import { compileAhead } from './gpuwait.js';

// The materials the view draws with, made alike where the view makes its own per mesh
// (programs are shared by materials of equal settings).
function warmMaterials() {
    const shape = new THREE.MeshLambertMaterial();
    const seeThrough = new THREE.MeshLambertMaterial({ transparent: true, opacity: 0.5, depthWrite: false });
    return { ...materials, shape, seeThrough };
}

// A scene lit as the game lights one: a fill, a sun with the shadow map, the sky and fog.
const skies = new Map();
function litScene(look) {
    const scene = new THREE.Scene();
    if (!skies.has(look)) skies.set(look, skyTexture(look));
    scene.background = skies.get(look);
    scene.fog = look.fog ? new THREE.Fog(look.fog, look.fogNear, look.fogFar) : null;
    scene.add(new THREE.HemisphereLight(look.fillSky, look.fillGround, look.fill));
    const sun = new THREE.DirectionalLight(look.key, look.keyIntensity);
    sun.castShadow = true;
    sun.shadow.mapSize.set(1024, 1024);
    sun.position.set(5, 10, 5);
    scene.add(sun, sun.target);
    return scene;
}

const box = new THREE.BoxGeometry(1, 1, 1);
// One material kind, alone and as instances (still models are batched).
function kindScene(look, name, material) {
    const scene = litScene(look);
    const lit = name === 'lit' || name === 'shape';
    for (const m of [new THREE.Mesh(box, material), new THREE.InstancedMesh(box, material, 2)]) {
        m.castShadow = lit;
        m.receiveShadow = lit;
        m.position.set(0, 0, -3);
        scene.add(m);
    }
    return scene;
}

function particleScene(look) {
    const scene = litScene(look);
    const points = new THREE.BufferGeometry();
    points.setAttribute('position', new THREE.Float32BufferAttribute([0, 0, -3], 3));
    points.setAttribute('color', new THREE.Float32BufferAttribute([1, 1, 1], 3));
    scene.add(new THREE.Points(points, new THREE.PointsMaterial({ size: 0.25, vertexColors: true, transparent: true, depthWrite: false, toneMapped: false })));
    return scene;
}

// Runs the steps one per idle period; resolves with what each step took (ms).
// `first`: a step of the caller's, run before the others.
export function warmUp(renderer, { idle = globalThis.requestIdleCallback ?? ((f) => setTimeout(f, 30)), now = () => performance.now(), first = null } = {}) {
    const kinds = warmMaterials();
    const camera = new THREE.PerspectiveCamera(60, 1, 0.3, 1000);
    // One small sRGB target: what is drawn there is never seen, and its programs are the
    // screen's (no tone mapping, sRGB output).
    const target = new THREE.WebGLRenderTarget(4, 4);
    target.texture.colorSpace = THREE.SRGBColorSpace;
    const draw = (scene) => () => {
        const before = renderer.getRenderTarget();
        renderer.setRenderTarget(target);
        renderer.render(scene, camera);
        renderer.setRenderTarget(before);
    };
    const named = (what, run) => Object.assign(run, { what });
    const steps = first ? [named('first', first)] : [];
    for (const look of [studio, looks['sky-day']]) {
        // One kind per step: each compiles (in parallel where the browser can), then draws
        // once for its shadow pass.
        for (const [name, material] of Object.entries(kinds)) {
            const scene = kindScene(look, name, material);
            steps.push(named(`compile ${name}`, () => compileAhead(renderer, scene, camera) ?? undefined), named(`draw ${name}`, draw(scene)));
        }
        const particles = particleScene(look);
        steps.push(named('compile particles', () => compileAhead(renderer, particles, camera) ?? undefined), named('draw particles', draw(particles)));
    }
    const took = [];
    return new Promise((resolve) => {
        const next = () => {
            const step = steps.shift();
            if (!step) {
                target.dispose();
                return resolve(took);
            }
            idle(async () => {
                const t0 = now();
                const done = step();
                noteStep(`warm-up: ${step.what}`, t0);
                await done;
                took.push(now() - t0);
                next();
            }, { timeout: 500 });
        };
        next();
    });
}
