// The 3D view: three.js draws the snapshot's meshes, lights, camera and sky.
//
// The engine is left-handed (x right, y up, z forward); three.js is right-handed. Mirroring
// z maps one onto the other: a position (x, y, z) becomes (x, y, -z) and a rotation
// quaternion (x, y, z, w) becomes (-x, -y, z, w). The engine's camera looks along its +z,
// which after the mirror is three.js's -z, so cameras need nothing more.
//
// The view needs no document: it runs in a worker on the page's canvas handed over to it
// (viewworker.js), or on the page's main thread where a worker cannot draw (viewhost.js).
// Its size comes from the page, and what the page places over it (the goal pointer) goes
// back as data.
//
// A mesh that names a model of the library (docs/MODELS.md) is drawn as that model, fitted
// into its size box and animated from the engine's state; other meshes are drawn as their
// primitive shape; a mesh with an opacity below 1 is drawn see-through, a model too (the
// ghost of a run: no shadow, and never taken for the player). Bodies moved by the fixed physics step are drawn between their pose
// before and after the last step, by the share of a step the clock has run past it.
import * as THREE from 'three';
import { hasModel, hasMovingParts, createModel, fitModel, animateModel, poseOf, prepareModels, seeThrough } from './models/index.js';
import { createBatches } from './batches.js';
import { lightsFor, skyTexture } from './lighting.js';
import { createNightSky } from './nightsky.js';
import { cameraRule } from './camera.js';
import { mirrorPosition, mirrorRotation } from './space.js';
import { createEffects } from './effects.js';
import { createGoalPointer } from './pointer.js';
import { createResolution } from './resolution.js';
import { warmUp } from './warmup.js';
import { noteStep } from './timing.js';
import { compileAhead } from './gpuwait.js';

// Pitched down 50 degrees and turned 30: the sun of a scene that has none.
const fallbackSun = new THREE.Quaternion()
    .setFromEuler(new THREE.Euler((50 * Math.PI) / 180, (30 * Math.PI) / 180, 0, 'YXZ'))
    .toArray();

export { mirrorPosition, mirrorRotation };

// The box an entry's model takes in the world (instanced models carry their box apart).
export function worldBox(entry, target) {
    if (entry.localBox) {
        entry.holder.updateMatrix();
        return target.copy(entry.localBox).applyMatrix4(entry.holder.matrix);
    }
    return target.setFromObject(entry.holder);
}

// The pose to draw: between the pose before the last fixed step and the current one.
export function blendPose(m, fraction) {
    const p = m.position || [0, 0, 0];
    const q = m.rotation || [0, 0, 0, 1];
    const prev = m.previous;
    if (!prev || !(fraction < 1)) return { position: p, rotation: q };
    const f = Math.max(0, fraction || 0);
    const a = prev.position;
    const position = [a[0] + (p[0] - a[0]) * f, a[1] + (p[1] - a[1]) * f, a[2] + (p[2] - a[2]) * f];
    const r = new THREE.Quaternion(...prev.rotation).slerp(new THREE.Quaternion(...q), f);
    return { position, rotation: [r.x, r.y, r.z, r.w] };
}

const opacityOf = (m) => m.opacity ?? 1;
// What a model entry is built for: its model, size box and, when see-through, its opacity.
const modelKey = (m, size) => `${m.model}:${size.join(',')}${opacityOf(m) < 1 ? `:${opacityOf(m)}` : ''}`;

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
            const g = new THREE.CylinderGeometry(0.5, 0.5, 1, 24);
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

// Work for the view that needs no renderer, done ahead on idle time: every model is built,
// for the first screens that show them.
export function prepareView(options) {
    return prepareModels(options);
}

