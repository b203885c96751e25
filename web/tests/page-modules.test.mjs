// The page's modules that need no browser: language choice, link filter, save store,
// channel settings and the interstitial cap.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { gameLanguage } from '../page/js/language.js';
import { webLink } from '../page/js/links.js';
import { createStore, pageStorage, parseStoredInt, storedValue, storePrefix } from '../page/js/store.js';
import { parseChannelSettings, loadChannelSettings, channelDefaults, adDefaults, describeValue, maxChannelText } from '../page/js/channel.js';
import { FrequencyCap } from '../page/js/frequency.js';
import { sceneTextFor, sceneTextsZh, needsTranslation, coinText, pageTexts, refusalReason, buttonNameFor } from '../page/js/texts.js';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const contentDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'content');

test('the language is Chinese for every zh variant of the first browser language', () => {
    const cases = [
        [['zh'], 'zh'],
        [['zh-CN'], 'zh'],
        [['zh-TW'], 'zh'],
        [['zh-Hant-HK'], 'zh'],
        [['ZH_cn'], 'zh'],
        [['zh-CN', 'en-US'], 'zh'],
        [['en-US', 'zh-CN'], 'en'],
        [['zhx'], 'en'],
        [['de-DE'], 'en'],
        [[], 'en'],
        [undefined, 'en'],
    ];
    for (const [languages, expected] of cases) assert.equal(gameLanguage(languages), expected, JSON.stringify(languages));
});

test('only http and https links open', () => {
    assert.equal(webLink('https://example.com/rate?id=1'), 'https://example.com/rate?id=1');
    assert.equal(webLink(' http://example.com '), 'http://example.com/');
    for (const bad of ['javascript:alert(1)', 'JavaScript:alert(1)', 'data:text/html,<b>x</b>', 'file:///etc/passwd', 'ftp://example.com', 'market://details?id=x', '/relative', 'example.com', '', '   ', null, 42])
        assert.equal(webLink(bad), null, String(bad));
});

function memoryStorage() {
    const map = new Map();
    return {
        map,
        getItem: (k) => (map.has(k) ? map.get(k) : null),
        setItem: (k, v) => map.set(k, String(v)),
    };
}

test('the save store keeps 32-bit integers, one entry per key, and reads anything else as missing', () => {
    const storage = memoryStorage();
    const warnings = [];
    const store = createStore(storage, (w) => warnings.push(w));
    assert.equal(store.read('Coins'), null);
    store.write('Coins', 5000);
    store.write('Car1', 1);
    assert.equal(storage.map.get(`${storePrefix}Coins`), '5000');
    assert.equal(store.read('Coins'), 5000);
    assert.equal(store.read('Car1'), 1);

    for (const [text, value] of [['12', 12], [' -7 ', -7], ['+3', 3], ['2147483647', 2147483647], ['-2147483648', -2147483648],
        ['2147483648', null], ['1.5', null], ['1e3', null], ['0x10', null], ['abc', null], ['', null], ['99999999999999999999', null]])
        assert.equal(parseStoredInt(text), value, text);

    storage.setItem(`${storePrefix}Coins`, 'lots');
    assert.equal(store.read('Coins'), null);
    assert.match(warnings.join('\n'), /rescue\.Coins.*"lots"/);

    store.write('Coins', 2 ** 31);
    store.write('Coins', 1.5);
    assert.equal(storage.map.get(`${storePrefix}Coins`), 'lots', 'values outside 32 bits are not written');
});

test('a full or blocked storage costs the value, not the game, and the player is told once', () => {
    const warnings = [];
    let told = 0;
    const store = createStore({
        getItem: () => { throw new Error('SecurityError'); },
        setItem: () => { throw new Error('QuotaExceededError'); },
    }, (w) => warnings.push(w), () => told++);
    assert.equal(store.read('Coins'), null);
    assert.equal(store.read('Coins'), null);
    store.write('Coins', 1);
    store.write('Car1', 1);
    assert.equal(told, 1);
    assert.equal(warnings.length, 2, warnings.join('\n'));
    assert.match(warnings[1], /cannot write "Coins": QuotaExceededError; progress will not be kept/);
});

