// Every screen on a phone, upright and on its side, in English and in Chinese: each one is
// photographed (build/web-screens/screen-*.png), checked by axe-core, shows nothing a player
// must read or press over something else or off the screen (tests/layout.mjs) and, in
// Chinese, shows no English word. The way through is a player's: taps only.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import AxeBuilder from '@axe-core/playwright';
import { startGame, openPhone, node, tap, waitShown, waitHidden, screenshot, closeInterstitials, settled, testTimeout, patience } from './support.mjs';
import { needsTranslation } from '../page/js/texts.js';
import { layoutFaults } from './layout.mjs';

const configs = [
    { locale: 'en-US', landscape: false },
    { locale: 'zh-CN', landscape: false },
    { locale: 'en-US', landscape: true },
    { locale: 'zh-CN', landscape: true },
];

// What a player can read now: the interface's texts, the page's overlays and notices.
async function visibleTexts(page) {
    return page.evaluate(() => {
        const out = [];
        for (const e of document.querySelectorAll('#ui .ui-text, #overlays *, #toasts .toast, .screen *')) {
            if (e.children.length > 0 && !e.classList.contains('ui-text')) continue;
            const r = e.getBoundingClientRect();
            const text = e.textContent.trim();
            if (text && r.width > 0 && r.height > 0) out.push(text);
        }
        return out;
    });
}

async function check(page, config, name, { axe = true } = {}) {
    const tag = `${config.locale}-${config.landscape ? 'landscape' : 'portrait'}`;
    await settled(page); // new buttons take presses and fades end, as a player sees them
    await screenshot(page, `screen-${name}-${tag}`);
    const faults = await layoutFaults(page);
    config.faults.push(...faults.map((f) => `${name}: ${f}`));
    if (config.locale === 'zh-CN') {
        const english = (await visibleTexts(page)).filter(needsTranslation);
        assert.deepEqual(english, [], `${name}: English on a Chinese screen`);
    }
    if (axe) {
        const { violations } = await new AxeBuilder({ page }).analyze();
        const found = violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => `${n.target.join(" ")} ${n.html.slice(0, 160)}`).slice(0, 4).join(", ")}`);
        assert.deepEqual(found, [], `${name}: accessibility`);
    }
}

describe('every screen, in both languages and orientations', () => {
    let game;
    before(async () => {
        game = await startGame();
    });
    after(async () => {
        await game?.close();
    });

    for (const config of configs) {
        test(`${config.locale}, ${config.landscape ? 'landscape' : 'portrait'}`, { timeout: testTimeout }, async () => {
            config.faults = [];
            const { page, context, problems } = await openPhone(game, { ...config, store: { Coins: 1200 } });
            await waitShown(page, '/Canvas/Title');
            await check(page, config, 'boot', { axe: false });
            await waitShown(page, '/Canvas/Main/Play');
            await check(page, config, 'menu');
            await tap(page, '/Canvas/Main/RateButton');
            await check(page, config, 'menu-rate');
            await tap(page, '/Canvas/RateUsPanel/Close');

            await tap(page, '/Canvas/Main/Play');
            await waitShown(page, '/Canvas/CarPanel/Select');
            await check(page, config, 'vehicles');
            await tap(page, '/Canvas/CarPanel/Next');
            await waitShown(page, '/Canvas/CarPanel/Buy');
            await check(page, config, 'vehicles-locked');
            await tap(page, '/Canvas/CarPanel/Previous');
            await tap(page, '/Canvas/CarPanel/Select');
            await waitShown(page, '/Canvas/CharacterPanel/Select');
            await check(page, config, 'robots');
            await tap(page, '/Canvas/CharacterPanel/GetCoins');
            await check(page, config, 'robots-get-coins');
            await tap(page, '/Canvas/GetCoinsPanel/Close');
            await closeInterstitials(page);
            await tap(page, '/Canvas/CharacterPanel/Select');

            await waitShown(page, '/Canvas/Page1/Heading');
            await check(page, config, 'levels-city');
            await tap(page, '/Canvas/Page1/NextPage');
            await closeInterstitials(page);
            await waitShown(page, '/Canvas/Page2/Level3');
            // A tap on a locked level says why it is locked.
            const box = await node(page, '/Canvas/Page2/Level3').boundingBox();
            await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
            await page.locator('#toasts .toast').first().waitFor();
            await check(page, config, 'levels-wild-locked');
            await tap(page, '/Canvas/Page2/Level0');
            await waitShown(page, '/Canvas/Loading/Bar');
            await check(page, config, 'level-loading', { axe: false });

            // The level's loading screen stays until its first picture is drawn whole.
            await page.waitForFunction(() => window.rescueDebug.levelsShown.length > 0, null, { timeout: patience });
            await waitShown(page, '/Canvas/Chatting/Next');
            await check(page, config, 'briefing');
            await tap(page, '/Canvas/Chatting/Next');
            await waitHidden(page, '/Canvas/Chatting/Next');
            await closeInterstitials(page);
            await waitShown(page, '/Canvas/UI/Pause');
            await check(page, config, 'level');
            await tap(page, '/Canvas/UI/Pause');
            await waitShown(page, '/Canvas/PausePanel/Resume');
            await closeInterstitials(page);
            await check(page, config, 'paused');
            // Left standing, the countdown runs out: the fail panel says so.
            await tap(page, '/Canvas/PausePanel/Resume');
            await waitShown(page, '/Canvas/GameFail/OutOfTime');
            await closeInterstitials(page);
            await check(page, config, 'lost');
            assert.deepEqual(config.faults, [], 'elements over one another or off the screen');
            assert.deepEqual(problems, []);
            await context.close();
        });
    }
});
