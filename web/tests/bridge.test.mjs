// The page's calls into the module under Node.js: every text reaches the module whole,
// however long, and the game goes on after it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { moduleDir } from './support.mjs';
import { memoryHost, loadNodeModule } from '../node-module.mjs';
import { wrapModule } from '../page/js/bridge.js';
import { channelDefaults } from '../page/js/channel.js';

const noModule = !fs.existsSync(path.join(moduleDir, 'rescue_web.wasm')) && 'no wasm build';

test('texts of megabytes reach the module through its heap, and the game goes on', { skip: noModule }, async () => {
    const asked = [];
    globalThis.rescueHost = { ...memoryHost(), channelInfo: (id) => asked.push(id) };
    const bridge = wrapModule(await loadNodeModule(moduleDir));
    assert.equal(bridge.start('en'), 0);
    for (let i = 0; i < 600 && asked.length === 0; ++i) bridge.frame(1 / 60);
    assert.ok(asked.length > 0, 'the menu asks for the channel settings');

    const mail = 'a'.repeat(3 << 20);
    bridge.channelAnswer(asked[0], JSON.stringify({ ...channelDefaults, showMail: true, mail }));
    assert.equal(bridge.press(`/Canvas/${'x'.repeat(2 << 20)}`), 3, 'no such button');
    bridge.setAxis('y'.repeat(1 << 20), 0.5);
    for (let i = 0; i < 5; ++i) bridge.frame(1 / 60);
    const label = bridge.snapshot().ui.find((item) => typeof item.text === 'string' && item.text.startsWith('email:'));
    assert.equal(label?.text.length, 'email:'.length + mail.length, 'the mail line holds the whole answer');
    assert.deepEqual(bridge.logSince(0).filter((l) => /error/i.test(l)), []);
});

test('the game started in steps, a task each, is the game started at once', { skip: noModule }, async () => {
    globalThis.rescueHost = memoryHost();
    const bridge = wrapModule(await loadNodeModule(moduleDir));
    let tasks = 0;
    const between = () => new Promise((resolve) => setImmediate(() => resolve((tasks += 1))));
    assert.equal(await bridge.startInSteps('en', between), 0);
    assert.ok(tasks > 2, `started in ${tasks} tasks`);
    for (let i = 0; i < 300; ++i) bridge.frame(1 / 60);
    assert.equal(bridge.snapshot().scene, 'MENU');
    assert.equal(await bridge.startInSteps('en', between), 0, 'a second start, over the running game');
    assert.deepEqual(bridge.logSince(0).filter((l) => /error|cannot/i.test(l)), []);
});
