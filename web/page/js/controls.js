// Player input: the on-screen joystick (nipplejs), the keyboard and the mouse, as one stick
// that the module turns into the game's input axes (game/StickAxes: a push towards a place
// on the screen takes the robot or the ambulance there); and the pointer position, for the
// scripts that test it.
//
// Which controls the stick drives follows the roles of what the game shows (nothing while a
// panel holds the game): "robot" while a "stick.robot" object is shown, "ground" while a
// "stick.ground" one is, "fly" while a "stick.fly" one is. Escape presses the shown "pause"
// button; the space bar brakes the ambulance.
import { roles } from './roles.js';

// nipplejs reads the page's scroll position as it loads, which makes the browser lay the
// page out on the spot: it is loaded on idle time once the page asks (`prepare`, when the
// main menu shows: the boot screen and the menu have no stick), not with the page.
/** @type {any} */
let nipplejs = null;
/** @type {Promise<any> | null} */
let loadingStick = null;
const loadStick = () => (loadingStick ??= import('nipplejs').then((m) => (nipplejs = m.default)));

export const stickModes = [
    ['fly', roles.stickFly],
    ['ground', roles.stickGround],
    ['robot', roles.stickRobot],
];

const keyAxes = {
    KeyW: ['y', 1], ArrowUp: ['y', 1],
    KeyS: ['y', -1], ArrowDown: ['y', -1],
    KeyA: ['x', -1], KeyD: ['x', 1],
    ArrowLeft: ['x', -1], ArrowRight: ['x', 1],
    Space: ['brake', 1],
};

// `withRole(role)` is the path of the shown object with that role, or null.
export function createControls({ bridge, stickZone, view, withRole, held = () => false, press }) {
    let mode = null;
    let sent = ''; // the stick as last sent
    const stick = { x: 0, y: 0, active: false };
    const mouse = { x: 0, y: 0, active: false };
    const keys = new Set();

    // Made on idle time while the zone is still hidden (making it takes a moment, too long
    // for the frame in which the stick first shows), or at the latest when it shows. It
    // measures its zone again when the zone shows or moves.
    let manager = null;
    const idle = globalThis.requestIdleCallback ?? ((f) => setTimeout(f, 50));
    const prepare = () => idle(() => loadStick().then(() => idle(() => manager || makeStick(), { timeout: 2000 })), { timeout: 2000 });
    function makeStick() {
        if (!nipplejs) {
            loadStick().then(() => mode && !manager && makeStick());
            return;
        }
        manager = nipplejs.create({
            zone: stickZone,
            mode: 'static',
            position: { left: '50%', top: '50%' },
            color: 'white',
            size: 130,
            restOpacity: 0.6,
            dynamicPage: true,
        });
        manager.on('move', (event) => {
            const vector = event.data?.vector;
            stick.x = vector?.x ?? 0;
            stick.y = vector?.y ?? 0;
            stick.active = true;
        });
        manager.on('end', () => {
            stick.x = stick.y = 0;
            stick.active = false;
        });
    }

    window.addEventListener('keydown', (e) => {
        if (e.target instanceof HTMLElement && e.target.matches('input, textarea')) return;
        const pause = e.code === 'Escape' && !held() ? withRole(roles.pause) : null;
        if (pause) return press(pause);
        if (keyAxes[e.code]) {
            keys.add(e.code);
            e.preventDefault();
        }
    });
    window.addEventListener('keyup', (e) => keys.delete(e.code));
    window.addEventListener('blur', () => {
        keys.clear();
        mouse.active = false;
    });

    // The pointer position for the game, in screen pixels from the lower left.
    const pointer = (e) => bridge.setPointer(e.clientX, window.innerHeight - e.clientY);
    window.addEventListener('pointermove', pointer, { passive: true });
    window.addEventListener('pointerdown', pointer, { passive: true });

    // With the mouse: hold a button on the view and the offset from the middle of the screen
    // is the stick.
    if (view) {
        const aim = (e) => {
            const r = Math.min(window.innerWidth, window.innerHeight) / 3;
            mouse.x = Math.max(-1, Math.min(1, (e.clientX - window.innerWidth / 2) / r));
            mouse.y = Math.max(-1, Math.min(1, (window.innerHeight / 2 - e.clientY) / r));
        };
        view.addEventListener('pointerdown', (e) => {
            if (e.pointerType !== 'mouse' || mode === null) return;
            mouse.active = true;
            aim(e);
        });
        window.addEventListener('pointermove', (e) => mouse.active && aim(e), { passive: true });
        window.addEventListener('pointerup', () => (mouse.active = false));
    }

    function keyboard() {
        const v = { x: 0, y: 0, brake: 0 };
        for (const code of keys) {
            const [axis, amount] = keyAxes[code];
            v[axis] += amount;
        }
        for (const k of Object.keys(v)) v[k] = Math.max(-1, Math.min(1, v[k]));
        return v;
    }

    function send(x, y, brake) {
        const r = (v) => Math.round(v * 1000) / 1000;
        const key = `${mode || ''} ${r(x)} ${r(y)} ${r(brake)}`;
        if (key === sent) return;
        sent = key;
        bridge.setStick(mode || '', r(x), r(y), r(brake));
    }

    return {
        // Loads the stick's library and makes the stick ahead, on idle time.
        prepare,
        // Once a frame, after the interface shows the new snapshot: pick the stick's mode
        // from what is shown and write the axes.
        update() {
            const next = held() ? null : (stickModes.find(([, role]) => withRole(role)) || [null])[0];
            if (next !== mode) {
                // Leaving a mode lets go of its axes (the module does), so nothing keeps driving.
                mode = next;
                stickZone.hidden = mode === null;
                stickZone.dataset.mode = mode || '';
                stick.x = stick.y = 0;
                stick.active = false;
                if (mode && !manager) makeStick();
            }
            const k = keyboard();
            let [x, y] = [k.x, k.y];
            if (stick.active) [x, y] = [stick.x, stick.y];
            else if (mouse.active) [x, y] = [mouse.x, mouse.y];
            if (!mode) [x, y] = [0, 0];
            send(x, y, mode === 'ground' ? k.brake : 0);
        },
        mode: () => mode,
        stick: () => ({ ...stick }),
    };
}