test('a page without any storage plays without saving and says so once', () => {
    const blocked = { get localStorage() { throw new Error('The document is sandboxed and lacks the allow-same-origin flag'); } };
    assert.equal(pageStorage(blocked), null);
    assert.equal(pageStorage({ localStorage: undefined }), null);
    const storage = memoryStorage();
    assert.equal(pageStorage({ localStorage: storage }), storage);

    const warnings = [];
    let told = 0;
    const store = createStore(pageStorage(blocked), (w) => warnings.push(w), () => told++);
    assert.equal(store.read('Coins'), null);
    store.write('Coins', 500);
    store.write('Clevels', 1);
    assert.equal(store.read('Coins'), null);
    assert.equal(told, 1);
    assert.equal(warnings.length, 1);
    assert.match(warnings[0], /no storage.*progress will not be kept/);
});

test('a negative coin count reads as missing with a warning; other keys keep their 32-bit range', () => {
    const storage = memoryStorage();
    const warnings = [];
    const store = createStore(storage, (w) => warnings.push(w));
    for (const [key, text, value] of [['Coins', '-5', null], ['Coins', '0', 0], ['Coins', '2147483647', 2147483647], ['Clevels', '-1', -1]]) {
        storage.setItem(`${storePrefix}${key}`, text);
        assert.equal(store.read(key), value, `${key} ${text}`);
        assert.equal(storedValue(key, text), value, `${key} ${text}`);
    }
    assert.equal(warnings.length, 1);
    assert.match(warnings[0], /rescue\.Coins.*"-5".*below 0/);
});

test('channel settings: defaults, overrides, and problems named with the file and key', () => {
    assert.deepEqual(parseChannelSettings('{}').info, channelDefaults);
    const good = parseChannelSettings(JSON.stringify({ mail: '<b>x</b>', showMail: true, initChannel: 3, rewardedSeconds: 2, comment: 'c' }));
    assert.equal(good.info.mail, '<b>x</b>');
    assert.equal(good.info.showMail, true);
    assert.equal(good.info.initChannel, 3);
    assert.equal(good.ads.rewardedSeconds, 2);
    assert.deepEqual(good.problems, []);
    assert.equal('rewardedSeconds' in good.info, false, 'the ad settings are not sent to the game');

    const bad = parseChannelSettings(JSON.stringify({ showExit: 'yes', initChannel: 1.5, platform: 2 ** 40, mail: 7, colour: 'red', rewardedSeconds: 0 }), 'web/channel.json');
    assert.deepEqual(bad.info, channelDefaults);
    assert.equal(bad.ads.rewardedSeconds, adDefaults.rewardedSeconds);
    assert.equal(bad.problems.length, 6);
    assert.match(bad.problems[0], /^web\/channel\.json: "showExit" should be true or false/);
    assert.ok(bad.problems.some((p) => /unknown key "colour"/.test(p)));

    for (const text of ['{"showExit": tru', '[1, 2]', 'null', '7']) {
        const r = parseChannelSettings(text);
        assert.deepEqual(r.info, channelDefaults, text);
        assert.equal(r.problems.length, 1, text);
    }
});

test('channel settings over the size limit are refused, and a bad value is named by its kind and size', () => {
    const big = JSON.stringify({ mail: 'm'.repeat(maxChannelText) });
    const refused = parseChannelSettings(big, 'channel.json');
    assert.deepEqual(refused.info, channelDefaults);
    assert.deepEqual(refused.problems, [`channel.json: ${big.length} characters, over the limit of ${maxChannelText}; using the defaults`]);

    const deep = `{"mail": ${'['.repeat(10000)}${']'.repeat(10000)}, "showExit": "${'y'.repeat(5000)}", "${'k'.repeat(300)}": {"a": 1, "b": 2}}`;
    const r = parseChannelSettings(deep);
    assert.deepEqual(r.info, channelDefaults);
    assert.deepEqual(r.problems.map((p) => p.replace(/k{300}/, 'K')), [
        'channel.json: "mail" should be a text, not a list of 1 entry; ignored',
        'channel.json: "showExit" should be true or false, not a text of 5000 characters; ignored',
        'channel.json: unknown key a text of 300 characters ignored',
    ]);
    assert.ok(r.problems.every((p) => p.length < 200));
    assert.equal(describeValue('yes'), '"yes"');
    assert.equal(describeValue(1.5), '1.5');
    assert.equal(describeValue(null), 'null');
});

