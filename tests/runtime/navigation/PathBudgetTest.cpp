// Path searches spread over frames: the same paths as a search at once, never more than the
// frame's budget of cells, and nothing delivered to an agent that no longer wants it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/MotionTypes.h"
#include "runtime/navigation/NavAgent.h"
#include "runtime/navigation/NavGrid.h"
#include "runtime/navigation/NavObstacles.h"
#include "runtime/navigation/PathBudget.h"
#include "runtime/physics/PhysicsTypes.h"
#include "tests/runtime/physics/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

namespace {

// Walls across the way from x = -60 to x = 60, each with a gap at alternate ends, and a pen
// around (0, 0, 40) that nothing can enter: a long winding way, and a goal out of reach.
std::vector<rt::Bounds> maze() {
    std::vector<rt::Bounds> walls;
    for (int i = 0; i < 6; ++i) {
        const float x = -50.0f + 20.0f * static_cast<float>(i);
        const float gapAt = i % 2 == 0 ? 25.0f : -25.0f;
        walls.push_back(rt::Bounds::fromMinMax({x - 0.5f, 0, gapAt > 0 ? -30.0f : -20.0f},
                                               {x + 0.5f, 3, gapAt > 0 ? 20.0f : 30.0f}));
    }
    for (const rt::Vec3& c : {rt::Vec3(0, 0, 36), rt::Vec3(0, 0, 44)})
        walls.push_back(rt::Bounds{c + rt::Vec3(0, 1.5f, 0), {5, 1.5f, 0.5f}});
    for (const rt::Vec3& c : {rt::Vec3(-4.5f, 0, 40), rt::Vec3(4.5f, 0, 40)})
        walls.push_back(rt::Bounds{c + rt::Vec3(0, 1.5f, 0), {0.5f, 1.5f, 4}});
    return walls;
}

TEST(NavSearch, AnyCutIntoPiecesFindsThePathOfASearchAtOnce) {
    const std::vector<rt::Bounds> walls = maze();
    const rt::Vec3 from(-60, 0, 0);
    rt::NavSearchSpace space;
    for (const rt::Vec3& to : {rt::Vec3(60, 0, 0), rt::Vec3(0, 0, 40)}) {
        const rt::NavGrid grid(walls, from, to, {});
        const rt::NavPath whole = grid.findPath(from, to);
        ASSERT_TRUE(whole.found);
        EXPECT_EQ(whole.partial, to.z == 40.0f) << "the pen is out of reach";
        for (uint64_t piece : {uint64_t{1}, uint64_t{7}, uint64_t{500}, uint64_t{100000}}) {
            rt::NavSearch search(grid, from, to, space);
            int rounds = 0;
            for (bool done = false; !done; ++rounds) {
                uint64_t budget = piece;
                done = search.advance(budget);
                ASSERT_LE(budget, piece);
            }
            EXPECT_EQ(search.path().corners, whole.corners) << "pieces of " << piece;
            EXPECT_EQ(search.path().partial, whole.partial);
            if (piece < 500) {
                EXPECT_GT(rounds, 10) << "pieces of " << piece;
            }
        }
    }
}

class PathBudgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::registerMotionTypes();
        rt::registerPhysicsTypes();
        scene = std::make_unique<rt::Scene>("Level");
        int i = 0;
        for (const rt::Bounds& b : maze())
            physics_tests::addBox(*scene, "Wall" + std::to_string(i++), b.center, b.size());
    }
    rt::NavAgent& agent(const std::string& name, rt::Vec3 at) {
        rt::SceneObject& o = scene->createObject(name);
        o.setPosition(at);
        auto& a = o.addComponent<rt::NavAgent>();
        a.speed = 3.0f;
        return a;
    }
    void run() {
        t.open(std::move(scene));
        t.frames(1);
    }
    // Frames until the agent's path is known; how many it took.
    int framesUntilPath(rt::NavAgent& a) {
        int n = 0;
        for (; a.pathPending() && n < 1000; ++n)
            t.frames(1);
        return n;
    }
    testing_support::TestEngine t;
    std::unique_ptr<rt::Scene> scene;
};

TEST_F(PathBudgetTest, ALongWayComesOverSeveralFramesAndTheAgentStandsMeanwhile) {
    rt::NavAgent& near = agent("Near", {-60, 0, 0});
    rt::NavAgent& far = agent("Far", {-60, 0, 5});
    run();
    const rt::Vec3 start = far.gameObject()->position();
    ASSERT_TRUE(far.setDestination({60, 0, 5}));
    EXPECT_TRUE(far.pathPending());
    EXPECT_FALSE(far.hasPath());
    t.frames(1);
    EXPECT_EQ(far.gameObject()->position(), start) << "it stands while the search goes on";
    EXPECT_GT(framesUntilPath(far), 1);
    ASSERT_TRUE(far.hasPath());
    const rt::Vec3 to(60, 0, 5);
    rt::NavGridSettings settings;
    settings.cellSize = far.cellSize;
    settings.agentRadius = far.radius;
    const std::vector<rt::Bounds> obstacles =
        rt::staticObstacles(*t, *far.gameObject(), start.y, far.height, far.stepHeight);
    EXPECT_EQ(far.corners(),
              rt::NavGrid(obstacles, start, to, settings).findPath(start, to).corners)
        << "the path of a search at once";

    // The work space has room for this level now: a short way is found at once.
    ASSERT_TRUE(near.setDestination({-55, 0, 0}));
    EXPECT_TRUE(near.hasPath());
    EXPECT_FALSE(near.pathPending());
}

TEST_F(PathBudgetTest, SearchesWaitTheirTurnAndOnlyTheLastDestinationCounts) {
    rt::NavAgent& first = agent("First", {-60, 0, 0});
    rt::NavAgent& second = agent("Second", {-60, 0, 5});
    rt::NavAgent& gone = agent("Gone", {-60, 0, -5});
    run();
    first.setDestination({60, 0, 0});
    second.setDestination({0, 0, 40});  // out of reach: a partial way
    gone.setDestination({60, 0, -5});
    second.setDestination({60, 0, 5});  // changes its mind: the first request is dropped
    gone.setEnabled(false);
    framesUntilPath(first);
    EXPECT_TRUE(first.hasPath());
    EXPECT_TRUE(second.pathPending()) << "one search at a time, in the order asked";
    framesUntilPath(second);
    EXPECT_FALSE(second.pathPartial());
    EXPECT_GT(second.corners().back().x, 59.0f);
    t.frames(200);
    EXPECT_FALSE(gone.hasPath()) << "a disabled agent gets nothing";
    EXPECT_FALSE(gone.pathPending());

    // A search still going when its scene ends is dropped with it.
    first.setDestination({60, 0, 30});
    auto next = std::make_unique<rt::Scene>("Next");
    t.open(std::move(next));
    t.frames(5);
}

}  // namespace
