// Timed routines and delayed calls: waits in game time, the scale, stopping by name,
// side-by-side copies, and their end with the scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Reflection.h"
#include "runtime/Script.h"
#include "tests/support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// What the probes did, by game time and frame; kept outside the scripts so it can be read
// after their scene is gone.
struct Trace {
    std::vector<std::string> steps;
    std::vector<double> callTimes;
    int ticks = 0;
};
Trace trace;

class RoutineProbe : public rt::Script {
    RT_TYPE(RoutineProbe)
  public:
    using rt::Script::cancelInvoke;
    using rt::Script::invoke;
    using rt::Script::invokeRepeating;
    using rt::Script::runningRoutines;
    using rt::Script::startRoutine;
    using rt::Script::stopRoutine;

    float wait = 3.0f;

    // Notes where it is before and after one wait.
    rt::Routine WaitOnce() {
        trace.steps.push_back("before");
        co_await rt::waitSeconds(wait);
        trace.steps.push_back("after");
    }
    // Counts one tick per second, for ever.
    rt::Routine Count() {
        for (;;) {
            co_await rt::waitSeconds(1.0f);
            ++trace.ticks;
        }
    }
    // Notes the frame of each step, waiting one frame between them.
    rt::Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            trace.steps.push_back(std::to_string(engine().time().frameCount));
            co_await rt::nextFrame();
        }
    }
    // A frame that holds values of its own, to be destroyed with the scene.
    rt::Routine Holding() {
        std::vector<std::string> names(16, "a long enough text to live on the heap");
        co_await rt::waitSeconds(1.0f);
        trace.steps.push_back(names.front());
    }
    void Ping() { trace.callTimes.push_back(engine().time().time); }
    void Take(int32_t) {}

    static void registerType() {
        rt::TypeRegistry::global()
            .add<RoutineProbe>()
            .op("Ping", &RoutineProbe::Ping)
            .op("Take", &RoutineProbe::Take)
            .routine("WaitOnce", &RoutineProbe::WaitOnce)
            .routine("Count", &RoutineProbe::Count);
    }
};

class Routines : public ::testing::Test {
  protected:
    void SetUp() override {
        RoutineProbe::registerType();
        trace = Trace{};
        auto scene = std::make_unique<rt::Scene>("s");
        probe = &scene->createObject("Probe").addComponent<RoutineProbe>();
        t.open(std::move(scene));
        t.frames(1);
    }
    TestEngine t;
    RoutineProbe* probe = nullptr;
};

// Frames until the "after" step of a 3 s wait, counted from the frame that started it.
int framesUntilResumed(TestEngine& t, RoutineProbe& probe, float dt) {
    probe.startRoutine("WaitOnce");
    for (int frames = 1; frames <= 10000; ++frames) {
        t.frames(1, dt);
        if (trace.steps.size() == 2)
            return frames;
    }
    return -1;
}

TEST_F(Routines, AWaitResumesOnTheFirstFrameOnWhichItsGameTimeHasPassed) {
    struct Case {
        float dt;
        int frames;
    };
    // 0.02 s frames add up to a little less than 3 s in float steps and must not cost a
    // 151st frame; 1/60 s frames add up to a little more and must not end at the 179th.
    for (Case c :
         {Case{1.0f / 60.0f, 180}, Case{0.02f, 150}, Case{0.1f, 30}, Case{0.5f / 3.0f, 18}}) {
        trace = Trace{};
        EXPECT_EQ(framesUntilResumed(t, *probe, c.dt), c.frames) << "frame time " << c.dt;
    }
}

