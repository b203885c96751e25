// The sound changes the page hears of, frame by frame, from a small scene.
#include <gtest/gtest.h>

#include "game/AudioSnapshot.h"
#include "runtime/audio/SoundSource.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;
using testing_support::TestEngine;

struct Scene {
    rt::SoundSource* music;
    rt::SoundSource* click;
    rt::SoundSource* cry;
};

rt::SoundSource& addSource(rt::Scene& s, const std::string& name, const std::string& clip) {
    auto& src = s.createObject(name).addComponent<rt::SoundSource>();
    src.clip = clip;
    return src;
}

Scene open(TestEngine& t) {
    auto s = std::make_unique<rt::Scene>("S");
    Scene out{&addSource(*s, "Music", "menu-theme"), &addSource(*s, "Click", "click"),
              &addSource(*s, "Cry", "animal-cry")};
    out.music->loop = out.music->playOnAwake = true;
    out.music->volume = 0.5f;
    out.cry->spatial = true;
    out.cry->range = 30;
    out.cry->gameObject()->setPosition({1, 2, 3});
    t.open(std::move(s));
    t.frames(1);
    return out;
}

TEST(AudioSnapshot, FirstTakeSaysTheListenerAndWhatPlays) {
    TestEngine t;
    open(t);
    game::AudioSnapshot audio;
    EXPECT_EQ(audio.take(*t), json::parse(R"({"listener": 1, "play": [
        {"id": 1, "clip": "menu-theme", "volume": 0.5, "pitch": 1, "loop": true}]})"));
    EXPECT_TRUE(audio.take(*t).is_null()) << "nothing changed";
}

TEST(AudioSnapshot, ChangesAreToldOnceEach) {
    TestEngine t;
    Scene s = open(t);
    game::AudioSnapshot audio;
    audio.take(*t);

    // A one-shot played twice in a frame is one start; played again later it restarts.
    s.click->play();
    s.click->play();
    EXPECT_EQ(audio.take(*t)["play"], json::parse(R"([
        {"id": 2, "clip": "click", "volume": 1, "pitch": 1, "loop": false}])"));
    s.click->play();
    EXPECT_EQ(audio.take(*t)["play"][0]["id"], 2);

    // Small steps are not heard; larger ones are, once.
    s.music->volume = 0.505f;
    EXPECT_TRUE(audio.take(*t).is_null());
    s.music->volume = 0.2f;
    s.music->pitch = 1.5f;
    EXPECT_EQ(audio.take(*t), json::parse(R"({"set": [{"id": 1, "volume": 0.2, "pitch": 1.5}]})"));
    EXPECT_TRUE(audio.take(*t).is_null());

    // A spatial source says where it is, and again when it has moved far enough.
    s.cry->play();
    EXPECT_EQ(audio.take(*t)["play"][0],
              json::parse(R"({"id": 3, "clip": "animal-cry", "volume": 1, "pitch": 1,
                              "loop": false, "at": [1, 2, 3], "range": 30})"));
    s.cry->gameObject()->setPosition({1.1f, 2, 3});
    EXPECT_TRUE(audio.take(*t).is_null());
    s.cry->gameObject()->setPosition({2, 2, 3});
    EXPECT_EQ(audio.take(*t), json::parse(R"({"set": [{"id": 3, "at": [2, 2, 3]}]})"));

    // Muting is the listener's; a stop and a hidden source both stop.
    t->setListenerVolume(0);
    s.music->stop();
    s.cry->gameObject()->setActive(false);
    EXPECT_EQ(audio.take(*t), json::parse(R"({"listener": 0, "stop": [1, 3]})"));
}

TEST(AudioSnapshot, SourcesOfAnEndedSceneStopAndNewOnesGetNewIds) {
    TestEngine t;
    open(t);
    game::AudioSnapshot audio;
    audio.take(*t);

    open(t);  // the same scene again: its music is a new source
    json next = audio.take(*t);
    EXPECT_EQ(next["stop"], json::array({1}));
    ASSERT_EQ(next["play"].size(), 1u);
    EXPECT_EQ(next["play"][0]["id"], 4);
    EXPECT_FALSE(next.contains("listener"));
}

// The sources are found again only when the hierarchy changes: one attached while the scene
// runs is heard, and so is one that started playing while its level was hidden, once the
// level shows.
TEST(AudioSnapshot, SourcesAddedOrShownLaterAreHeard) {
    TestEngine t;
    open(t);
    game::AudioSnapshot audio;
    audio.take(*t);
    rt::Scene& s = *t->activeScene();
    rt::SceneObject& level = s.createObject("Level");
    level.setActive(false);
    auto& hidden = s.createObject("Wind", &level).addComponent<rt::SoundSource>();
    hidden.clip = "wind";
    hidden.play();
    EXPECT_TRUE(audio.take(*t).is_null()) << "a hidden source is not heard";
    level.setActive(true);
    EXPECT_EQ(audio.take(*t)["play"][0]["clip"], "wind");
    auto& late = addSource(s, "Bell", "bell");
    late.play();
    EXPECT_EQ(audio.take(*t)["play"][0]["clip"], "bell");
}

}  // namespace
