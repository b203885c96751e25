// The interstitial frequency cap: at most one interstitial per `gapSeconds`, counted from
// the moment the last one closed (so a long one does not shorten the pause after it).
export class FrequencyCap {
    constructor(gapSeconds) {
        this.gapMs = gapSeconds * 1000;
        this.lastClosedAt = -Infinity;
        this.showing = false;
    }
    // True (and counts as shown) when an interstitial may show at time `nowMs`.
    tryShow(nowMs) {
        if (this.showing || nowMs - this.lastClosedAt < this.gapMs) return false;
        this.showing = true;
        return true;
    }
    closed(nowMs) {
        this.showing = false;
        this.lastClosedAt = nowMs;
    }
}

// The placements at which the stand-in ad network shows an interstitial: the pauses between
// plays. The rest are moments it only notes, or actions of the channel package.
export const interstitialPlacements = new Set(['LevelChoose', 'Win', 'Lost', 'Pause', 'Home']);
