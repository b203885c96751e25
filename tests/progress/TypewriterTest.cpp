// The typewriter reveal of textAnimation: one 16-bit unit per wait of TypingSpeed, appended
// to whatever the label shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "progress/textAnimation.h"
#include "runtime/ui/Label.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

namespace {

class Typewriter : public ::testing::Test {
  protected:
    void SetUp() override {
        textAnimation::registerType();
        auto scene = std::make_unique<rt::Scene>("s");
        auto& o = scene->createObject("Dialog");
        label = &o.addComponent<rt::Label>();
        anim = &o.addComponent<textAnimation>();
        anim->dailog = label;
        anim->TypingSpeed = 0.5f;
        t.open(std::move(scene));
        t.frames(1);
    }
    void start(const std::string& text) {
        anim->sentences = text;
        t->startRoutine(*anim, "Chating", anim->Chating());
    }
    bool typing() { return t->scheduler().running(anim, "Chating") > 0; }
    // 0.1 s frames: a 0.5 s wait is five frames.
    void seconds(double s) { t.seconds(s, 0.1f); }

    TestEngine t;
    rt::Label* label = nullptr;
    textAnimation* anim = nullptr;
};

TEST_F(Typewriter, AnEmptyTextEndsAtOnceAndLeavesTheLabelAlone) {
    label->setText("Hello");
    start("");
    EXPECT_FALSE(typing());
    EXPECT_EQ(label->text(), "Hello");
}

TEST_F(Typewriter, ATwoUnitTextAppendsOneUnitAtOnceAndOnePerWaitThenEndsAfterAnotherWait) {
    label->setText("Hi ");
    start("ab");
    EXPECT_EQ(label->text(), "Hi a");
    EXPECT_TRUE(label->typing());
    seconds(0.4);
    EXPECT_EQ(label->text(), "Hi a");
    seconds(0.1);
    EXPECT_EQ(label->text(), "Hi ab");
    // The label has its whole text: it is typed, though the routine waits once more.
    EXPECT_FALSE(label->typing());
    EXPECT_TRUE(typing());
    seconds(0.4);
    EXPECT_TRUE(typing());
    seconds(0.1);
    EXPECT_FALSE(typing());
    EXPECT_EQ(label->text(), "Hi ab");
}

// A text set from outside (a conversation starting afresh) ends the label's typing, even
// the same text; the next reveal types again.
TEST_F(Typewriter, ATextSetFromOutsideEndsTheTyping) {
    start("abc");
    ASSERT_TRUE(label->typing());
    const uint32_t look = label->lookVersion();
    label->setText("a");
    EXPECT_FALSE(label->typing());
    EXPECT_GT(label->lookVersion(), look) << "the page is told the typing ended";
    t->scheduler().stop(anim, "Chating");
    start("xy");
    EXPECT_TRUE(label->typing());
}

TEST_F(Typewriter, ACharacterOfTwoUnitsShowsInTwoSteps) {
    start("\xe6\x95\x91\xf0\x9f\x98\x80");  // a Chinese character (one unit), then a pair
    EXPECT_EQ(label->units(), u"\u6551");
    seconds(0.5);
    EXPECT_EQ(label->units(), u"\u6551\xd83d");
    seconds(0.5);
    EXPECT_EQ(label->text(), "\xe6\x95\x91\xf0\x9f\x98\x80");
}

TEST_F(Typewriter, TypingSpeedIsReadForEachWaitButTheTextOnlyAtTheStart) {
    start("abc");
    anim->TypingSpeed = 0.2f;  // the wait under way keeps its 0.5 s
    anim->sentences = "xyz";
    seconds(0.4);
    EXPECT_EQ(label->text(), "a");
    seconds(0.1);
    EXPECT_EQ(label->text(), "ab");
    seconds(0.2);
    EXPECT_EQ(label->text(), "abc");
    EXPECT_TRUE(typing());
    seconds(0.2);
    EXPECT_FALSE(typing());
}

TEST_F(Typewriter, ScaleZeroHoldsTheRevealAfterTheUnitJustAdded) {
    start("ab");
    t->time().timeScale = 0.0f;
    seconds(5.0);
    EXPECT_EQ(label->text(), "a");
    t->time().timeScale = 1.0f;
    seconds(0.5);
    EXPECT_EQ(label->text(), "ab");
}

TEST_F(Typewriter, TheRevealEndsWithItsScene) {
    start("abcdef");
    t.open(std::make_unique<rt::Scene>("next"));
    EXPECT_EQ(t->scheduler().routineCount(), 0u);
    seconds(5.0);  // nothing types on the label that is gone (checked under the sanitizers)
}

}  // namespace
