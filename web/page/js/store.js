// The save store in the browser's local storage: one entry per store key, under a prefix
// so the game's entries stay apart from anything else on the same origin. Values are
// 32-bit signed integers written as decimal text.
export const storePrefix = 'rescue.';

const INT32_MIN = -2147483648;
const INT32_MAX = 2147483647;

// The integer an entry holds, or null (the key reads as missing) when the text is not a
// whole number in the 32-bit range.
export function parseStoredInt(text) {
    if (typeof text !== 'string' || !/^\s*[-+]?\d+\s*$/.test(text)) return null;
    const value = Number(text);
    return Number.isSafeInteger(value) && value >= INT32_MIN && value <= INT32_MAX ? value : null;
}

// The keys whose values have a narrower range than 32 bits: the lowest value each may hold.
// The coin balance never goes below 0; a stored negative balance is damage, read as missing.
const lowest = { Coins: 0 };

// The value an entry holds for `key`, or null when it reads as missing.
export function storedValue(key, text) {
    const value = parseStoredInt(text);
    return value !== null && value >= (lowest[key] ?? INT32_MIN) ? value : null;
}

// The page's local storage, or null where the browser gives the page none: where it blocks
// site storage, asking for `localStorage` at all throws.
export function pageStorage(global = globalThis) {
    try {
        return global.localStorage ?? null;
    } catch {
        return null;
    }
}

// `storage` may be null (no storage at all): the game then plays without saving. Whatever
// keeps progress from being saved is said once: a console warning and `tellUnsaved()`, which
// tells the player.
export function createStore(storage, warn = console.warn, tellUnsaved = () => {}) {
    const warned = new Set();
    let unsavedTold = false;
    const unsaved = (why) => {
        if (unsavedTold) return;
        unsavedTold = true;
        warn(`save store: ${why}; progress will not be kept`);
        tellUnsaved();
    };
    if (!storage) unsaved('the browser gives this page no storage');
    return {
        read(key) {
            if (!storage) return null;
            let text;
            try {
                text = storage.getItem(storePrefix + key);
            } catch (err) {
                if (!warned.has(key)) {
                    warned.add(key);
                    warn(`save store: cannot read "${key}": ${err.message}; the game reads it as missing`);
                }
                return null;
            }
            if (text === null) return null;
            const value = storedValue(key, text);
            if (value === null && !warned.has(key)) {
                warned.add(key);
                const range = parseStoredInt(text) === null ? 'not a 32-bit whole number' : `below ${lowest[key]} for ${key}`;
                warn(`save store: entry "${storePrefix}${key}" holds "${String(text).slice(0, 40)}", ${range}; the game reads it as missing`);
            }
            return value;
        },
        write(key, value) {
            const n = Number(value);
            if (!Number.isInteger(n) || n < INT32_MIN || n > INT32_MAX) {
                warn(`save store: "${key}" = ${value} is not a 32-bit whole number; not written`);
                return;
            }
            if (!storage) return;
            try {
                storage.setItem(storePrefix + key, String(n));
            } catch (err) {
                // Full or blocked storage: the run goes on, the value is lost for later runs.
                unsaved(`cannot write "${key}": ${err.message}`);
            }
        },
    };
}
