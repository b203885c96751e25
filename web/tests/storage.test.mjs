// The page where the browser keeps nothing for it, or cannot take more, and with a
// channel.json too big to pass on: the game starts and plays all the same, and says once
// what it cannot do. Every toast the page shows is noted from the start (they fade).
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startGame, openPhone, tap, waitShown, screenshot } from './support.mjs';

const PLAY = '/Canvas/Main/Play';
const CAR_SELECT = '/Canvas/CarPanel/Select';

// Init scripts (run in the page before its own): each notes the toasts in window.toastsSeen.
const noteToasts = () => {
    window.toastsSeen = [];
    new MutationObserver((changes) => {
        for (const c of changes)
            for (const n of c.addedNodes) if (n.classList?.contains('toast')) window.toastsSeen.push(n.textContent);
    }).observe(document, { childList: true, subtree: true });
};
const blockedStorage = () => {
    Object.defineProperty(window, 'localStorage', {
        configurable: true,
        get() {
            throw new DOMException('Access is denied for this document.', 'SecurityError');
        },
    });
};
const fullStorage = () => {
    Storage.prototype.setItem = function () {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
};
const both = (a, b) => `(${a})(); (${b})();`;

const notKept = { en: 'your progress will not be kept', zh: '进度不会保留' };

describe('a page whose storage or channel answer cannot serve', () => {
    let game;
    before(async () => (game = await startGame()));
    after(async () => game?.close());

    for (const { name, init, locale, landscape, lang } of [
        { name: 'no storage at all', init: both(noteToasts, blockedStorage), locale: 'en-US', landscape: false, lang: 'en' },
        { name: 'no storage at all, in Chinese', init: both(noteToasts, blockedStorage), locale: 'zh-CN', landscape: true, lang: 'zh' },
        { name: 'a full storage', init: both(noteToasts, fullStorage), locale: 'en-US', landscape: false, lang: 'en' },
    ]) {
        test(`${name}: the game plays without saving and says so once`, async () => {
            const { page, context, problems } = await openPhone(game, { init, locale, landscape });
            try {
                // The menu takes a press and the showroom opens: its first frame writes the
                // store, which fails where storage is full.
                await tap(page, PLAY);
                await waitShown(page, CAR_SELECT);
                await page.waitForFunction((text) => window.toastsSeen.some((t) => t.includes(text)), notKept[lang]);
                await tap(page, CAR_SELECT);
                await waitShown(page, '/Canvas/CharacterPanel/Select');
                const told = await page.evaluate((text) => window.toastsSeen.filter((t) => t.includes(text)).length, notKept[lang]);
                assert.equal(told, 1);
                const warned = await page.evaluate(() => globalThis.rescueDebug.problems);
                assert.equal(warned.filter((w) => /progress will not be kept/.test(w)).length, 1, warned.join('\n'));
                assert.deepEqual(problems, []);
                await screenshot(page, `storage-${name.replaceAll(/\W+/g, '-')}`);
            } finally {
                await context.close();
            }
        });
    }

    test('a channel.json of megabytes is refused with a warning, and the game starts', async () => {
        const { page, context, problems } = await openPhone(game, { channel: { mail: 'm'.repeat(2 << 20), showMail: true } });
        try {
            await tap(page, PLAY);
            await waitShown(page, CAR_SELECT);
            assert.deepEqual(problems, []);
            const warned = await page.evaluate(() => globalThis.rescueDebug.problems);
            assert.deepEqual(warned.filter((w) => /channel\.json/.test(w)).map((w) => w.replace(/\S*channel\.json/, 'channel.json')),
                [`channel.json: ${JSON.stringify({ mail: 'm'.repeat(2 << 20), showMail: true }).length} characters, over the limit of 65536; using the defaults`]);
        } finally {
            await context.close();
        }
    });
});
