// Loading the WebAssembly module (built with MODULARIZE as createRescueModule) and the
// typed wrappers of the functions it exports.
const moduleBase = new URL('../module/', import.meta.url);

function loadScript(src) {
    return new Promise((resolve, reject) => {
        const s = document.createElement('script');
        s.src = src;
        s.async = true;
        s.onload = resolve;
        s.onerror = () => reject(new Error(`cannot load ${src}`));
        document.head.append(s);
    });
}

export async function loadModule({ print = console.log, printErr = console.warn } = {}) {
    if (typeof globalThis.createRescueModule !== 'function') await loadScript(new URL('rescue_web.js', moduleBase).href);
    if (typeof globalThis.createRescueModule !== 'function')
        throw new Error('module/rescue_web.js did not define createRescueModule');
    const module = await globalThis.createRescueModule({
        locateFile: (file) => new URL(file, moduleBase).href,
        print,
        printErr,
    });
    return wrap(module);
}

function wrap(m) {
    const fn = (name, ret, args) => {
        if (typeof m[`_${name}`] !== 'function') throw new Error(`the module exports no ${name}`);
        return m.cwrap(name, ret, args);
    };
    const snapshot = fn('rescue_snapshot', 'string', []);
    const logSince = fn('rescue_log_since', 'string', ['number']);
    return {
        start: fn('rescue_start', 'number', ['string']),
        frame: fn('rescue_frame', null, ['number']),
        snapshot: () => JSON.parse(snapshot()),
        snapshotText: snapshot,
        press: fn('rescue_press', 'number', ['string']),
        setAxis: fn('rescue_set_axis', null, ['string', 'number']),
        setPointer: fn('rescue_set_pointer', null, ['number', 'number']),
        setScreen: fn('rescue_set_screen', null, ['number', 'number']),
        rewardedAnswer: fn('rescue_rewarded_answer', null, ['number', 'number']),
        channelAnswer: fn('rescue_channel_answer', null, ['number', 'string']),
        logSince: (n) => JSON.parse(logSince(n)),
    };
}

export const pressResults = ['pressed', 'hidden', 'not interactable', 'no such button'];
