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

export function createStore(storage, warn = console.warn) {
    const warned = new Set();
    return {
        read(key) {
            let text;
            try {
                text = storage.getItem(storePrefix + key);
            } catch (err) {
                warn(`save store: cannot read "${key}": ${err.message}`);
                return null;
            }
            if (text === null) return null;
            const value = parseStoredInt(text);
            if (value === null && !warned.has(key)) {
                warned.add(key);
                warn(`save store: entry "${storePrefix}${key}" holds "${String(text).slice(0, 40)}", not a 32-bit whole number; the game reads it as missing`);
            }
            return value;
        },
        write(key, value) {
            const n = Number(value);
            if (!Number.isInteger(n) || n < INT32_MIN || n > INT32_MAX) {
                warn(`save store: "${key}" = ${value} is not a 32-bit whole number; not written`);
                return;
            }
            try {
                storage.setItem(storePrefix + key, String(n));
            } catch (err) {
                // Full or blocked storage: the run goes on, the value is lost for later runs.
                warn(`save store: cannot write "${key}": ${err.message}`);
            }
        },
    };
}
