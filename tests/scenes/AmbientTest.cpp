#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "scenes/FPSDisplay.h"
#include "scenes/Rotate.h"
#include "scenes/RuntimeCheck.h"
#include "scenes/TyreRotations.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::kFrame;

// Rotations equal up to float rounding (either sign of the quaternion).
::testing::AssertionResult sameRotation(const rt::Quat& a, const rt::Quat& b) {
    const float d = std::fabs(glm::dot(a, b));
    if (d > 1.0f - 1e-6f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ (|dot| = " << d << ")";
}

class AmbientTest : public ::testing::Test {
  protected:
    void SetUp() override { game::registerGameTypes(); }

    rt::SceneObject& object(const std::string& name, rt::SceneObject* parent = nullptr) {
        if (!scene)
            scene = std::make_unique<rt::Scene>("GamePlay");
        return scene->createObject(name, parent);
    }
    void run() { t.open(std::move(scene)); }

    testing_support::TestEngine t;
    std::unique_ptr<rt::Scene> scene;
};

// ---- FPSDisplay ----------------------------------------------------------------------------

TEST_F(AmbientTest, FpsLineAfterOneFrameOnA1080PixelScreen) {
    object("Fps").addComponent<FPSDisplay>();
    t->input().setScreenSize(1920, 1080);
    run();
    t.frames(1);
    ASSERT_EQ(t->gui().labels().size(), 1u);
    const rt::GuiLabel& label = t->gui().labels()[0];
    EXPECT_EQ(label.text, "1.7 ms (600 fps)");
    EXPECT_EQ(label.style.fontSize, 108);
    EXPECT_EQ(label.style.alignment, rt::TextAnchor::UpperLeft);
    EXPECT_EQ(label.style.textColor, glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(label.rect.x, 0);
    EXPECT_EQ(label.rect.y, 0);
    EXPECT_EQ(label.rect.width, 1920);
    EXPECT_EQ(label.rect.height, 21);
}

TEST_F(AmbientTest, FpsKeepsSmoothingRealTimeWhileTheGameIsFrozen) {
    auto& fps = object("Fps").addComponent<FPSDisplay>();
    run();
    t->time().timeScale = 0.0f;
    t.frames(2);
    // 0 -> 1/600 -> 1/600 + (1/60 - 1/600) / 10
    EXPECT_NEAR(fps.smoothedFrameTime(), 0.0031667f, 1e-6f);
    EXPECT_EQ(t->gui().labels().at(0).text, "3.2 ms (316 fps)");
    t.frames(600);
    EXPECT_NEAR(fps.smoothedFrameTime(), kFrame, 1e-6f);
}

TEST(FpsText, RoundsMillisecondsToOneDecimalAndTheRateToWholeFrames) {
    EXPECT_EQ(FPSDisplay::text(1.0f / 60.0f), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSDisplay::text(0.1f), "100.0 ms (10 fps)");
    EXPECT_EQ(FPSDisplay::text(0.0025f), "2.5 ms (400 fps)");
    EXPECT_EQ(FPSDisplay::text(0.0f), "0.0 ms (Infinity fps)");
}

// ---- Rotate --------------------------------------------------------------------------------

TEST_F(AmbientTest, RotateTurnsTheNegativeWayAboutItsUpAxisInGameTime) {
    auto& prop = object("Fan");
    prop.addComponent<Rotate>().speed = 90.0f;
    auto& still = object("Still");
    still.addComponent<Rotate>().speed = 0.0f;
    run();
    t.frames(60);
    EXPECT_NEAR(prop.localEulerAngles().y, 270.0f, 0.01f);
    EXPECT_NEAR(prop.localEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_EQ(still.localRotation(), rt::identityRotation());

    const rt::Quat frozen = prop.localRotation();
    t->time().timeScale = 0.0f;
    t.frames(60);
    EXPECT_TRUE(sameRotation(prop.localRotation(), frozen));
}

// ---- TyreRotations -------------------------------------------------------------------------

TEST_F(AmbientTest, TyreRotationsCopiesTheWorldRotationOnly) {
    auto& car = object("Car");
    car.setEulerAngles({0.0f, 30.0f, 0.0f});
    auto& tyre = object("Tyre", &car);
    tyre.setLocalEulerAngles({45.0f, 0.0f, 0.0f});
    auto& rim = object("Rim");
    rim.setPosition({3.0f, 1.0f, -2.0f});
    rim.setLocalScale({2.0f, 2.0f, 2.0f});
    rim.addComponent<TyreRotations>().Tyre = &tyre;
    run();
    t.frames(1);
    EXPECT_TRUE(sameRotation(rim.rotation(), tyre.rotation()));
    EXPECT_FALSE(sameRotation(rim.rotation(), rt::identityRotation()));
    EXPECT_EQ(rim.position(), rt::Vec3(3.0f, 1.0f, -2.0f));
    EXPECT_EQ(rim.localScale(), rt::Vec3(2.0f));
}

// ---- RuntimeCheck --------------------------------------------------------------------------

class RuntimeCheckTest : public AmbientTest {
  protected:
    void SetUp() override {
        AmbientTest::SetUp();
        auto& player = object("Robot");
        player.setTag("Player");
        player.setPosition({0.0f, 10.0f, 0.0f});  // the axis: straight up
        turner = &object("Turner");
        turner->setPosition({5.0f, 0.0f, 0.0f});
        turner->addComponent<RuntimeCheck>();
    }
    float yaw() const { return turner->eulerAngles().y; }

    rt::SceneObject* turner = nullptr;
};

TEST_F(RuntimeCheckTest, TheFirstFrameTurnsByThePointerPositionItself) {
    t->input().setPointer({120.0f, 400.0f});
    run();
    t.frames(1);
    EXPECT_NEAR(yaw(), 120.0f * kFrame, 1e-3f);
    EXPECT_GT(turner->forward().x, 0.0f) << "a positive turn about up goes from forward to right";
    EXPECT_NEAR(glm::length(turner->position() - rt::Vec3(5.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
}

TEST_F(RuntimeCheckTest, TurnsWithSidewaysPointerMovementAloneAndNotWhenStill) {
    t->input().setPointer({100.0f, 100.0f});
    run();
    t.frames(1);
    const float before = yaw();
    // No button is held: only the pointer moves, 60 px to the right and any amount up.
    t->input().setPointer({160.0f, 300.0f});
    t.frames(1);
    EXPECT_NEAR(yaw() - before, 60.0f * kFrame, 1e-3f);

    const rt::Quat held = turner->rotation();
    t.frames(30);
    EXPECT_TRUE(sameRotation(turner->rotation(), held));
    t->input().setPointer({160.0f, 50.0f});  // up and down only
    t.frames(1);
    EXPECT_TRUE(sameRotation(turner->rotation(), held));
}

}  // namespace
