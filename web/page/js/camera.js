// Which camera is drawn and how: the one rule of the view (docs/CAMERA.md).
//
// 1. The engine decides which camera looks: the snapshot's camera (the player's follow
//    camera, or a cutscene's own camera while its cutscene holds the screen). The view
//    never picks another one.
// 2. The field of view fits the screen's shape: the scene's vertical field of view is
//    kept while the view across stays between 50 and 80 degrees; a landscape screen gets
//    a narrower vertical one (no stretched edges), a tall portrait screen a wider one (up
//    to 75 degrees), so the player sees as much to the sides in both.
// 3. The player's camera moves with the drawn player: bodies are drawn between fixed
//    steps, and the camera that follows them is moved by the same amount, so the world
//    does not judder against the player. Where the screen narrows the field of view
//    (landscape) the camera moves back along its line to the player by as much, so the
//    player keeps the size on screen the scene meant.
// 4. It never ends up inside a solid: the engine's rig stands it before the first building,
//    cliff, edge wall or ground on its line to the player and says how far that line is
//    clear (`reach`); the view moves it back no further. Trees, bushes and props between
//    it and the player are hidden while they are in the way.
// 5. Near a goal that lies ahead, the camera turns part of the way towards it (a third at
//    most, easing in and out), so the player sees both where it is and where it goes.
// 6. A scene without a camera draws nothing in 3D (the menus): the view keeps the camera
//    where it was. The showrooms have cameras of their own in their scene data, which
//    frame the turntable by the same rules.
import * as THREE from 'three';
import { mirrorPosition, mirrorRotation } from './space.js';
import { worldBox } from './view.js';

const minAcross = 50;
const maxAcross = 80;
const maxVertical = 75;
const deg = THREE.MathUtils.degToRad;
const rad = THREE.MathUtils.radToDeg;

// The vertical field of view to draw with on a screen of `aspect` (width / height).
export function fitFov(vertical, aspect) {
    const across = (v) => rad(2 * Math.atan(Math.tan(deg(v) / 2) * aspect));
    const vertFor = (h) => rad(2 * Math.atan(Math.tan(deg(h) / 2) / aspect));
    const h = across(vertical);
    if (h > maxAcross) return vertFor(maxAcross);
    if (h < minAcross) return Math.min(vertFor(minAcross), Math.max(vertical, maxVertical));
    return vertical;
}

// The player's robot or ambulance as drawn (a see-through one is a ghost of a run, not the player).
export const isPlayer = (e) => !e.seeThrough && Boolean(e.name) && (e.name.startsWith('robot.') || e.name.startsWith('ambulance.'));
// Things the camera looks through rather than being pushed by: they are hidden while they
// stand between the camera and the player.
const cutaway = (e) => e.name && /^(tree\.|prop\.(bush|rock|tent|billboard|lamp|crate|barrier|car|bench))/.test(e.name);

