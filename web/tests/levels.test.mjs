// The start of every level on a phone, as a player who has unlocked them all reaches it
// through the level selection: one screenshot per level in build/web-screens/ and a contact
// sheet of the twenty (levels-contact-sheet.png), so that the places can be looked at side
// by side.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { tap, waitShown, screensDir, sceneFile, findObject, typed, drawn, testTimeout, LEVEL_SETS } from './support.mjs';
import { gameForLevels, levelPhone, visitEveryLevel } from './everylevel.mjs';

const SETS = LEVEL_SETS;

// The level has started and the 3D view shows it: on a slow machine the view's first
// pictures of a level wait for their shader programs (the view keeps drawing the last one).
// Then the opening plays on (the briefing typing, or the cutscene) for a picture a little
// later, some thirty game frames in.
async function inLevel(page) {
    const first = await drawn(page, 'GamePlay');
    return drawn(page, 'GamePlay', first.frame + 30);
}

describe('the twenty levels in the browser', () => {
    const shared = gameForLevels();

    // One phone per set, side by side: a screenshot of each level's opening.
    const visitSet = (set) =>
        visitEveryLevel(shared, set, async ({ page }, level) => {
            await inLevel(page);
            const name = `level-${set.name}-${level + 1}`;
            const file = path.join(screensDir, `${name}.png`);
            await page.screenshot({ path: file });
            return [{ name, file }];
        });

    test('a level on a phone held sideways in Chinese: the briefing types the level\'s own sentence', { timeout: testTimeout }, async () => {
        const phone = await levelPhone(shared, { locale: 'zh-CN', landscape: true });
        const { page, problems } = phone;
        const briefing = findObject(sceneFile('GamePlay.json').objects, ['Dialogue']).components.find((c) => c.type === 'Qzdailogs');
        const sentence = briefing.sentences2ch[1];
        await tap(page, '/Canvas/Main/Play');
        await tap(page, '/Canvas/CarPanel/Select');
        await tap(page, '/Canvas/CharacterPanel/Select');
        await waitShown(page, '/Canvas/Page1/Heading');
        await tap(page, '/Canvas/Page1/NextPage');
        await tap(page, '/Canvas/Page2/Level1');
        await inLevel(page);
        await waitShown(page, '/Canvas/Chatting/Dialogue');
        assert.equal((await typed(page, '/Canvas/Chatting/Dialogue')).text, sentence);
        await page.screenshot({ path: path.join(screensDir, 'level-wild-2-zh-landscape.png') });
        assert.deepEqual(problems, []);
    });

    test('each level opens on a place of its own', { timeout: testTimeout }, async () => {
        const shots = (await Promise.all(SETS.map(visitSet))).flat();

        // No two levels look alike: every screenshot differs from every other.
        const images = shots.map((s) => fs.readFileSync(s.file));
        for (let a = 0; a < images.length; a++)
            for (let b = a + 1; b < images.length; b++)
                assert.ok(!images[a].equals(images[b]), `${shots[a].name} and ${shots[b].name} look the same`);

        // The contact sheet: five across, four down, each level under its name.
        const sheet = await shared.game.browser.newPage();
        await sheet.setViewportSize({ width: 5 * 200, height: 4 * 460 });
        const cells = shots
            .map((s, k) => `<figure><img src="data:image/png;base64,${images[k].toString('base64')}"><figcaption>${s.name}</figcaption></figure>`)
            .join('');
        await sheet.setContent(`<!doctype html><style>
            body { margin: 0; display: grid; grid-template-columns: repeat(5, 200px); background: #222; font: 14px sans-serif; color: #eee; }
            figure { margin: 0; width: 200px; height: 460px; text-align: center; }
            img { width: 195px; height: 422px; object-fit: cover; }
            </style>${cells}`);
        await sheet.screenshot({ path: path.join(screensDir, 'levels-contact-sheet.png') });
        await sheet.close();
    });
});
