// The 3D view: three.js draws the snapshot's meshes, lights, camera and sky.
//
// The engine is left-handed (x right, y up, z forward); three.js is right-handed. Mirroring
// z maps one onto the other: a position (x, y, z) becomes (x, y, -z) and a rotation
// quaternion (x, y, z, w) becomes (-x, -y, z, w). The engine's camera looks along its +z,
// which after the mirror is three.js's -z, so cameras need nothing more.
import * as THREE from 'three';

// Sky colours by the sky material's name: top of the sky, horizon.
const skies = {
    'sky-day': ['#3f8fd8', '#cfe8f7'],
    'sky-dusk': ['#3a2d63', '#f4a261'],
    'sky-overcast': ['#8d99a6', '#d5dadf'],
};
// Scenes without a sky or a camera (menus, showroom) get a backdrop of the game's blue.
const backdrop = ['#16507f', '#5fa6d9'];
// Pitched down 50 degrees and turned 30: the sun of a scene that has none.
const fallbackSun = new THREE.Quaternion()
    .setFromEuler(new THREE.Euler((50 * Math.PI) / 180, (30 * Math.PI) / 180, 0, 'YXZ'))
    .toArray();

export function mirrorPosition(p) {
    return [p[0], p[1], -p[2]];
}
export function mirrorRotation(q) {
    return [-q[0], -q[1], q[2], q[3]];
}

function gradientTexture([top, bottom]) {
    const c = document.createElement('canvas');
    c.width = 2;
    c.height = 256;
    const g = c.getContext('2d');
    const grad = g.createLinearGradient(0, 0, 0, 256);
    grad.addColorStop(0, top);
    grad.addColorStop(1, bottom);
    g.fillStyle = grad;
    g.fillRect(0, 0, 2, 256);
    const t = new THREE.CanvasTexture(c);
    t.colorSpace = THREE.SRGBColorSpace;
    return t;
}

function geometryFor(shape, size) {
    const [sx, sy, sz] = size.map((v) => Math.max(Math.abs(Number(v) || 0), 1e-4));
    switch (shape) {
        case 'sphere': {
            const g = new THREE.SphereGeometry(0.5, 20, 14);
            g.scale(sx, sy, sz);
            return g;
        }
        case 'capsule': {
            // Along its longest side (animals lie along z, people stand along y); the size
            // on that side is the whole capsule, caps included.
            const along = sz > sy && sz >= sx ? 'z' : sx > sy && sx > sz ? 'x' : 'y';
            const long = along === 'z' ? sz : along === 'x' ? sx : sy;
            const [a, b] = along === 'z' ? [sx, sy] : along === 'x' ? [sy, sz] : [sx, sz];
            const d = Math.max(a, b);
            const g = new THREE.CapsuleGeometry(0.5, Math.max(long / d - 1, 0), 6, 14);
            g.scale(a / 1, d, b / 1);
            if (along === 'z') g.rotateX(Math.PI / 2);
            if (along === 'x') g.rotateZ(Math.PI / 2);
            return g;
        }
        case 'cylinder': {
            const g = new THREE.CylinderGeometry(0.5, 0.5, 1, 20);
            g.scale(sx, sy, sz);
            return g;
        }
        case 'plane': {
            const g = new THREE.PlaneGeometry(sx, sz);
            g.rotateX(-Math.PI / 2);
            return g;
        }
        default:
            return new THREE.BoxGeometry(sx, sy, sz);
    }
}