export function cameraRule(camera, { hide = /** @type {(entry: any, hidden: boolean) => void} */ (() => {}) } = {}) {
    const box = new THREE.Box3();
    const focus = new THREE.Vector3();
    const head = new THREE.Vector3();
    let fov = 60;

    function applyFov(v) {
        fov = v;
        const want = fitFov(v, camera.aspect);
        if (Math.abs(camera.fov - want) > 1e-3) {
            camera.fov = want;
            camera.updateProjectionMatrix();
        }
    }

    // The player the camera follows: the robot or ambulance nearest the point it looks at.
    function player(drawn) {
        let best = null;
        let bestD = Infinity;
        const ahead = new THREE.Vector3(0, 0, -10).applyQuaternion(camera.quaternion).add(camera.position);
        for (const e of drawn) {
            if (!isPlayer(e)) continue;
            const d = e.holder.position.distanceToSquared(ahead);
            if (d < bestD) {
                bestD = d;
                best = e;
            }
        }
        return best;
    }

    // Hides what stands between the player and the camera: anything within a cone around
    // the line from the camera to the player's head (wider at the lens, where a tree would
    // fill the screen), and nearer the camera than the player.
    const sample = new THREE.Vector3();
    function seeThrough(drawn, target) {
        head.copy(target.holder.position).y += 1.2;
        for (const e of drawn) {
            if (!cutaway(e)) continue;
            worldBox(e, box);
            let inWay = false;
            for (let i = 0; i <= 8 && !inWay; i++) {
                const k = (i / 8) * 0.85;
                sample.lerpVectors(camera.position, head, k);
                inWay = box.distanceToPoint(sample) < 1 + 4.5 * (1 - k);
            }
            hide(e, inWay && !box.containsPoint(head));
        }
    }

    // Frames the goal when it is near and ahead: the camera turns part of the way from the
    // player towards the nearest marker, easing in and out, so both are in the picture.
    let goalWeight = 0;
    const aim = new THREE.Vector3();
    function frameGoal(drawn, target, dt) {
        let goal = null;
        let best = Infinity;
        for (const e of drawn) {
            if (!e.name || !e.name.startsWith('marker.')) continue;
            const d = e.holder.position.distanceTo(target.holder.position);
            if (d < best) {
                best = d;
                goal = e;
            }
        }
        // From the point the engine's camera looks at (the player), so no weight is no turn.
        head.copy(target.holder.position);
        const ahead = goal && goal.holder.position.clone().sub(camera.position).dot(head.clone().sub(camera.position)) > 0;
        const want = goal && ahead ? 0.35 * THREE.MathUtils.clamp((35 - best) / 20, 0, 1) : 0;
        goalWeight += (want - goalWeight) * (1 - Math.exp(-2.5 * (dt || 0)));
        if (goalWeight < 1e-3 || !goal) return;
        aim.copy(goal.holder.position).sub(head).multiplyScalar(goalWeight).add(head);
        camera.lookAt(aim);
    }

    return {
        player,
        // Places the camera for this frame; returns the point the shadows are centred on.
        update(cam, drawn, dt) {
            if (!cam || !Array.isArray(cam.position)) return focus;
            const p = mirrorPosition(cam.position);
            const q = mirrorRotation(cam.rotation || [0, 0, 0, 1]);
            camera.position.set(p[0], p[1], p[2]);
            camera.quaternion.set(q[0], q[1], q[2], q[3]);
            if (cam.near && cam.far && (camera.near !== cam.near || camera.far !== cam.far)) {
                camera.near = cam.near;
                camera.far = cam.far;
                camera.updateProjectionMatrix();
            }
            applyFov(cam.fov || fov);
            const target = cam.cutscene ? null : player(drawn);
            if (target && target.raw) {
                // The drawn player lags its last step by up to one step; so does its camera.
                camera.position.x += target.holder.position.x - target.raw[0];
                camera.position.y += target.holder.position.y - target.raw[1];
                camera.position.z += target.holder.position.z - target.raw[2];
                // A narrower field of view (landscape) moves the camera back along its line to
                // the point it looks at, so the player looks as large as the scene meant; no
                // further than the engine's rig found that line clear of solids (`reach`).
                const wanted = cam.fov || fov;
                if (camera.fov < wanted && Array.isArray(cam.look)) {
                    const k = Math.tan(deg(wanted) / 2) / Math.tan(deg(camera.fov) / 2);
                    const l = mirrorPosition(cam.look);
                    head.set(l[0], l[1], l[2]);
                    head.x += target.holder.position.x - target.raw[0];
                    head.y += target.holder.position.y - target.raw[1];
                    head.z += target.holder.position.z - target.raw[2];
                    const d = camera.position.distanceTo(head);
                    const back = Math.max(d, Math.min(d * k, cam.reach ?? d * k));
                    if (d > 1e-3) camera.position.sub(head).multiplyScalar(back / d).add(head);
                }
                seeThrough(drawn, target);
                frameGoal(drawn, target, dt);
            }
            camera.position.y = Math.max(camera.position.y, 0.6);
            focus.set(0, 0, -15).applyQuaternion(camera.quaternion).add(camera.position);
            focus.y = 0;
            return focus;
        },
    };
}
