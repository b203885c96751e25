// The same run in both builds: the levels' replays recorded by the native game (`rescue demo
// --record`) are played by the browser module under Node.js, and each must end in the very
// state, hash for hash, that it ended in natively.
//   node replay_check.mjs MODULE_DIR REPLAY_DIR   (REPLAY_DIR holds the *.rpl files)
import fs from 'node:fs';
import path from 'node:path';
import { loadNodeModule, memoryHost } from '../../web/node-module.mjs';

const dir = path.resolve(process.argv[2]);
const replays = path.resolve(process.argv[3]);
const files = fs.existsSync(replays) ? fs.readdirSync(replays).filter((f) => f.endsWith('.rpl')).sort() : [];
if (files.length === 0) {
    console.error('FAIL no replays in ' + replays + ": the native build's replay.demo_levels test writes them");
    process.exit(1);
}

globalThis.rescueHost = memoryHost();
loadNodeModule(dir).then((M) => {
    let passed = 0;
    let failed = 0;
    for (const name of files) {
        const base64 = fs.readFileSync(path.join(replays, name)).toString("base64");
        // Through the module's heap: a text as a ccall argument goes on its small stack.
        const size = M.lengthBytesUTF8(base64) + 1;
        const at = M._malloc(size);
        M.stringToUTF8(base64, at, size);
        const r = JSON.parse(M.UTF8ToString(M._rescue_replay_check(at)));
        M._free(at);
        if (r.error) {
            console.log("FAIL " + name + ": " + r.error);
            ++failed;
        } else if (r.hash !== r.recordedHash) {
            console.log("FAIL " + name + ": " + r.level + " ended " + r.outcome + " in " + r.hash +
                        ", natively " + r.recordedOutcome + " in " + r.recordedHash);
            ++failed;
        } else {
            console.log("ok " + name + ": " + r.level + ": " + r.outcome + ", end state " + r.hash);
            ++passed;
        }
    }
    console.log(passed + " passed, " + failed + " failed");
    process.exit(failed ? 1 : 0);
});