export function createView(canvas) {
    let renderer;
    try {
        renderer = new THREE.WebGLRenderer({ canvas, antialias: true, powerPreference: 'high-performance' });
    } catch (err) {
        return null; // no WebGL: the game runs with its HTML interface only
    }
    // Resolution follows the frame rate: a slow device draws fewer pixels (down to half the
    // CSS pixels) rather than fewer frames, and gets them back when it keeps up again.
    const bestRatio = Math.min(window.devicePixelRatio || 1, 2);
    let ratio = bestRatio;
    let lastDraw = 0;
    let interval = 16;
    let sinceChange = 0;
    renderer.setPixelRatio(ratio);
    function adaptResolution(now) {
        if (lastDraw) interval += (Math.min(now - lastDraw, 250) - interval) * 0.05;
        lastDraw = now;
        if (++sinceChange < 90) return;
        let next = ratio;
        if (interval > 40 && ratio > 0.5) next = Math.max(0.5, ratio * 0.75);
        else if (interval < 22 && ratio < bestRatio) next = Math.min(bestRatio, ratio / 0.85);
        if (next !== ratio) {
            ratio = next;
            renderer.setPixelRatio(ratio);
            resize();
            sinceChange = 0;
        }
    }
    renderer.shadowMap.enabled = true;
    renderer.shadowMap.type = THREE.PCFShadowMap;

    const scene = new THREE.Scene();
    const camera = new THREE.PerspectiveCamera(60, 1, 0.3, 1000);
    const hemi = new THREE.HemisphereLight(0xddeeff, 0x556644, 0.9);
    scene.add(hemi);
    const suns = [];

    const geometries = new Map(); // "shape:sx,sy,sz" -> geometry, shared by meshes
    const meshes = new Map(); // snapshot id -> { mesh, key }
    const skyTextures = new Map();
    let skyName;

    function geometry(shape, size) {
        const key = `${shape}:${size.join(',')}`;
        let g = geometries.get(key);
        if (!g) {
            g = geometryFor(shape, size);
            geometries.set(key, g);
        }
        return { g, key };
    }

    function setSky(name) {
        const colours = skies[name] || backdrop;
        const key = skies[name] ? name : '';
        if (key === skyName) return;
        skyName = key;
        if (!skyTextures.has(key)) skyTextures.set(key, gradientTexture(colours));
        scene.background = skyTextures.get(key);
        scene.fog = skies[name] ? new THREE.Fog(colours[1], 120, 420) : null;
    }

    function syncMeshes(list) {
        const seen = new Set();
        for (const m of list) {
            if (!m || m.id === undefined) continue;
            seen.add(m.id);
            const size = Array.isArray(m.size) ? m.size : [1, 1, 1];
            const { g, key } = geometry(m.shape || 'box', size);
            let entry = meshes.get(m.id);
            if (!entry) {
                const material = new THREE.MeshLambertMaterial();
                entry = { mesh: new THREE.Mesh(g, material), key };
                scene.add(entry.mesh);
                meshes.set(m.id, entry);
            } else if (entry.key !== key) {
                entry.mesh.geometry = g;
                entry.key = key;
            }
            const mesh = entry.mesh;
            const c = Array.isArray(m.color) ? m.color : [0.8, 0.8, 0.8];
            mesh.material.color.setRGB(c[0], c[1], c[2], THREE.SRGBColorSpace);
            const opacity = m.opacity ?? 1;
            const transparent = opacity < 1;
            if (mesh.material.transparent !== transparent) {
                mesh.material.transparent = transparent;
                mesh.material.depthWrite = !transparent;
                mesh.material.needsUpdate = true;
            }
            mesh.material.opacity = opacity;
            mesh.castShadow = m.shadows !== false && !transparent;
            mesh.receiveShadow = !transparent;
            const p = mirrorPosition(m.position || [0, 0, 0]);
            mesh.position.set(p[0], p[1], p[2]);
            const q = mirrorRotation(m.rotation || [0, 0, 0, 1]);
            mesh.quaternion.set(q[0], q[1], q[2], q[3]);
            const s = m.scale || [1, 1, 1];
            mesh.scale.set(s[0], s[1], s[2]);
        }
        for (const [id, entry] of meshes) {
            if (seen.has(id)) continue;
            scene.remove(entry.mesh);
            entry.mesh.material.dispose();
            meshes.delete(id);
        }
    }

    function syncLights(list, focus) {
        // Without a light of its own a scene is lit from above, behind the viewer's left.
        const lights = list.length ? list : [{ rotation: fallbackSun, intensity: 0.8, color: [1, 1, 1] }];
        while (suns.length < lights.length) {
            const sun = new THREE.DirectionalLight(0xffffff, 1);
            sun.castShadow = suns.length === 0; // one shadow map is cheap enough on phones
            sun.shadow.mapSize.set(1024, 1024);
            const cam = sun.shadow.camera;
            cam.left = cam.bottom = -40;
            cam.right = cam.top = 40;
            cam.near = 1;
            cam.far = 200;
            scene.add(sun, sun.target);
            suns.push(sun);
        }
        while (suns.length > lights.length) {
            const sun = suns.pop();
            scene.remove(sun, sun.target);
            sun.dispose();
        }
        lights.forEach((l, i) => {
            const sun = suns[i];
            const q = mirrorRotation(l.rotation || [0, 0, 0, 1]);
            // The light shines along its forward axis: engine +z, mirrored.
            const dir = new THREE.Vector3(0, 0, -1).applyQuaternion(new THREE.Quaternion(q[0], q[1], q[2], q[3]));
            sun.target.position.copy(focus);
            sun.position.copy(focus).addScaledVector(dir, -80);
            const c = l.color || [1, 1, 1];
            sun.color.setRGB(c[0], c[1], c[2], THREE.SRGBColorSpace);
            sun.intensity = (l.intensity ?? 1) * 2.2;
        });
    }

    const focus = new THREE.Vector3();
    function syncCamera(cam) {
        if (cam && Array.isArray(cam.position)) {
            const p = mirrorPosition(cam.position);
            const q = mirrorRotation(cam.rotation || [0, 0, 0, 1]);
            camera.position.set(p[0], p[1], p[2]);
            camera.quaternion.set(q[0], q[1], q[2], q[3]);
            if (cam.fov && camera.fov !== cam.fov) {
                camera.fov = cam.fov;
                camera.updateProjectionMatrix();
            }
        } else {
            // No camera in the scene (the showroom): look at the turntable from the front
            // left, far enough back that a car fits across a portrait screen as well.
            const halfWidth = Math.tan(THREE.MathUtils.degToRad(camera.fov / 2)) * camera.aspect;
            const distance = Math.max(8, 3 / halfWidth);
            camera.position.set(-0.6 * distance, 0.38 * distance, 0.7 * distance);
            camera.lookAt(0, 0.6, 0);
        }
        // Shadows around the spot some metres in front of the camera.
        focus.set(0, 0, -15).applyQuaternion(camera.quaternion).add(camera.position);
        focus.y = 0;
    }

    function resize() {
        const w = window.innerWidth;
        const h = window.innerHeight;
        renderer.setSize(w, h, false);
        camera.aspect = w / Math.max(h, 1);
        camera.updateProjectionMatrix();
    }
    window.addEventListener('resize', resize);
    resize();

    return {
        render(snapshot) {
            const list = Array.isArray(snapshot.meshes) ? snapshot.meshes : [];
            setSky(snapshot.camera ? snapshot.sky : null);
            syncMeshes(list);
            syncCamera(snapshot.camera);
            syncLights(Array.isArray(snapshot.lights) ? snapshot.lights : [], focus);
            renderer.render(scene, camera);
            adaptResolution(performance.now());
        },
        info: () => ({ meshes: meshes.size, calls: renderer.info.render.calls, pixelRatio: ratio }),
    };
}
