// A quick run of the browser module under Node.js: it cannot fetch the .wasm and .data
// files by itself, so they are read here and handed to the module. A small page host keeps
// the store in memory. The run boots, shows the main menu after the three-second rule,
// reads a bad stored value as missing and ignores an answer to a request never made.
//   node smoke.js DIR   (DIR holds rescue_web.js, .wasm and .data)
"use strict";
const fs = require("fs");
const path = require("path");

const dir = path.resolve(process.argv[2]);
const fail = (why) => {
    console.error("FAIL " + why);
    process.exit(1);
};

const store = new Map([["Coins", 120], ["sound", "loud"]]);
const calls = [];
globalThis.rescueHost = {
    storeRead: (key) => (store.has(key) ? store.get(key) : null),
    storeWrite: (key, value) => store.set(key, value),
    storeClear: () => store.clear(),
    placement: (name) => calls.push("placement " + name),
    alert: (text) => calls.push("alert " + text),
    rewardedVideo: (id, tag) => calls.push("rewardedVideo " + id + " " + tag),
    channelInfo: (id) => calls.push("channelInfo " + id),
    iconAd: (layout) => calls.push("iconAd " + layout),
    openUrl: (url) => calls.push("openUrl " + url),
    quit: () => calls.push("quit"),
    keepAwake: () => calls.push("keepAwake"),
};

const file = (name) => fs.readFileSync(path.join(dir, path.basename(name)));
const asArrayBuffer = (b) => b.buffer.slice(b.byteOffset, b.byteOffset + b.byteLength);

require(path.join(dir, "rescue_web.js"))({
    wasmBinary: file("rescue_web.wasm"),
    getPreloadedPackage: (name) => asArrayBuffer(file(name)),
    print: () => {},
    printErr: () => {},
}).then((M) => {
    const logSince = (n) => JSON.parse(M.UTF8ToString(M._rescue_log_since(n)));
    const snapshot = () => JSON.parse(M.UTF8ToString(M._rescue_snapshot()));

    M.ccall("rescue_seed", null, ["number"], [1]);
    if (M.ccall("rescue_start", "number", ["string"], ["en"]) !== 0) fail("start: " + logSince(0).join("\n"));
    M.ccall("rescue_rewarded_answer", null, ["number", "number"], [999, 1]);
    for (let i = 0; i < 300; ++i) M._rescue_frame(1 / 60);

    const view = snapshot();
    const log = logSince(0);
    console.log("scene " + view.scene + ", frame " + view.frame + ", " + view.ui.length + " ui entries, " +
                log.length + " log lines, " + calls.length + " page calls");
    if (view.scene !== "MENU") fail("expected the main menu, got " + view.scene + "\n" + log.join("\n"));
    if (!view.ui.some((e) => e.path === "/Canvas/Main/Play" && e.button)) fail("no play button in the view");
    if (!log.some((l) => l.includes('"sound"') && l.includes("not a 32-bit integer")))
        fail("the bad stored value was not reported\n" + log.join("\n"));
    if (!log.some((l) => l.includes("request 999 is ignored"))) fail("the unknown answer was not reported");
    if (M.ccall("rescue_press", "number", ["string"], ["/Canvas/Main/Play"]) !== 0) fail("play not pressed");
    if (M.ccall("rescue_press", "number", ["string"], ["/Canvas/Nothing"]) !== 3) fail("a missing button pressed");
    console.log("PASS");
}, (e) => fail(String(e)));
