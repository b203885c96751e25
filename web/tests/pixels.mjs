// Measures of a screenshot: how much of it is one colour, how much of it shows detail.
import { PNG } from 'pngjs';

// The share of the screen taken by its most common colour (colours within a small distance
// of each other count as one), from a grid of samples.
export function flatShare(png) {
    const { data, width, height } = PNG.sync.read(png);
    const buckets = new Map();
    let samples = 0;
    for (let y = 0; y < height; y += 4)
        for (let x = 0; x < width; x += 4) {
            const i = (y * width + x) * 4;
            const key = (data[i] >> 4) * 256 + (data[i + 1] >> 4) * 16 + (data[i + 2] >> 4);
            buckets.set(key, (buckets.get(key) ?? 0) + 1);
            samples++;
        }
    // A colour on the edge of a bucket is split between two: count each with its neighbours.
    let best = 0;
    for (const [key, n] of buckets) {
        const r = key >> 8;
        const g = (key >> 4) & 15;
        const b = key & 15;
        let near = n;
        for (const [dr, dg, db] of [[1, 0, 0], [-1, 0, 0], [0, 1, 0], [0, -1, 0], [0, 0, 1], [0, 0, -1]]) {
            const k = (r + dr) * 256 + (g + dg) * 16 + (b + db);
            if (r + dr >= 0 && r + dr < 16 && g + dg >= 0 && g + dg < 16 && b + db >= 0 && b + db < 16) near += buckets.get(k) ?? 0;
        }
        best = Math.max(best, near);
    }
    return best / samples;
}

// The share of the screen where the picture changes: samples that differ from the sample
// 8 pixels to the right or below. An empty sky (a smooth gradient) has next to none.
export function detailShare(png) {
    const { data, width, height } = PNG.sync.read(png);
    let edges = 0;
    let samples = 0;
    const at = (x, y) => (y * width + x) * 4;
    for (let y = 0; y + 8 < height; y += 4)
        for (let x = 0; x + 8 < width; x += 4) {
            const i = at(x, y);
            const r = at(x + 8, y);
            const d = at(x, y + 8);
            let diff = 0;
            for (let c = 0; c < 3; c++) diff = Math.max(diff, Math.abs(data[i + c] - data[r + c]), Math.abs(data[i + c] - data[d + c]));
            if (diff > 12) edges++;
            samples++;
        }
    return edges / samples;
}
