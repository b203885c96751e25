// The channel settings beside the page (channel.json): the fields the game asks the channel
// package for, plus two settings of the page's ad stand-in. Every key is optional; a
// missing file or key keeps the default, and a key of the wrong kind is reported and
// ignored.
export const channelDefaults = Object.freeze({
    initChannel: 0,
    mail: '',
    moreGames: false,
    ysclBtn: false,
    showMail: false,
    showAdIcon: false,
    showLogout: false,
    showExit: false,
    platform: 0,
});

export const adDefaults = Object.freeze({
    interstitialGapSeconds: 60, // at least this long between two interstitials
    rewardedSeconds: 5, // length of a rewarded video
});

const isInt32 = (v) => Number.isInteger(v) && v >= -2147483648 && v <= 2147483647;
const kinds = {
    initChannel: [isInt32, 'a 32-bit whole number'],
    platform: [isInt32, 'a 32-bit whole number'],
    mail: [(v) => typeof v === 'string', 'a text'],
    interstitialGapSeconds: [(v) => typeof v === 'number' && v >= 0 && Number.isFinite(v), 'a number of seconds, 0 or more'],
    rewardedSeconds: [(v) => typeof v === 'number' && v >= 0.1 && v <= 600, 'a number of seconds from 0.1 to 600'],
};
for (const key of ['moreGames', 'ysclBtn', 'showMail', 'showAdIcon', 'showLogout', 'showExit'])
    kinds[key] = [(v) => typeof v === 'boolean', 'true or false'];

// The longest channel.json read: the game's is a few hundred characters, and what it holds
// goes to the game with every answer of the channel package.
export const maxChannelText = 64 * 1024;

// A value as a warning names it: its kind and size, and the value itself only when short
// (a value may be megabytes long, or lists in lists a hundred thousand deep).
export function describeValue(v) {
    if (typeof v === 'string') return v.length <= 40 ? JSON.stringify(v) : `a text of ${v.length} characters`;
    if (Array.isArray(v)) return `a list of ${v.length} ${v.length === 1 ? 'entry' : 'entries'}`;
    if (v !== null && typeof v === 'object') {
        const n = Object.keys(v).length;
        return `an object of ${n} ${n === 1 ? 'key' : 'keys'}`;
    }
    return String(v);
}

// Settings from the text of channel.json; `where` names the file in the problems listed.
export function parseChannelSettings(text, where = 'channel.json') {
    const info = { ...channelDefaults };
    const ads = { ...adDefaults };
    const problems = [];
    if (typeof text === 'string' && text.length > maxChannelText) {
        problems.push(`${where}: ${text.length} characters, over the limit of ${maxChannelText}; using the defaults`);
        return { info, ads, problems };
    }
    let data;
    try {
        data = JSON.parse(text);
    } catch (err) {
        problems.push(`${where}: not valid JSON (${err.message}); using the defaults`);
        return { info, ads, problems };
    }
    if (data === null || typeof data !== 'object' || Array.isArray(data)) {
        problems.push(`${where}: should hold one object; using the defaults`);
        return { info, ads, problems };
    }
    for (const [key, value] of Object.entries(data)) {
        if (key === 'comment') continue;
        const kind = kinds[key];
        if (!kind) {
            problems.push(`${where}: unknown key ${describeValue(key)} ignored`);
            continue;
        }
        if (!kind[0](value)) {
            problems.push(`${where}: "${key}" should be ${kind[1]}, not ${describeValue(value)}; ignored`);
            continue;
        }
        if (key in channelDefaults) info[key] = value;
        else ads[key] = value;
    }
    return { info, ads, problems };
}

// Reads channel.json beside the page; a missing file means the defaults.
export async function loadChannelSettings(url, fetchFn = globalThis.fetch) {
    let response;
    try {
        response = await fetchFn(url, { cache: 'no-cache' });
    } catch (err) {
        return { info: { ...channelDefaults }, ads: { ...adDefaults }, problems: [`${url}: cannot be read (${err.message}); using the defaults`] };
    }
    if (!response.ok) {
        const problems = response.status === 404 ? [] : [`${url}: answered ${response.status}; using the defaults`];
        return { info: { ...channelDefaults }, ads: { ...adDefaults }, problems };
    }
    return parseChannelSettings(await response.text(), url);
}
