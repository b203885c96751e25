#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "runtime/MotionTypes.h"
#include "runtime/navigation/NavAgent.h"
#include "runtime/navigation/NavGrid.h"
#include "runtime/navigation/WaypointMover.h"
#include "runtime/physics/PhysicsTypes.h"
#include "tests/runtime/physics/PhysicsTestScene.h"
#include "tests/support/TestEngine.h"

namespace {

using physics_tests::addBox;
using physics_tests::addGround;

// Whether the straight segments from `from` through the corners stay out of `box`.
bool pathAvoids(const rt::Vec3& from, const std::vector<rt::Vec3>& corners, const rt::Bounds& box) {
    rt::Vec3 a = from;
    for (const rt::Vec3& b : corners) {
        for (int i = 0; i <= 200; ++i) {
            const rt::Vec3 p = a + (b - a) * (static_cast<float>(i) / 200.0f);
            if (p.x > box.min().x && p.x < box.max().x && p.z > box.min().z && p.z < box.max().z)
                return false;
        }
        a = b;
    }
    return true;
}

// A wall across x = 0 from z = -10 to z = 10.
const rt::Bounds kWall = rt::Bounds::fromMinMax({-0.5f, 0.0f, -10.0f}, {0.5f, 3.0f, 10.0f});

TEST(NavGrid, OpenGroundGivesTheStraightWay) {
    const rt::Vec3 from(-20, 0, 0), to(20, 0, 5);
    const rt::NavPath path = rt::NavGrid({}, from, to, {}).findPath(from, to);
    ASSERT_TRUE(path.found);
    EXPECT_FALSE(path.partial);
    EXPECT_EQ(path.corners, std::vector<rt::Vec3>{to});
}

TEST(NavGrid, AWallIsWalkedAroundWithRoomForTheRadius) {
    const rt::Vec3 from(-5, 0, 0), to(5, 0, 0);
    rt::NavGridSettings settings;
    settings.agentRadius = 0.5f;
    const rt::NavPath path = rt::NavGrid({kWall}, from, to, settings).findPath(from, to);
    ASSERT_TRUE(path.found);
    EXPECT_FALSE(path.partial);
    EXPECT_GE(path.corners.size(), 2u);
    EXPECT_EQ(path.corners.back(), to);
    EXPECT_TRUE(pathAvoids(from, path.corners, kWall.expanded(0.45f)));
}

TEST(NavGrid, UnreachableOrBlockedGoalsGivePartialPaths) {
    // The goal inside the wall: the nearest free point beside it.
    {
        const rt::Vec3 from(-5, 0, 0), to(0, 0, 0);
        const rt::NavPath path = rt::NavGrid({kWall}, from, to, {}).findPath(from, to);
        ASSERT_TRUE(path.found);
        EXPECT_TRUE(path.partial);
        ASSERT_FALSE(path.corners.empty());
        EXPECT_LT(glm::distance(path.corners.back(), to), 1.6f);
    }
    // The goal walled in on all four sides: the closest outside point, above the pen's top
    // wall (3.75 from the goal; the left side would be 4.25).
    {
        const std::vector<rt::Bounds> pen = {rt::Bounds::fromMinMax({8, 0, -3}, {9, 2, 3}),
                                             rt::Bounds::fromMinMax({15, 0, -3}, {16, 2, 3}),
                                             rt::Bounds::fromMinMax({8, 0, -3}, {16, 2, -2}),
                                             rt::Bounds::fromMinMax({8, 0, 2}, {16, 2, 3})};
        const rt::Vec3 from(0, 0, 0), to(12, 0, 0);
        const rt::NavPath path = rt::NavGrid(pen, from, to, {}).findPath(from, to);
        ASSERT_TRUE(path.found);
        EXPECT_TRUE(path.partial);
        ASSERT_FALSE(path.corners.empty());
        EXPECT_NEAR(glm::distance(path.corners.back(), to), 3.76f, 0.3f);
    }
}

// Searches keep their working state from one to the next on the same thread, and grids
// built from the same obstacles, area and settings are shared: what a search finds must not
// depend on the searches before it, larger or smaller grids, goals reached or not, nor on a
// grid of the same area whose obstacles or agent differ. A thread of its own starts from
// nothing.
TEST(NavGrid, ASearchDoesNotDependOnTheSearchesBeforeIt) {
    const std::vector<rt::Bounds> pen = {rt::Bounds::fromMinMax({8, 0, -3}, {9, 2, 3}),
                                         rt::Bounds::fromMinMax({15, 0, -3}, {16, 2, 3}),
                                         rt::Bounds::fromMinMax({8, 0, -3}, {16, 2, -2}),
                                         rt::Bounds::fromMinMax({8, 0, 2}, {16, 2, 3})};
    const rt::Bounds posts[2] = {rt::Bounds::fromMinMax({-20, 0, -20}, {-19, 2, -19}),
                                 rt::Bounds::fromMinMax({19, 0, 19}, {20, 2, 20})};
    rt::Bounds movedWall = kWall;
    movedWall.center.z = std::nextafter(movedWall.center.z, 1.0f) + 0.26f;
    struct Query {
        std::vector<rt::Bounds> obstacles;
        rt::Vec3 from, to;
        float cell;
    };
    const std::vector<Query> queries = {
        {pen, {0, 0, 0}, {12, 0, 0}, 0.5f},          // unreachable: the whole grid searched
        {{kWall}, {-5, 0, 0}, {5, 0, 0}, 0.5f},      // around the wall
        {{kWall}, {-3, 0, 4}, {40, 0, -30}, 0.25f},  // a larger grid
        {{}, {-1, 0, 0}, {1, 0, 1}, 0.5f},           // a tiny one
        {pen, {30, 0, 10}, {12, 0, 0}, 0.5f},        // unreachable again, from elsewhere
        // Three grids over one area (the posts span it): with the wall, without it, and
        // with the wall moved by a hair.
        {{posts[0], posts[1], kWall}, {-5, 0, 0}, {5, 0, 0}, 0.5f},
        {{posts[0], posts[1]}, {-5, 0, 0}, {5, 0, 0}, 0.5f},
        {{posts[0], posts[1], movedWall}, {-5, 0, 0}, {5, 0, 0}, 0.5f},
        {{posts[0], posts[1], kWall}, {-5, 0, 0}, {5, 0, 0}, 0.25f},  // finer cells
    };
    auto run = [&](const Query& q) {
        rt::NavGridSettings settings;
        settings.cellSize = q.cell;
        return rt::NavGrid(q.obstacles, q.from, q.to, settings).findPath(q.from, q.to);
    };
    for (size_t k = 0; k < queries.size(); ++k) {
        rt::NavPath fresh;
        std::thread([&] { fresh = run(queries[k]); }).join();
        for (size_t before = 0; before < queries.size(); ++before) {
            run(queries[before]);
            const rt::NavPath again = run(queries[k]);
            EXPECT_EQ(again.corners, fresh.corners) << "query " << k << " after " << before;
            EXPECT_EQ(again.partial, fresh.partial) << "query " << k << " after " << before;
        }
    }
}

// The bot's plans and the animals' flights follow these paths, and the demo's table follows
// them: a faster search must give every corner bit for bit as before, ties broken the same
// way. Seeded grids of scattered boxes, pens that cannot be entered and ends inside boxes;
// the checksum is of every path's corners, flags and lengths.
TEST(NavGrid, SeededRandomGridsGiveTheSamePathsAsBefore) {
    std::mt19937 rng(20261224);
    auto uniform = [&](int lo, int hi) {
        return lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1));
    };
    auto coord = [&](int range) {
        return static_cast<float>(uniform(-range * 4, range * 4)) * 0.25f;
    };
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](const void* data, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    int partial = 0;
    for (int grid = 0; grid < 60; ++grid) {
        const int range = uniform(8, 40);
        std::vector<rt::Bounds> boxes;
        const int count = uniform(0, 30);
        for (int k = 0; k < count; ++k) {
            const rt::Vec3 c(coord(range), 1.0f, coord(range));
            const rt::Vec3 half(static_cast<float>(uniform(1, 24)) * 0.25f, 1.0f,
                                static_cast<float>(uniform(1, 24)) * 0.25f);
            boxes.push_back(rt::Bounds::fromMinMax(c - half, c + half));
        }
        if (grid % 3 == 0) {  // a closed pen
            const rt::Vec3 c(coord(range / 2), 0.0f, coord(range / 2));
            boxes.push_back(
                rt::Bounds::fromMinMax(c + rt::Vec3(-6, 0, -6), c + rt::Vec3(-5, 2, 6)));
            boxes.push_back(rt::Bounds::fromMinMax(c + rt::Vec3(5, 0, -6), c + rt::Vec3(6, 2, 6)));
            boxes.push_back(
                rt::Bounds::fromMinMax(c + rt::Vec3(-6, 0, -6), c + rt::Vec3(6, 2, -5)));
            boxes.push_back(rt::Bounds::fromMinMax(c + rt::Vec3(-6, 0, 5), c + rt::Vec3(6, 2, 6)));
        }
        rt::NavGridSettings settings;
        settings.cellSize = grid % 2 == 0 ? 0.5f : 1.0f;
        settings.agentRadius = static_cast<float>(uniform(1, 5)) * 0.25f;
        settings.margin = static_cast<float>(uniform(2, 10));
        for (int q = 0; q < 8; ++q) {
            const rt::Vec3 from(coord(range), 0.0f, coord(range));
            const rt::Vec3 to(coord(range), 0.0f, coord(range));
            const rt::NavPath path = rt::NavGrid(boxes, from, to, settings).findPath(from, to);
            for (const rt::Vec3& c : path.corners)
                mix(&c, sizeof c);
            const uint8_t flags[2] = {path.partial, path.found};
            const size_t n = path.corners.size();
            mix(flags, sizeof flags);
            mix(&n, sizeof n);
            partial += path.partial ? 1 : 0;
        }
    }
    EXPECT_GT(partial, 50) << partial;  // ends inside boxes and pens are among them
    EXPECT_EQ(hash, 0xf0c103f9e566a3bull) << std::hex << hash;
}

class NavAgentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::registerMotionTypes();
        rt::registerPhysicsTypes();
        scene = std::make_unique<rt::Scene>("Level");
        walker = &scene->createObject("Walker");
        agent = &walker->addComponent<rt::NavAgent>();
        agent->speed = 3.0f;
    }
    void run() {
        t.open(std::move(scene));
        t.frames(1);
    }

    testing_support::TestEngine t;
    std::unique_ptr<rt::Scene> scene;
    rt::SceneObject* walker = nullptr;
    rt::NavAgent* agent = nullptr;
};

TEST_F(NavAgentTest, WalksAtItsSpeedInGameTimeAndArrives) {
    addGround(*scene);
    run();
    agent->setDestination({0, 0, 12});
    t.frames(60);
    EXPECT_NEAR(walker->position().z, 3.0f, 1e-3f);
    EXPECT_GT(walker->forward().z, 0.999f) << "it faces the way it walks";
    t->time().timeScale = 0.0f;
    t.frames(60);
    EXPECT_NEAR(walker->position().z, 3.0f, 1e-3f);
    t->time().timeScale = 1.0f;
    t.frames(240);
    EXPECT_EQ(walker->position(), rt::Vec3(0, 0, 12));
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavAgentTest, StoppedHoldsThePathAndDisabledDoesNothing) {
    run();
    agent->setDestination({10, 0, 0});
    t.frames(30);
    const rt::Vec3 at = walker->position();
    agent->stop();
    t.frames(30);
    EXPECT_EQ(walker->position(), at);
    agent->resume();
    t.frames(30);
    EXPECT_GT(walker->position().x, at.x);

    const rt::Vec3 later = walker->position();
    agent->setEnabled(false);
    t.frames(30);
    EXPECT_EQ(walker->position(), later);
}

