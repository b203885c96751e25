// The night sky over a level: stars and the moon, drawn as points and a disc in the world
// (not in the sky's gradient, which is stretched across the screen) on a dome that travels
// with the camera, so they stand still as the camera turns and are never reached.
import * as THREE from 'three';

const radius = 400; // within the camera's far plane, beyond everything of a level
const starCount = 700;

// Seeded numbers from 0 to 1: the same sky every night.
function seeded(seed) {
    let x = seed;
    return () => ((x = (x * 16807) % 2147483647) / 2147483647);
}

function stars() {
    const r = seeded(2029);
    const positions = [];
    const colours = [];
    for (let i = 0; i < starCount; i++) {
        // Evenly over the dome above the horizon, fewer near it (the haze hides them).
        const y = 0.08 + 0.92 * Math.sqrt(r());
        const around = r() * Math.PI * 2;
        const flat = Math.sqrt(1 - y * y);
        positions.push(Math.cos(around) * flat * radius, y * radius, Math.sin(around) * flat * radius);
        const bright = 0.55 + 0.45 * r();
        const warm = r() < 0.2;
        colours.push(bright, bright * (warm ? 0.92 : 0.97), bright * (warm ? 0.8 : 1));
    }
    const g = new THREE.BufferGeometry();
    g.setAttribute('position', new THREE.Float32BufferAttribute(positions, 3));
    g.setAttribute('color', new THREE.Float32BufferAttribute(colours, 3));
    const m = new THREE.PointsMaterial({ size: 2.5, sizeAttenuation: false, vertexColors: true, fog: false, depthWrite: false, toneMapped: false });
    return new THREE.Points(g, m);
}

// A canvas of the page, or one of its own where the view draws in a worker.
function canvas2d(size) {
    if (typeof document === 'undefined') return new OffscreenCanvas(size, size);
    const c = document.createElement('canvas');
    c.width = c.height = size;
    return c;
}

// The moon: a pale disc with a few darker seas, in a soft halo.
function moonTexture() {
    const size = 128;
    const c = canvas2d(size);
    const g = c.getContext('2d');
    const mid = size / 2;
    const halo = g.createRadialGradient(mid, mid, size * 0.16, mid, mid, mid);
    halo.addColorStop(0, 'rgba(220,230,255,0.45)');
    halo.addColorStop(1, 'rgba(220,230,255,0)');
    g.fillStyle = halo;
    g.fillRect(0, 0, size, size);
    g.fillStyle = '#f4f1e4';
    g.beginPath();
    g.arc(mid, mid, size * 0.17, 0, Math.PI * 2);
    g.fill();
    g.fillStyle = '#d9d5c4';
    for (const [x, y, r] of [[-0.05, -0.04, 0.05], [0.06, 0.02, 0.035], [-0.01, 0.07, 0.03]]) {
        g.beginPath();
        g.arc(mid + x * size, mid + y * size, r * size, 0, Math.PI * 2);
        g.fill();
    }
    const t = new THREE.CanvasTexture(c);
    t.colorSpace = THREE.SRGBColorSpace;
    return t;
}

function moon() {
    const m = new THREE.SpriteMaterial({ map: moonTexture(), fog: false, depthWrite: false, toneMapped: false });
    const s = new THREE.Sprite(m);
    s.scale.setScalar(radius * 0.22);
    return s;
}

export function createNightSky(scene) {
    const group = new THREE.Group();
    const moonSprite = moon();
    group.add(stars(), moonSprite);
    // Behind everything of the level: drawn first and writing no depth.
    group.traverse((o) => (o.renderOrder = -1));
    group.visible = false;
    scene.add(group);
    const ahead = new THREE.Vector3();
    return {
        // Shows the sky or not, seen from `camera`. The moon rises where the camera looks
        // when the night comes in (low over the horizon), so the
        // opening picture of a night level has it, and stays there.
        update(shown, camera) {
            if (shown && !group.visible) {
                camera.getWorldDirection(ahead).setY(0);
                if (ahead.lengthSq() < 1e-6) ahead.set(0, 0, -1);
                ahead.normalize().applyAxisAngle(THREE.Object3D.DEFAULT_UP, -0.06);
                moonSprite.position.copy(ahead).multiplyScalar(Math.cos(0.17)).setY(Math.sin(0.17)).multiplyScalar(radius * 0.9);
            }
            group.visible = shown;
            if (shown) group.position.copy(camera.position);
        },
    };
}