// `screen`: the page's size in CSS pixels and its device pixel ratio.
export function createView(canvas, screen) {
    let renderer;
    try {
        renderer = new THREE.WebGLRenderer({ canvas, antialias: true, powerPreference: 'high-performance' });
    } catch {
        return null; // no WebGL: the game runs with its HTML interface only
    }
    const resolution = createResolution({
        best: Math.min(screen.pixelRatio || 1, 2),
        apply() {
            resize();
        },
    });
    renderer.shadowMap.enabled = true;
    renderer.shadowMap.type = THREE.PCFShadowMap;

    const scene = new THREE.Scene();
    const camera = new THREE.PerspectiveCamera(60, 1, 0.3, 1000);
    const hemi = new THREE.HemisphereLight(0xddeeff, 0x556644, 0.9);
    scene.add(hemi);
    const suns = [];
    const effects = createEffects(scene);
    const nightSky = createNightSky(scene);
    const batches = createBatches(scene);
    const rule = cameraRule(camera, { hide: (entry, hidden) => entry.batch && batches.hide(entry.batch, hidden) });
    const pointer = createGoalPointer(camera);
    let pointed = null; // where the goal pointer goes after the last draw
    let drawnCount = 0;
    const recentAspects = []; // [picture number, width / height] of the last pictures

    const geometries = new Map(); // "shape:sx,sy,sz" -> geometry, shared by meshes
    const entries = new Map(); // snapshot id -> what was built for it
    const skyTextures = new Map();
    let look = lightsFor(null);
    let skyName;
    let clock = 0;
    let lastRender = 0;
    const renderMs = []; // the view's own main-thread time per frame, the last 300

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
        const key = name || '';
        if (key === skyName) return;
        skyName = key;
        look = lightsFor(name);
        if (!skyTextures.has(key)) skyTextures.set(key, skyTexture(look));
        scene.background = skyTextures.get(key);
        scene.fog = look.fog ? new THREE.Fog(look.fog, look.fogNear, look.fogFar) : null;
        hemi.color.set(look.fillSky);
        hemi.groundColor.set(look.fillGround);
        hemi.intensity = look.fill;
    }

    // What a snapshot mesh becomes: its model, or its primitive shape. A see-through model is an
    // instance of its own (the batches draw their instances opaque).
    function build(m) {
        const size = Array.isArray(m.size) ? m.size : [1, 1, 1];
        const holder = new THREE.Group();
        const entry = { holder, name: m.model && hasModel(m.model) ? m.model : null, key: '', last: null, seeThrough: opacityOf(m) < 1 };
        if (entry.name && !entry.seeThrough && !hasMovingParts(entry.name)) {
            // Still models are instances; the holder only carries the place.
            built += 1;
            entry.batch = batches.add(entry.name, size);
            entry.localBox = batches.boxOf(entry.batch);
            entry.key = modelKey(m, size);
            return entry;
        } else if (entry.name) {
            built += 1;
            entry.model = createModel(entry.name);
            fitModel(entry.model, size);
            if (entry.seeThrough) seeThrough(entry.model, opacityOf(m));
            entry.key = modelKey(m, size);
            holder.add(entry.model.object);
        } else {
            built += 1;
            const { g, key } = geometry(m.shape || 'box', size);
            entry.mesh = new THREE.Mesh(g, new THREE.MeshLambertMaterial());
            entry.key = key;
            holder.add(entry.mesh);
        }
        scene.add(holder);
        return entry;
    }

    function styleShape(entry, m) {
        const mesh = entry.mesh;
        const c = Array.isArray(m.color) ? m.color : [0.8, 0.8, 0.8];
        mesh.material.color.setRGB(c[0], c[1], c[2], THREE.SRGBColorSpace);
        const opacity = opacityOf(m);
        const transparent = opacity < 1;
        if (mesh.material.transparent !== transparent) {
            mesh.material.transparent = transparent;
            mesh.material.depthWrite = !transparent;
            mesh.material.needsUpdate = true;
        }
        mesh.material.opacity = opacity;
        // Flat ground (wide and thin) only receives: it would shade itself.
        const size = m.size || [1, 1, 1];
        const flat = Math.abs(size[1]) < 0.1 * Math.max(Math.abs(size[0]), Math.abs(size[2]));
        mesh.castShadow = m.shadows !== false && !transparent && !flat;
        mesh.receiveShadow = !transparent;
    }

    function drop(id, entry) {
        if (entry.batch) batches.remove(entry.batch);
        scene.remove(entry.holder);
        if (entry.mesh) entry.mesh.material.dispose();
        entries.delete(id);
    }

    function syncMeshes(list, fraction, dt) {
        const seen = new Set();
        const drawn = [];
        for (const m of list) {
            if (!m || m.id === undefined) continue;
            seen.add(m.id);
            let entry = entries.get(m.id);
            const size = Array.isArray(m.size) ? m.size : [1, 1, 1];
            const wanted = m.model && hasModel(m.model) ? modelKey(m, size) : `${m.shape || 'box'}:${size.join(',')}`;
            if (entry && entry.key !== wanted) {
                drop(m.id, entry);
                entry = null;
            }
            if (!entry) {
                entry = build(m);
                entries.set(m.id, entry);
                effects.appeared(m);
            }
            if (entry.mesh) styleShape(entry, m);
            const { position, rotation } = blendPose(m, fraction);
            const p = mirrorPosition(position);
            const q = mirrorRotation(rotation);
            const h = entry.holder;
            const before = entry.last;
            h.position.set(p[0], p[1], p[2]);
            h.quaternion.set(q[0], q[1], q[2], q[3]);
            const s = m.scale || [1, 1, 1];
            h.scale.set(s[0], s[1], s[2]);
            if (entry.batch) batches.update(entry.batch, h);
            entry.last = p;
            entry.raw = mirrorPosition(m.position || [0, 0, 0]);
            entry.snap = m;
            drawn.push(entry);
            if (entry.model) {
                const travel = before ? Math.hypot(p[0] - before[0], p[2] - before[2]) : 0;
                const speed = m.speed ?? (dt > 0 ? travel / dt : 0);
                entry.travel = travel;
                entry.speed = speed;
            }
        }
        for (const [id, entry] of entries) {
            if (seen.has(id)) continue;
            effects.vanished(entry);
            drop(id, entry);
        }
        // Animation, once every mesh has its place: a robot near a shown stretcher carries it.
        const stretchers = drawn.filter((e) => e.name === 'prop.stretcher');
        for (const e of drawn) {
            if (!e.model) continue;
            let hint = e.name === 'human.waving' ? 'wave' : null;
            if (e.name.startsWith('robot.') && stretchers.some((s) => s.holder.position.distanceTo(e.holder.position) < 3)) hint = 'carry';
            animateModel(e.model, { pose: poseOf(e.snap.anim, e.speed || 0, hint), t: clock, dt, travel: e.travel || 0 });
        }
        return drawn;
    }

    function syncLights(list, focus) {
        // Without a light of its own a scene is lit from above, behind the viewer's left.
        const lights = list.length ? list : [{ rotation: fallbackSun, intensity: 0.8, color: [1, 1, 1] }];
        while (suns.length < lights.length) {
            const sun = new THREE.DirectionalLight(0xffffff, 1);
            sun.castShadow = suns.length === 0; // one shadow map is cheap enough on phones
            sun.shadow.mapSize.set(1024, 1024);
            sun.shadow.bias = -0.0005;
            sun.shadow.normalBias = 0.03;
            const cam = sun.shadow.camera;
            cam.left = cam.bottom = -45;
            cam.right = cam.top = 45;
            cam.near = 1;
            cam.far = 220;
            scene.add(sun, sun.target);
            suns.push(sun);
        }
        while (suns.length > lights.length) {
            const sun = suns.pop();
            scene.remove(sun, sun.target);
            sun.dispose();
        }
        const key = new THREE.Color(look.key);
        lights.forEach((l, i) => {
            const sun = suns[i];
            const q = mirrorRotation(l.rotation || [0, 0, 0, 1]);
            // The light shines along its forward axis: engine +z, mirrored.
            const dir = new THREE.Vector3(0, 0, -1).applyQuaternion(new THREE.Quaternion(q[0], q[1], q[2], q[3]));
            sun.target.position.copy(focus);
            sun.position.copy(focus).addScaledVector(dir, -90);
            const c = l.color || [1, 1, 1];
            sun.color.setRGB(c[0], c[1], c[2], THREE.SRGBColorSpace).multiply(key);
            sun.intensity = (l.intensity ?? 1) * look.keyIntensity;
        });
    }

    // A draw that meets programs it has not compiled waits for their compile (a long stall of
    // the main thread). When the scene gained objects, lights or a sky that need new
    // programs, these are compiled first and the draw waits for them, the screen keeping its
    // last picture a few frames meanwhile.
    let built = 0; // entries built so far
    let compiledFor = '';
    let compiling = null;
    let owed = false; // a draw was held back for a compile
    let painted = false; // whether the canvas shows a picture of the view yet
    /** @type {{ frame: number | null, scene: string | null, camera: boolean, meshes: number, sky: string | null } | null} */
    let lastPicture = null; // what the last picture drawn shows: the snapshot's frame and scene
    // Pictures drawn whose work the graphics process has not finished: a picture is on the
    // screen only then (a slow first compile can keep the canvas empty for a second after the
    // draw call), so `drawn` names the newest finished one. Fences finish in order.
    const unfinished = []; // { picture, sync }
    function finished() {
        const gl = renderer.getContext();
        while (unfinished.length > 0 && gl.getSyncParameter(unfinished[0].sync, gl.SYNC_STATUS) === gl.SIGNALED) {
            const done = unfinished.shift();
            gl.deleteSync(done.sync);
            lastPicture = done.picture;
        }
    }
    function drew(picture) {
        const gl = renderer.getContext();
        const sync = typeof gl.fenceSync === 'function' ? gl.fenceSync(gl.SYNC_GPU_COMMANDS_COMPLETE, 0) : null;
        if (!sync) {
            lastPicture = picture; // WebGL 1: no fences, the draw is the best word there is
            return;
        }
        gl.flush();
        unfinished.push({ picture, sync });
        // A graphics process that never answers holds nothing for good: the oldest is dropped.
        if (unfinished.length > 30) {
            const dropped = unfinished.shift();
            gl.deleteSync(dropped.sync);
            lastPicture = dropped.picture;
        }
    }
    const sceneShape = () => `${built}|${skyName}|${suns.length}|${scene.children.length}`;
    function programsReady() {
        // The first picture is drawn at once, and so is the first after the canvas was resized
        // (a resize clears it): a held draw would leave the canvas blank.
        if (!painted || cleared) return true;
        const shape = sceneShape();
        if (shape !== compiledFor && !compiling) {
            compiledFor = shape;
            const t0 = performance.now();
            // A compile that fails shows on the draw that follows, as it would without this.
            compiling =
                compileAhead(renderer, scene, camera)
                    ?.catch(() => {})
                    .finally(() => (compiling = null)) ?? null;
            noteStep('view: compile', t0);
        }
        owed = compiling !== null;
        return !owed;
    }

    let cleared = false; // the canvas was resized (and so cleared) since the last picture
    function resize() {
        const w = screen.width;
        const h = screen.height;
        // Size and pixel ratio at once: each change of the canvas's size makes its buffers anew.
        renderer.setDrawingBufferSize(w, h, resolution.ratio());
        camera.aspect = w / Math.max(h, 1);
        camera.updateProjectionMatrix();
        // New buffers are empty, and the screen would show nothing until the next picture:
        // the last picture is drawn again into them at once (the resolution follows the draw
        // times, so this happens in play, at the heavy moments).
        if (painted) renderer.render(scene, camera);
        else cleared = true;
    }
    resize();

    return {
        // `frame.intervalMs`: time since the animation frame before, when that one drew too.
        // Returns the time the draw took (ms), or null when nothing was drawn.
        render(snapshot, frame = {}) {
            // Screens without anything 3D have backgrounds of their own: until a screen shows
            // something 3D, the canvas is left undrawn (the first draw compiles programs).
            if (!painted && !snapshot.camera && !(Array.isArray(snapshot.meshes) && snapshot.meshes.length > 0)) return null;
            const now = performance.now();
            const dt = lastRender ? Math.min((now - lastRender) / 1000, 0.1) : 0;
            lastRender = now;
            // Animations follow game time: a paused game stands still.
            clock += dt * (snapshot.timeScale ?? 1);
            const list = Array.isArray(snapshot.meshes) ? snapshot.meshes : [];
            setSky(snapshot.camera ? snapshot.sky : null);
            const drawn = syncMeshes(list, snapshot.stepFraction ?? 1, dt * (snapshot.timeScale ?? 1));
            const t1 = performance.now();
            noteStep('view: meshes', now, t1);
            const focus = rule.update(snapshot.camera, drawn, dt);
            syncLights(Array.isArray(snapshot.lights) ? snapshot.lights : [], focus);
            nightSky.update(Boolean(look.stars), camera);
            effects.update(snapshot, drawn, dt);
            pointed = pointer.update(snapshot, drawn, rule.player(drawn));
            const t0 = performance.now();
            noteStep('view: camera, lights, effects', t1, t0);
            if (!programsReady()) return null;
            renderer.render(scene, camera);
            painted = true;
            cleared = false;
            drew({ frame: snapshot.frame ?? null, scene: snapshot.scene ?? null, camera: Boolean(snapshot.camera), meshes: entries.size, sky: snapshot.sky ?? null });
            drawnCount += 1;
            recentAspects.push([drawnCount, camera.aspect]);
            if (recentAspects.length > 8) recentAspects.shift();
            noteStep('view: three.js render', t0);
            const drawMs = performance.now() - now;
            resolution.drawn(drawMs, frame.intervalMs ?? null);
            renderMs.push(drawMs);
            if (renderMs.length > 300) renderMs.shift();
            return drawMs;
        },
        // Compiles the programs of every kind of material ahead of the first 3D screen.
        // The view's own scene is drawn first, so the canvas shows its sky from then on.
        warmUp: (options = {}) =>
            warmUp(renderer, {
                ...options,
                first: () => {
                    if (painted) return;
                    renderer.render(scene, camera);
                    painted = true;
                },
            }),
        // The page's new size (CSS pixels) and device pixel ratio.
        resize(width, height, pixelRatio) {
            screen = { width, height, pixelRatio };
            resolution.setBest(Math.min(pixelRatio || 1, 2));
            resize();
        },
        // Where the goal pointer goes for the last picture drawn (null: hidden).
        pointer: () => pointed,
        // Whether the view wants another frame although nothing in the snapshot changed.
        needsFrame: () => owed,
        // Whether a picture drawn is not finished yet (info() tells when it is).
        unfinished: () => unfinished.length > 0,
        info: () => (finished(), {
            meshes: entries.size,
            calls: renderer.info.render.calls,
            triangles: renderer.info.render.triangles,
            pixelRatio: resolution.ratio(),
            fov: camera.fov,
            camera: camera.position.toArray().map((v) => Math.round(v * 100) / 100),
            // The pictures drawn so far and the shape (width / height) the last one was drawn at.
            pictures: drawnCount,
            aspect: camera.aspect,
            recentAspects: recentAspects.slice(),
            renderMs: renderMs.slice(),
            // Whether the last picture is older than the snapshot (a draw held for a compile).
            held: owed,
            // The last picture on the canvas: the game frame and scene it shows.
            drawn: lastPicture,
        }),
    };
}
