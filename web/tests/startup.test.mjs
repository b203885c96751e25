// The page's start-up steps that need no browser: waiting on the graphics process without
// blocking, starting the browser's audio output ahead, and building the models ahead, each
// driven by a fake clock and fake browser objects.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { afterGpu } from '../page/js/gpuwait.js';
import { startAudioSystem } from '../page/js/audio.js';
import { modelNames, prepareModels, preparationOrder } from '../page/js/models/index.js';
import { sceneFile } from './support.mjs';

// A WebGL stand-in whose fence passes after `passAfter` looks (never when null).
function fakeGl(passAfter) {
    const gl = { SYNC_GPU_COMMANDS_COMPLETE: 1, SYNC_STATUS: 2, SIGNALED: 3, UNSIGNALED: 4, looks: 0, deleted: 0, flushed: 0 };
    gl.fenceSync = () => ({});
    gl.flush = () => (gl.flushed += 1);
    gl.isContextLost = () => false;
    gl.getSyncParameter = () => (passAfter !== null && ++gl.looks >= passAfter ? gl.SIGNALED : gl.UNSIGNALED);
    gl.deleteSync = () => (gl.deleted += 1);
    return gl;
}

// Runs the waits at once, counting them.
const runNow = () => {
    const w = (f) => {
        w.count += 1;
        queueMicrotask(f);
    };
    w.count = 0;
    return w;
};

test('the wait for the graphics process looks at its fence until it passes, or gives up', async () => {
    const cases = [
        // [looks until the fence passes, time allowed, expected result, looks made]
        [3, 2000, true, 3],
        [1, 2000, true, 1],
        [null, 0, false, 1], // a fence that never passes holds nothing for good
    ];
    for (const [passAfter, timeoutMs, expected, looks] of cases) {
        const gl = fakeGl(passAfter);
        const wait = runNow();
        assert.equal(await afterGpu(gl, { wait, timeoutMs }), expected, `fence passing after ${passAfter}`);
        assert.equal(wait.count, looks);
        assert.equal(gl.deleted, 1, 'the fence is deleted');
        assert.equal(gl.flushed, 1, 'the queued work is sent on');
    }
    // Without fences (WebGL 1), one short wait.
    const wait = runNow();
    await afterGpu({}, { wait });
    assert.equal(wait.count, 1);
});

test('the audio output starts ahead whatever the media devices answer, and without them', async () => {
    const answers = [() => Promise.resolve([]), () => Promise.reject(new Error('not allowed')), () => new Promise(() => {})];
    for (const enumerateDevices of answers) await startAudioSystem({ devices: { enumerateDevices }, timeoutMs: 20 });
    await startAudioSystem({ devices: undefined });
    await startAudioSystem({ devices: {} });
});

test('the models are built ahead in slices on idle time, each once', async () => {
    const slices = [];
    const idle = (f) => setImmediate(() => f({ timeRemaining: () => 50 }));
    const built = await prepareModels({ idle: (f, o) => (slices.push(o), idle(f)), sliceMs: 1 });
    assert.equal(built, modelNames.length);
    assert.ok(slices.length > 1, 'more than one slice');
    assert.equal(await prepareModels({ idle }), 0, 'nothing is built twice');
});

// Every model the showroom scene shows is built before any other.
test('the showroom\'s models are built ahead first', () => {
    const shown = new Set(JSON.stringify(sceneFile('vehicleSelection.json')).match(/"model":"[^"]+"/g).map((m) => m.slice(9, -1)));
    assert.ok(shown.size >= 2, `models of the showroom: ${[...shown]}`);
    const order = preparationOrder(modelNames);
    assert.deepEqual([...order].sort(), [...modelNames].sort(), 'every model, once');
    const lastShown = Math.max(...[...shown].map((n) => order.indexOf(n)));
    assert.ok(order.indexOf([...shown][0]) >= 0, 'the showroom\'s models are in the library');
    assert.deepEqual(order.slice(0, lastShown + 1).filter((n) => !shown.has(n)), [], 'only showroom models come before the last of them');
});
