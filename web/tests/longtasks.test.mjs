// How the long-task benchmark tells what a long task was made of, on a small recorded timeline.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { explainTasks, blockingMs, sceneAt } from '../bench/tasks.mjs';

test('a long task is told by the steps and scripts inside it, on the screen it came on', () => {
    const scenes = [
        { scene: 'boot', at: 100 },
        { scene: 'MENU', at: 3000 },
    ];
    const measures = [
        { name: 'engine frame', at: 3010, ms: 20 },
        { name: 'view: three.js render', at: 3030, ms: 40 },
        { name: 'engine frame', at: 3075, ms: 10 },
        { name: 'warm-up: draw lit', at: 2000, ms: 60 }, // in another task
        { name: 'interface', at: 3095, ms: 30 }, // runs past the task's end: only its share counts
    ];
    const scripts = [
        { at: 3005, ms: 95, invoker: 'FrameRequestCallback', url: 'http://127.0.0.1:1/js/main-ABCDEFGH.js' },
        { at: 50, ms: 70, invoker: 'http://127.0.0.1:1/js/main-ABCDEFGH.js', url: 'http://127.0.0.1:1/js/main-ABCDEFGH.js' },
    ];
    const [menu, start] = explainTasks({ tasks: [{ at: 3000, ms: 100 }, { at: 40, ms: 90 }], measures, scripts, scenes });

    assert.equal(menu.scene, 'MENU');
    assert.deepEqual(menu.steps, [
        { name: 'view: three.js render', ms: 40 },
        { name: 'engine frame', ms: 30 },
        { name: 'interface', ms: 5 },
    ]);
    assert.equal(menu.other, 25);
    assert.deepEqual(menu.scripts, [{ name: 'FrameRequestCallback in main-ABCDEFGH.js', ms: 95 }]);

    // Before the first scene, nothing measured: all of it is unexplained; a script run as the
    // page loads is named as such, not by its address.
    assert.equal(start.scene, '(start)');
    assert.deepEqual(start.steps, []);
    assert.equal(start.other, 90);
    assert.deepEqual(start.scripts, [{ name: 'script load in main-ABCDEFGH.js', ms: 70 }]);

    assert.equal(sceneAt(scenes, 3000), 'MENU');
    assert.equal(sceneAt(scenes, 2999), 'boot');
});

test('blocking time counts what each task takes beyond 50 ms', () => {
    assert.equal(blockingMs([{ ms: 49 }, { ms: 50 }, { ms: 80 }, { ms: 120 }]), 30 + 70);
    assert.equal(blockingMs([]), 0);
});