test('a missing channel.json means the defaults, silently; an unreachable one is reported', async () => {
    const missing = await loadChannelSettings('channel.json', async () => ({ ok: false, status: 404 }));
    assert.deepEqual(missing.info, channelDefaults);
    assert.deepEqual(missing.problems, []);
    const broken = await loadChannelSettings('channel.json', async () => ({ ok: false, status: 500 }));
    assert.match(broken.problems[0], /answered 500/);
    const offline = await loadChannelSettings('channel.json', async () => { throw new Error('offline'); });
    assert.match(offline.problems[0], /cannot be read \(offline\)/);
});

test('interstitials: one at a time, then none until the gap after the last one closed', () => {
    const cap = new FrequencyCap(60);
    assert.equal(cap.tryShow(0), true);
    assert.equal(cap.tryShow(1000), false, 'one is already showing');
    cap.closed(90_000);
    assert.equal(cap.tryShow(120_000), false, 'the gap counts from the close');
    assert.equal(cap.tryShow(150_000), true);
    const none = new FrequencyCap(0);
    assert.equal(none.tryShow(0), true);
    none.closed(0);
    assert.equal(none.tryShow(0), true);
});

// Every text of the scene files that has words, with the scene and object it stands in.
function sceneTexts() {
    const found = [];
    const walk = (objects, where) => {
        for (const o of objects || []) {
            const at = `${where}/${o.name}`;
            for (const c of o.components || []) {
                if (c.type === 'Label' && typeof c.text === 'string' && needsTranslation(c.text)) found.push([c.text, at]);
                if (c.type === 'Qzloading' && c.sentences) found.push([c.sentences, at]);
            }
            walk(o.children, at);
        }
    };
    const files = fs.readdirSync(contentDir, { recursive: true }).filter((f) => f.endsWith('.json'));
    for (const f of files) walk(JSON.parse(fs.readFileSync(path.join(contentDir, f), 'utf8')).objects, f);
    return found;
}

test('every scene text with words has its Chinese, and Chinese screens show it', () => {
    const missing = sceneTexts().filter(([text]) => !(text in sceneTextsZh)).map(([text, at]) => `"${text}" (${at})`);
    assert.deepEqual(missing, [], 'add these to sceneTextsZh in web/page/js/texts.js');
    const zh = sceneTextFor('zh');
    const en = sceneTextFor('en');
    assert.equal(zh('Play'), sceneTextsZh.Play);
    assert.equal(en('Play'), 'Play');
    // The game's own texts pass as they are: digits, signs, its Chinese notices and briefing.
    for (const t of ['7', '2:35', 'II', '<', '', '恭喜你解锁成功', 'Sorry for unlock failed']) assert.equal(zh(t), t);
    // A text typed letter by letter shows as the same share of its translation.
    const whole = [...sceneTextsZh['Get ready for the rescue!']];
    assert.equal(zh('Get ready for the rescue!'), whole.join(''));
    const half = [...zh('Get ready fo')];
    assert.ok(half.length > 0 && half.length < whole.length && whole.join('').startsWith(half.join('')), half.join(''));
    // The page's own texts exist in both languages.
    assert.deepEqual(Object.keys(pageTexts('zh')).sort(), Object.keys(pageTexts('en')).sort());
});

test('coin counts and prices are written one way, whatever the label wrote', () => {
    const cases = [
        ['$ 15000', '15,000'],
        [' 15000', '15,000'],
        ['$15,000', '15,000'],
        ['15,000', '15,000'],
        ['$ 0', '0'],
        [' 0', '0'],
        ['2147483647', '2,147,483,647'],
        ['-5', '-5'],
        ['-1234567', '-1,234,567'],
        ['9007199254740991', '9,007,199,254,740,991'],
        ['-0', '0'],
        ['', ''],
        ['Purchased!', 'Purchased!'],
    ];
    for (const [label, shown] of cases) assert.equal(coinText(label), shown, JSON.stringify(label));
});

