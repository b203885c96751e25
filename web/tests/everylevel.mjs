// What the tests that visit every level share: one game for the file, a phone per set of
// levels with every level open (the first nine of each set won), and each level reached
// as a player reaches it, through the level selection.
import { before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startGame, openPhone, openLevel } from './support.mjs';

// The game started before the file's tests and closed after them, with every phone opened.
export function gameForLevels() {
    const shared = { game: null, phones: [] };
    before(async () => {
        shared.game = await startGame();
    });
    after(async () => {
        for (const phone of shared.phones) await phone.context.close();
        await shared.game?.close();
    });
    return shared;
}

// A phone of the shared game with every level open.
export async function levelPhone(shared, options = {}) {
    const phone = await openPhone(shared.game, { ...options, store: { Firstlevels: 9, Secondlevels: 9 } });
    shared.phones.push(phone);
    return phone;
}

// Opens each level of `set` in turn on a phone of its own and runs `visit(phone, level)`
// once its first picture is drawn; resolves with what the visits returned, the phone closed
// (its level stops running beside the other set's) and no problem reported by the page.
export async function visitEveryLevel(shared, set, visit) {
    const phone = await levelPhone(shared);
    const results = [];
    for (let level = 0; level < 10; level++) {
        await openLevel(phone.page, shared.game.url, set, level);
        results.push(...(await visit(phone, level)));
    }
    assert.deepEqual(phone.problems, []);
    await phone.context.close();
    shared.phones.splice(shared.phones.indexOf(phone), 1);
    return results;
}
