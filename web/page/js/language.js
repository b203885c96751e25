// The game's language, fixed for the run: Chinese when the browser's first language is any
// Chinese variant ("zh", "zh-CN", "zh-Hant-TW", ...), English otherwise.
export function gameLanguage(languages) {
    const first = (languages || []).find((l) => typeof l === 'string' && l.length > 0) || '';
    return /^zh(-|_|$)/i.test(first) ? 'zh' : 'en';
}

export function browserLanguages(nav = globalThis.navigator) {
    if (!nav) return [];
    if (Array.isArray(nav.languages) && nav.languages.length > 0) return nav.languages;
    return nav.language ? [nav.language] : [];
}
