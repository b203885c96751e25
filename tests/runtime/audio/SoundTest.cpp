// Sound sources as scenes drive them: operations by name, button sounds, and sounds tied
// to how fast an object moves.
#include <gtest/gtest.h>

#include "runtime/Invoke.h"
#include "runtime/audio/MotionSound.h"
#include "runtime/audio/SoundSource.h"
#include "runtime/audio/TriggerSound.h"
#include "runtime/ui/Button.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::kFrame;
using testing_support::TestEngine;

TEST(SoundSource, PlaysAndStopsByOperationName) {
    TestEngine t;
    auto s = std::make_unique<rt::Scene>("S");
    auto& o = s->createObject("Splash");
    auto& sound = o.addComponent<rt::SoundSource>();
    t.open(std::move(s));
    t.frames(1);

    rt::callOperation(o, "SoundSource", "Play", rt::Value());
    rt::callOperation(o, "SoundSource", "Play", rt::Value());
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(sound.timesPlayed(), 2);
    rt::callOperation(o, "SoundSource", "Stop", rt::Value());
    EXPECT_FALSE(sound.isPlaying());
}

TEST(SoundSource, ButtonPlaysItsSoundOnlyWhenPressed) {
    TestEngine t;
    auto s = std::make_unique<rt::Scene>("S");
    auto& click = s->createObject("Click").addComponent<rt::SoundSource>();
    auto& ok = s->createObject("Ok").addComponent<rt::Button>();
    auto& off = s->createObject("Off").addComponent<rt::Button>();
    auto& hidden = s->createObject("Hidden").addComponent<rt::Button>();
    for (rt::Button* b : {&ok, &off, &hidden})
        b->sound = &click;
    off.setInteractable(false);
    hidden.gameObject()->setActive(false);
    t.open(std::move(s));
    t.frames(1);

    EXPECT_EQ(off.press(), rt::PressResult::NotInteractable);
    EXPECT_EQ(hidden.press(), rt::PressResult::Hidden);
    EXPECT_EQ(click.timesPlayed(), 0);
    EXPECT_EQ(ok.press(), rt::PressResult::Pressed);
    EXPECT_EQ(click.timesPlayed(), 1);
}

TEST(TriggerSound, PlaysForEachEntryOfATaggedObject) {
    TestEngine t;
    auto s = std::make_unique<rt::Scene>("S");
    auto& water = s->createObject("Water");
    auto& splash = water.addComponent<rt::SoundSource>();
    water.addComponent<rt::TriggerSound>();
    auto& beep = s->createObject("Sign").addComponent<rt::SoundSource>();
    beep.gameObject()->addComponent<rt::TriggerSound>().once = true;
    auto& robot = s->createObject("Robot");
    robot.setTag("Player");
    auto& bird = s->createObject("Bird");
    t.open(std::move(s));
    t.frames(1);

    for (rt::SceneObject* who : {&robot, &bird, &robot}) {
        t->sendTriggerEnter(water, *who);
        t->sendTriggerEnter(*beep.gameObject(), *who);
    }
    EXPECT_EQ(splash.timesPlayed(), 2);
    EXPECT_EQ(beep.timesPlayed(), 1);
}

struct Walker {
    rt::SceneObject* body;
    rt::SoundSource* steps;
    rt::MotionSound* motion;
};

Walker addWalker(rt::Scene& s, float minSpeed) {
    auto& o = s.createObject("Robot");
    auto& steps = o.addComponent<rt::SoundSource>();
    steps.loop = true;
    auto& m = o.addComponent<rt::MotionSound>();
    m.minSpeed = minSpeed;
    m.pitchAtRest = 0.8f;
    m.pitchPerSpeed = 0.1f;
    m.maxPitch = 1.5f;
    return {&o, &steps, &m};
}

// Moves the walker `metres` along x in each of `frames` frames.
void walk(TestEngine& t, const Walker& w, float metres, int frames) {
    for (int i = 0; i < frames; ++i) {
        w.body->setPosition(w.body->position() + rt::Vec3(metres, 0, 0));
        t.frames(1);
    }
}

TEST(MotionSound, SoundsWhileMovingFasterThanItsThreshold) {
    TestEngine t;
    auto s = std::make_unique<rt::Scene>("S");
    Walker w = addWalker(*s, 0.5f);
    t.open(std::move(s));
    t.frames(2);
    EXPECT_FALSE(w.steps->isPlaying()) << "standing still";

    walk(t, w, 2.0f * kFrame, 3);  // 2 m/s
    EXPECT_TRUE(w.steps->isPlaying());
    EXPECT_NEAR(w.motion->speed(), 2.0f, 1e-3f);
    EXPECT_NEAR(w.steps->pitch, 1.0f, 1e-3f);

    walk(t, w, 0.2f * kFrame, 2);  // 0.2 m/s: below the threshold
    EXPECT_FALSE(w.steps->isPlaying());

    walk(t, w, 20.0f * kFrame, 2);  // pitch is capped
    EXPECT_FLOAT_EQ(w.steps->pitch, 1.5f);
}

TEST(MotionSound, TeleportWhileHiddenIsNotAMovementAndAPauseIsStandingStill) {
    TestEngine t;
    auto s = std::make_unique<rt::Scene>("S");
    Walker w = addWalker(*s, 0.0f);  // an engine: sounds whenever shown
    t.open(std::move(s));
    t.frames(1);
    EXPECT_TRUE(w.steps->isPlaying());

    w.body->setActive(false);
    t.frames(1);
    EXPECT_FALSE(w.steps->isPlaying());
    w.body->setPosition({500, 0, 0});
    w.body->setActive(true);
    t.frames(2);
    EXPECT_TRUE(w.steps->isPlaying());
    EXPECT_FLOAT_EQ(w.motion->speed(), 0.0f);

    walk(t, w, 3.0f * kFrame, 2);
    EXPECT_NEAR(w.steps->pitch, 1.1f, 1e-3f);
    t->time().timeScale = 0.0f;
    t.frames(1);
    EXPECT_FLOAT_EQ(w.motion->speed(), 0.0f);
    EXPECT_FLOAT_EQ(w.steps->pitch, 0.8f);
}

}  // namespace
