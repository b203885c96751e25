// The scene file reader on any text: it reports a bad file as SceneLoadError and never
// crashes. The input stands in content/ so that includes of the real level files resolve.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzText.h"
#include "game/GameEngine.h"
#include "game/GameTypes.h"
#include "runtime/Scene.h"
#include "runtime/SceneFile.h"

#ifndef RESCUE_CONTENT_DIR
#define RESCUE_CONTENT_DIR "content"
#endif

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::registerGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const rt::SceneFileOptions options = [] {
        rt::SceneFileOptions o = game::gameSceneOptions();
        o.buildEverything = true;  // what waits as data is read too
        return o;
    }();
    try {
        rt::loadSceneText(fuzz::asText(data, size), RESCUE_CONTENT_DIR "/fuzz.json", options);
    } catch (const rt::SceneLoadError&) {
    }
    return 0;
}
