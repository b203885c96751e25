// The browser module under Node.js, without a page: its files read from `dir`, and a host
// that keeps the save store in memory and lets every other request of the game go by.
// Used by the benchmarks and the tests that run the module headless.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

// A host of the kind the page puts on `globalThis.rescueHost`, over `store`.
export function memoryHost(store = new Map()) {
    return {
        storeRead: (key) => (store.has(key) ? store.get(key) : null),
        storeWrite: (key, value) => store.set(key, value),
        storeClear: () => store.clear(),
        placement: () => {},
        alert: () => {},
        rewardedVideo: () => {},
        channelInfo: () => {},
        iconAd: () => {},
        openUrl: () => {},
        quit: () => {},
        keepAwake: () => {},
    };
}

// Instantiates the module built in `dir` (rescue_web.js, .wasm and .data), its output dropped.
export async function loadNodeModule(dir) {
    const file = (name) => fs.readFileSync(path.join(dir, path.basename(name)));
    return require(path.join(dir, 'rescue_web.js'))({
        wasmBinary: file('rescue_web.wasm'),
        getPreloadedPackage: (name) => {
            const b = file(name);
            return b.buffer.slice(b.byteOffset, b.byteOffset + b.byteLength);
        },
        print: () => {},
        printErr: () => {},
    });
}
