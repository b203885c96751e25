// Only http and https links leave the game; anything else (javascript:, data:, file:,
// relative paths, empty text) opens nothing.
export function webLink(text) {
    if (typeof text !== 'string' || text.trim() === '') return null;
    let url;
    try {
        url = new URL(text.trim());
    } catch {
        return null;
    }
    return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
}