test('a refused level says which one is locked, and sign buttons are named by role and hint', () => {
    const en = pageTexts('en');
    assert.match(refusalReason({ role: 'level', text: '4' }, en), /^Level 4 is locked\. Win level 3 /);
    assert.match(refusalReason({ role: 'level', text: '1' }, en), /^Level 1 is locked\. Tap /);
    assert.match(refusalReason({ role: 'level', text: '7' }, pageTexts('zh')), /^第 7 关/);
    for (const item of [{ role: 'primary', text: 'Buy' }, { role: 'level', text: '' }, { text: '3' }, null])
        assert.equal(refusalReason(item, en), null, JSON.stringify(item));
    const spoken = buttonNameFor(en);
    const cases = [
        ['star', '1', '1 star'],
        ['star', '5', '5 stars'],
        ['next', 'page', 'Next page'],
        ['previous', '', 'Previous'],
        ['pause', '', 'Pause'],
        ['primary', 'right', null],
        ['', '', null],
    ];
    for (const [role, hint, name] of cases) assert.equal(spoken(role, hint), name, `${role} ${hint}`);
    assert.equal(buttonNameFor(pageTexts('zh'))('previous', 'page'), '上一页');
});

test('the 3D view is drawn when what it shows changes, and only then', async () => {
    const { createViewChanges } = await import('../page/js/viewchanges.js');
    const changes = createViewChanges();
    // A paused level: its meshes stand still unless something moves them.
    const snap = (x, extra = {}) => ({ frame: x, timeScale: 0, ui: [{ path: `/Canvas/T${x}` }], camera: { position: [0, 1, 2] }, lights: [], sky: null, meshes: [{ id: 1, position: [x > 2 ? 1 : 0, 0, 0] }], ...extra });
    assert.equal(changes.needed(snap(1), 390, 844), true, 'the first frame');
    assert.equal(changes.needed(snap(2), 390, 844), false, 'only the frame number and the interface changed');
    assert.equal(changes.needed(snap(3), 390, 844), true, 'a mesh moved');
    assert.equal(changes.needed(snap(4), 390, 844), false);
    assert.equal(changes.needed(snap(5), 844, 390), true, 'the window turned');
    assert.equal(changes.needed(snap(6, { sky: 'sky-dusk' }), 844, 390), true, 'the sky changed');
    assert.equal(changes.needed(snap(7, { sky: 'sky-dusk' }), 844, 390, true), true, 'the view asks for frames');
    assert.equal(changes.needed(snap(8, { sky: 'sky-dusk', timeScale: 1 }), 844, 390), true, 'game time runs: models animate');
    const menu = { frame: 9, timeScale: 1, ui: [], camera: null, lights: [], sky: null, meshes: [] };
    assert.equal(changes.needed(menu, 844, 390), true);
    assert.equal(changes.needed({ ...menu, frame: 10 }, 844, 390), false, 'nothing 3D on a menu');
});

test('the render resolution follows what a frame costs, so a still screen keeps it', async () => {
    const { createResolution } = await import('../page/js/resolution.js');
    const run = (frames) => {
        const applied = [];
        const res = createResolution({ best: 2, apply: (r) => applied.push(r) });
        for (const [drawMs, intervalMs] of frames) res.drawn(drawMs, intervalMs);
        return { ratio: res.ratio(), applied };
    };
    const repeat = (n, frame) => Array.from({ length: n }, () => frame);
    // A still screen draws now and then: cheap draws with no continuous frame before them.
    assert.deepEqual(run(repeat(600, [3, null])), { ratio: 2, applied: [] });
    // Drawing continuously at 60 frames a second keeps it too.
    assert.deepEqual(run(repeat(600, [5, 16.7])), { ratio: 2, applied: [] });
    // A device that takes 60 ms a frame draws fewer pixels, never fewer than half.
    const slow = run(repeat(2000, [12, 60]));
    assert.equal(slow.ratio, 0.5);
    assert.ok(slow.applied.every((r, i) => r < (slow.applied[i - 1] ?? 2)));
    // A slow draw shows even without a continuous frame before it; one long frame does not.
    assert.ok(run(repeat(300, [70, null])).ratio < 2);
    assert.equal(run([...repeat(80, [5, 16.7]), [5, 250], ...repeat(100, [5, 16.7])]).ratio, 2);
    // Once frames are cheap again the resolution comes back.
    assert.equal(run([...repeat(2000, [12, 60]), ...repeat(3000, [4, 16.7])]).ratio, 2);
});
