// The view's render resolution follows what a frame costs: a slow device draws fewer pixels
// (down to half the CSS pixels) rather than fewer frames, and gets them back when it keeps
// up again.
//
// A frame's cost is the time between two animation frames that both drew (the whole frame:
// game step, draw and the GPU work the browser waits for), or, when the frame before did not
// draw, only the time the draw itself took. The time between draws is no measure: the page
// skips draws while the screen is still, so that time grows on a still screen although each
// draw is as cheap as ever.

const smoothing = 0.05;
const settleFrames = 90; // frames between two changes, so one slow moment changes nothing
const slowMs = 40;
const fastMs = 22;
const lowest = 0.5;

export function createResolution({ best, apply }) {
    let ratio = best;
    let cost = 16;
    let sinceChange = 0;
    return {
        ratio: () => ratio,
        // A new best ratio (the screen's own changed): the ratio keeps its share of it.
        setBest(next) {
            if (next === best) return;
            ratio = Math.min(next, Math.max(lowest, (ratio / best) * next));
            best = next;
            sinceChange = 0;
        },
        // One drawn frame: `drawMs` the draw took, `intervalMs` since the animation frame
        // before when that frame drew too (else null).
        drawn(drawMs, intervalMs = null) {
            const sample = Math.min(intervalMs ?? drawMs, 250);
            cost += (sample - cost) * smoothing;
            if (++sinceChange < settleFrames) return ratio;
            let next = ratio;
            if (cost > slowMs && ratio > lowest) next = Math.max(lowest, ratio * 0.75);
            else if (cost < fastMs && ratio < best) next = Math.min(best, ratio / 0.85);
            if (next !== ratio) {
                ratio = next;
                sinceChange = 0;
                apply(ratio);
            }
            return ratio;
        },
    };
}
