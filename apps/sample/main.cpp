// rescue_sample: a headless run of a small sample scene that prints what happens, frame
// by frame (log lines, the briefing label as it types). Built natively and as WebAssembly;
// both print the same transcript (apps/sample/expected-output.txt).
#include <cstdio>
#include <string>

#include "apps/sample/SampleMission.h"
#include "apps/sample/SampleScene.h"
#include "game/GameTypes.h"
#include "progress/ProgressKeys.h"
#include "runtime/Engine.h"
#include "runtime/InProcessChannel.h"
#include "runtime/Platform.h"
#include "runtime/ProgressStore.h"
#include "runtime/Text.h"
#include "runtime/ui/Label.h"

namespace {

constexpr float kFrameSeconds = 0.05f;
constexpr int kMaxFrames = 200;  // ten seconds of game time: the mission takes under two

int frameNumber = 0;

void say(const rt::Engine& engine, const std::string& what) {
    std::printf("frame %3d  %s s  %s\n", frameNumber,
                rt::formatFixed(engine.time().time, 2).c_str(), what.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "rescue_sample: unexpected argument '%s' (it takes none)\n", argv[1]);
        return 2;
    }
    game::registerGameTypes();
    sample::SampleMission::registerType();

    rt::MemoryProgressStore store;
    rt::InProcessChannel channel;
    rt::HeadlessPlatform platform;
    rt::Engine engine({&store, &channel, &platform, 1});
    engine.log().setEcho([&](const rt::LogLine& line) {
        say(engine, (line.level == rt::LogLevel::Error ? "error: " : "log: ") + line.text);
    });

    auto scene = sample::buildSampleScene();
    rt::Label* briefing = scene->findPath("/Canvas/Briefing")->getComponent<rt::Label>();
    std::printf("rescue_sample: scene \"%s\" with %zu objects, frames of %s s\n",
                scene->name().c_str(), scene->objectCount(), rt::floatText(kFrameSeconds).c_str());
    engine.open(std::move(scene));

    std::string shown;
    while (!engine.quitRequested() && frameNumber < kMaxFrames) {
        ++frameNumber;
        engine.frame(kFrameSeconds);
        if (briefing->text() != shown) {
            shown = briefing->text();
            say(engine, "label Briefing: \"" + shown + "\"");
        }
    }
    if (!engine.quitRequested()) {
        std::printf("rescue_sample: the mission did not finish within %d frames\n", kMaxFrames);
        return 1;
    }
    std::printf("rescue_sample: finished after %d frames, %s = %d\n", frameNumber,
                progress_keys::Coins, store.read(progress_keys::Coins));
    return 0;
}