TEST_F(NavAgentTest, GoesAroundAStaticWallButNotTheGroundOrItsOwnCollider) {
    addGround(*scene);
    addBox(*scene, "Wall", {0, 1.5f, 0}, {1, 3, 20});
    addBox(*scene, "Overhead", {0, 10, 0}, {40, 1, 40});  // above its head: no obstacle
    walker->setPosition({-5, 0, 0});
    walker->addComponent<rt::BoxCollider>();
    run();
    ASSERT_TRUE(agent->setDestination({5, 0, 0}));
    EXPECT_FALSE(agent->pathPartial());
    EXPECT_TRUE(pathAvoids(walker->position(), agent->corners(), kWall.expanded(0.45f)));
    for (int i = 0; i < 2000 && agent->hasPath(); ++i)
        t.frames(1);
    EXPECT_LT(glm::distance(walker->position(), rt::Vec3(5, 0, 0)), 1e-3f);
}

// ---- waypoint mover ------------------------------------------------------------------------

TEST_F(NavAgentTest, WaypointMoverFollowsItsPointsThroughItsAgent) {
    auto& mover = walker->addComponent<rt::WaypointMover>();
    mover.points = {{0, 0, 3}, {3, 0, 3}};
    run();
    EXPECT_FALSE(mover.following()) << "nothing moves before startPath without playOnStart";
    mover.startPath();
    t.frames(61);
    EXPECT_EQ(mover.nextPoint(), 1u);
    t.frames(120);
    EXPECT_FALSE(mover.following());
    EXPECT_LT(glm::distance(walker->position(), rt::Vec3(3, 0, 3)), 0.21f);

    mover.startPath();  // from the beginning again
    EXPECT_EQ(mover.nextPoint(), 0u);
    EXPECT_EQ(agent->destination(), rt::Vec3(0, 0, 3));
}

class WaypointMoverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt::registerMotionTypes();
        auto s = std::make_unique<rt::Scene>("Level");
        auto& path = s->createObject("Path");
        s->createObject("A", &path).setPosition({0, 0, 6});
        s->createObject("B", &path).setPosition({6, 0, 6});
        bus = &s->createObject("Bus");
        mover = &bus->addComponent<rt::WaypointMover>();
        mover->pathParent = &path;
        mover->speed = 6.0f;
        mover->playOnStart = true;
        t.open(std::move(s));
        t.frames(1);
    }
    testing_support::TestEngine t;
    rt::SceneObject* bus = nullptr;
    rt::WaypointMover* mover = nullptr;
};

TEST_F(WaypointMoverTest, FollowsTheChildrenOfItsPathWithoutAnAgent) {
    EXPECT_TRUE(mover->following());
    t.frames(59);
    EXPECT_NEAR(bus->position().z, 6.0f, 1e-4f);
    t.frames(62);
    EXPECT_FALSE(mover->following());
    EXPECT_EQ(bus->position(), rt::Vec3(6, 0, 6));
}

TEST_F(WaypointMoverTest, PauseWithoutLimitHaltsAtOnceAndSchedulesNothing) {
    t.frames(20);
    const rt::Vec3 at = bus->position();
    mover->pause(0.0f);
    EXPECT_TRUE(mover->halted());
    EXPECT_EQ(mover->pauseTimeLeft(), 0.0f);
    t.frames(3600);
    EXPECT_TRUE(mover->halted());
    EXPECT_EQ(bus->position(), at);
    mover->resume();
    t.frames(1);
    EXPECT_GT(glm::distance(bus->position(), at), 0.0f);
}

TEST_F(WaypointMoverTest, ATimedPauseEndsByItself) {
    mover->pause(1.0f);
    const rt::Vec3 at = bus->position();
    t.frames(59);
    EXPECT_EQ(bus->position(), at);
    t.frames(2);
    EXPECT_FALSE(mover->halted());
    EXPECT_GT(bus->position().z, at.z);
}

TEST(WaypointMoverErrors, AnEmptyPathIsReported) {
    rt::registerMotionTypes();
    testing_support::TestEngine t;
    auto s = std::make_unique<rt::Scene>("Level");
    auto& mover = s->createObject("Bus").addComponent<rt::WaypointMover>();
    t.open(std::move(s));
    t.frames(1);
    mover.startPath();
    EXPECT_FALSE(mover.following());
    ASSERT_FALSE(t->log().lines().empty());
    EXPECT_EQ(t->log().lines().back().text,
              "WaypointMover on /Bus: no path to follow (points empty, no pathParent children)");
}

}  // namespace
