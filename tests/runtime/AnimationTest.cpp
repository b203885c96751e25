#include <gtest/gtest.h>

#include <memory>

#include "runtime/MotionTypes.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/ClipPlayer.h"
#include "tests/support/TestEngine.h"

namespace {

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::registerMotionTypes();
        auto s = std::make_unique<rt::Scene>("Level");
        auto& o = s->createObject("Walker");
        animator = &o.addComponent<rt::Animator>();
        clips = &o.addComponent<rt::ClipPlayer>();
        clips->clips = {"Idle", "Run", "Wave"};
        clips->clipLengths = {2.0f, 1.0f, 0.5f};
        t.open(std::move(s));
        t.frames(1);
    }
    testing_support::TestEngine t;
    rt::Animator* animator = nullptr;
    rt::ClipPlayer* clips = nullptr;
};

TEST_F(AnimationTest, AnimatorParametersKeepTheirKind) {
    EXPECT_EQ(animator->getInteger("state"), 0);
    animator->setInteger("state", 2);
    animator->setBool("run", true);
    animator->setFloat("animspeed", 0.5f);
    animator->setBool("state", true);  // the scene's "state" is an integer
    EXPECT_EQ(animator->getInteger("state"), 2);
    EXPECT_TRUE(animator->getBool("run"));
    EXPECT_EQ(animator->getFloat("animspeed"), 0.5f);
    ASSERT_FALSE(t->log().lines().empty());
    EXPECT_EQ(t->log().lines().back().text,
              "Animator on /Walker: parameter \"state\" is an integer, not a bool; left unchanged");
}

TEST_F(AnimationTest, CrossFadeBlendsOverItsTimeAndARepeatChangesNothing) {
    clips->playQueued("Idle");
    EXPECT_EQ(clips->currentClip(), "Idle");
    clips->crossFade("Run", 0.3f);
    EXPECT_EQ(clips->currentClip(), "Run");
    EXPECT_EQ(clips->fadingFrom(), "Idle");
    t.frames(9);  // 0.15 s
    EXPECT_NEAR(clips->fadeProgress(), 0.5f, 1e-4f);
    clips->crossFade("Run", 0.3f);  // asked again every frame, as the pedestrian does
    EXPECT_NEAR(clips->fadeProgress(), 0.5f, 1e-4f);
    t.frames(9);
    EXPECT_EQ(clips->fadeProgress(), 1.0f);
    EXPECT_EQ(clips->fadingFrom(), "");
    t->time().timeScale = 0.0f;
    const float at = clips->clipTime();
    t.frames(30);
    EXPECT_EQ(clips->clipTime(), at);
}

TEST_F(AnimationTest, AQueuedClipWaitsForThePlayingOneToEnd) {
    clips->playQueued("Run");
    clips->playQueued("Wave");
    EXPECT_EQ(clips->currentClip(), "Run");
    t.frames(57);  // "Run" lasts 1 s
    EXPECT_EQ(clips->currentClip(), "Run");
    t.frames(5);
    EXPECT_EQ(clips->currentClip(), "Wave");
    t.frames(60);
    EXPECT_EQ(clips->currentClip(), "Wave") << "the last clip loops";
}

TEST_F(AnimationTest, AnUnknownClipIsReportedOnceAndIgnored) {
    clips->playQueued("Idle");
    clips->crossFade("Dance", 0.3f);
    clips->crossFade("Dance", 0.3f);
    EXPECT_EQ(clips->currentClip(), "Idle");
    EXPECT_EQ(t->log().count("ClipPlayer on /Walker: no clip named \"Dance\""), 1u);
}

}  // namespace