TEST_F(Routines, ARoutineRunsAtOnceToItsFirstWaitAndNextFrameWaitsExactlyOneFrame) {
    probe->startRoutine("WaitOnce");
    EXPECT_EQ(trace.steps, std::vector<std::string>{"before"});

    trace = Trace{};
    probe->startRoutine(probe->Frames(), "Frames");
    t.frames(3);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(Routines, ScaleZeroHoldsWaitsDelayedCallsAndPhysics) {
    int physicsSteps = 0;
    struct Counter : rt::EngineSystem {
        int* n;
        explicit Counter(int* p) : n(p) {}
        void physicsStep(rt::Engine&, float) override { ++*n; }
    } counter(&physicsSteps);
    t->addSystem(&counter);

    probe->wait = 1.0f;
    probe->startRoutine("WaitOnce");
    probe->invoke("Ping", 1.0f);
    t.seconds(0.5);
    t->time().timeScale = 0.0f;
    const int stepsBeforePause = physicsSteps;
    t.seconds(10.0);
    EXPECT_EQ(trace.steps, std::vector<std::string>{"before"});
    EXPECT_TRUE(trace.callTimes.empty());
    EXPECT_EQ(physicsSteps, stepsBeforePause);

    t->time().timeScale = 1.0f;
    t.seconds(0.45);
    EXPECT_EQ(trace.steps.size(), 1u);
    t.seconds(0.1);  // the other half second of the wait
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(trace.callTimes.size(), 1u);
    EXPECT_GT(physicsSteps, stepsBeforePause);
    t->removeSystem(&counter);
}

TEST_F(Routines, CopiesRunSideBySideAndStopByNameStopsEveryCopy) {
    probe->startRoutine("Count");
    probe->startRoutine("Count");
    probe->startRoutine(probe->Count(), "Count");  // as an object, under the same name
    probe->startRoutine(probe->Count(), "Other");
    EXPECT_EQ(probe->runningRoutines("Count"), 3u);
    t.seconds(2.0);
    EXPECT_EQ(trace.ticks, 8);

    probe->stopRoutine("Count");
    EXPECT_EQ(probe->runningRoutines("Count"), 0u);
    EXPECT_EQ(probe->runningRoutines("Other"), 1u);
    t.seconds(2.0);
    EXPECT_EQ(trace.ticks, 10);
}

TEST_F(Routines, DelayedCallsWaitTheirDelayAndRepeatAtTheirIntervalUntilCancelled) {
    probe->invoke("Ping", 1.0f);
    t.seconds(3.0);
    ASSERT_EQ(trace.callTimes.size(), 1u);
    const double start = t->time().time;

    trace.callTimes.clear();
    probe->invokeRepeating("Ping", 1.0f, 0.5f);
    t.seconds(2.6);
    ASSERT_EQ(trace.callTimes.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(trace.callTimes[i] - start, 1.0 + 0.5 * double(i), 1e-3) << i;

    probe->cancelInvoke("Ping");
    t.seconds(2.0);
    EXPECT_EQ(trace.callTimes.size(), 4u);
}

TEST_F(Routines, UnknownNamesAndOperationsThatNeedAnArgumentAreClearErrors) {
    auto message = [](auto fn) {
        try {
            fn();
        } catch (const rt::ReflectionError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { probe->startRoutine("Nope"); }),
              "RoutineProbe has no routine \"Nope\"");
    EXPECT_EQ(message([&] { probe->invoke("Nope", 1.0f); }),
              "RoutineProbe has no operation \"Nope\"");
    EXPECT_EQ(message([&] { probe->invokeRepeating("Nope", 1.0f, 1.0f); }),
              "RoutineProbe has no operation \"Nope\"");
    EXPECT_NE(
        message([&] { probe->invoke("Take", 1.0f); }).find("RoutineProbe.Take takes an argument"),
        std::string::npos);
    EXPECT_FALSE(t->scheduler().isInvoking(probe, {}));
}

TEST_F(Routines, RoutinesAndDelayedCallsEndWithTheirScene) {
    t->scenes().setBuildList({{"next", [] { return std::make_unique<rt::Scene>("next"); }}});
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "load" : "open");
        probe->startRoutine("Count");
        probe->startRoutine(probe->Holding(), "Holding");
        probe->invoke("Ping", 0.5f);
        probe->invokeRepeating("Ping", 0.5f, 0.5f);
        trace = Trace{};
        if (atOnce) {
            t->scenes().load("next");
            t.frames(1);
        } else {
            t.open(std::make_unique<rt::Scene>("next"));
        }
        EXPECT_EQ(t->scheduler().routineCount(), 0u);
        t.seconds(3.0);
        EXPECT_EQ(trace.ticks, 0);
        EXPECT_TRUE(trace.steps.empty());
        EXPECT_TRUE(trace.callTimes.empty());

        auto scene = std::make_unique<rt::Scene>("again");
        probe = &scene->createObject("Probe").addComponent<RoutineProbe>();
        t.open(std::move(scene));
    }
}

TEST_F(Routines, ARoutineThatFailsIsLoggedAndTheOthersGoOn) {
    probe->startRoutine(
        [](RoutineProbe* p) -> rt::Routine {
            co_await rt::waitSeconds(0.5f);
            (void)p;
            throw std::runtime_error("no label");
        }(probe),
        "Broken");
    probe->startRoutine("Count");
    t.seconds(2.0);
    EXPECT_TRUE(t->log().contains("routine Broken of RoutineProbe on /Probe stopped: no label"));
    EXPECT_EQ(trace.ticks, 2);
}

}  // namespace
