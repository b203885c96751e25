#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "progress/Loading.h"
#include "progress/Qzloading.h"
#include "tests/frontend/FrontendTestSupport.h"
#include "tests/support/TestEngine.h"

using frontend_tests::activeSceneName;
using frontend_tests::countPlacements;
using rt::AdPlacement;

namespace {

class SceneFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        frontend_tests::setGameBuildList(*t);
    }
    std::unique_ptr<rt::Scene> bootScene() {
        auto s = std::make_unique<rt::Scene>("boot", 0);
        s->createObject("Loading").addComponent<Loading>();
        return s;
    }
    // A scene holding a loading button script.
    Qzloading& openWithLoadingButtons(const char* name) {
        auto s = std::make_unique<rt::Scene>(name);
        Qzloading& q = s->createObject("Loader").addComponent<Qzloading>();
        t.open(std::move(s));
        t.frames(1);
        return q;
    }

    testing_support::TestEngine t;
};

struct BootCase {
    double loadSeconds;  // how long the main menu takes to load
    double menuAtLeast;  // the boot scene shows at least this long
};

// The menu replaces the boot scene on the frame right after LoadEnd when it loaded during
// the wait, and when its load ends when that comes later.
TEST_F(SceneFlow, BootHoldsTheMenuBackForThreeSecondsAndSendsItsPlacementsOnce) {
    for (BootCase c : {BootCase{0.5, 3.0}, BootCase{0.0, 3.0}, BootCase{5.0, 5.0}}) {
        SCOPED_TRACE(c.loadSeconds);
        frontend_tests::restartProcess(t);
        t.channel = rt::InProcessChannel();
        frontend_tests::setGameBuildList(*t);
        t->scenes().setBackgroundLoadTime(c.loadSeconds);
        t.open(bootScene());

        double loadEndAt = -1, menuAt = -1;
        uint64_t loadEndFrame = 0, menuFrame = 0;
        for (int i = 0; i < 60 * 8; ++i) {
            t.frames(1);
            if (loadEndAt < 0 && countPlacements(t.channel, AdPlacement::LoadEnd) == 1) {
                loadEndAt = t->time().unscaledTime;
                loadEndFrame = t->time().frameCount;
                EXPECT_EQ(activeSceneName(*t), "boot");
            }
            if (menuAt < 0 && activeSceneName(*t) == "MENU") {
                menuAt = t->time().unscaledTime;
                menuFrame = t->time().frameCount;
            }
        }
        EXPECT_GE(loadEndAt, 3.0);
        EXPECT_LT(loadEndAt, 3.0 + 2.5 * testing_support::kFrame);
        EXPECT_GE(menuAt, c.menuAtLeast);
        if (c.loadSeconds < 3.0) {
            EXPECT_EQ(menuFrame, loadEndFrame + 1);
        }
        EXPECT_EQ(countPlacements(t.channel, AdPlacement::Load), 1u);
        EXPECT_EQ(countPlacements(t.channel, AdPlacement::LoadEnd), 1u);
        EXPECT_EQ(t.channel.iconAds(), std::vector<std::string>{"0_100"});
        EXPECT_EQ(t->activeScene()->buildIndex(), 1);
    }
}

TEST_F(SceneFlow, BootWithoutALoadedMenuStaysOnTheBootScene) {
    t->scenes().setBackgroundLoadTime(1000.0);
    t.open(bootScene());
    t.seconds(10.0);
    EXPECT_EQ(activeSceneName(*t), "boot");
    EXPECT_EQ(countPlacements(t.channel, AdPlacement::LoadEnd), 1u);
}

struct LoadScreenCase {
    const char* scene;
    std::vector<AdPlacement> placements;
};

TEST_F(SceneFlow, LoadScreenSetsTheScaleToOneSendsThePlacementOfItsTargetAndLoadsIt) {
    for (const LoadScreenCase& c :
         {LoadScreenCase{"MENU", {AdPlacement::Home}},
          LoadScreenCase{"LEVEL", {AdPlacement::LevelChoose}}, LoadScreenCase{"GamePlay", {}}}) {
        SCOPED_TRACE(c.scene);
        t.channel.forgetRecords();
        Qzloading& q = openWithLoadingButtons("vehicleSelection");
        t->time().timeScale = 0.0f;  // pressed on a paused level
        q.load_screen(c.scene);
        EXPECT_EQ(t->time().timeScale, 1.0f);
        EXPECT_EQ(t.channel.placements(), c.placements);
        ASSERT_TRUE(q.asyn);
        EXPECT_EQ(q.asyn->sceneName(), c.scene);
        t.frames(1);
        EXPECT_EQ(activeSceneName(*t), c.scene);
        EXPECT_EQ(t->time().timeScale, 1.0f);
    }
}

TEST_F(SceneFlow, LevelScreenKeepsTheScaleAndSendsLevelChooseAfterStartingTheLoad) {
    Qzloading& q = openWithLoadingButtons("vehicleSelection");
    t->time().timeScale = 0.0f;
    q.level_screen();
    EXPECT_EQ(t.channel.placements(), std::vector<AdPlacement>{AdPlacement::LevelChoose});
    t.frames(1);
    EXPECT_EQ(activeSceneName(*t), "LEVEL");
    EXPECT_EQ(t->time().timeScale, 0.0f);
}

TEST_F(SceneFlow, NextLevelAddsOnePerPressWithoutBoundAndLeavesTheMode) {
    t.store.write("Clevelss", 9);
    t.store.write("Mode", 1);
    Qzloading& q = openWithLoadingButtons("GamePlay");
    t->time().timeScale = 0.0f;
    q.nextLEVEL();
    q.nextLEVEL();
    q.nextLEVEL();
    EXPECT_EQ(t.store.read("Clevelss"), 12);
    EXPECT_EQ(t.store.read("Mode"), 1);
    EXPECT_TRUE(t.channel.placements().empty());
    t.frames(1);
    EXPECT_EQ(activeSceneName(*t), "GamePlay");
    EXPECT_EQ(t->time().timeScale, 0.0f);
}

TEST_F(SceneFlow, NextLevelAtTheLargestStoredValueStaysThere) {
    t.store.write("Clevelss", INT32_MAX);
    openWithLoadingButtons("GamePlay").nextLEVEL();
    EXPECT_EQ(t.store.read("Clevelss"), INT32_MAX);
    EXPECT_FALSE(t.store.values().count("Mode"));
}

}  // namespace
