// rescue_scaling: how the cost of a frame grows with the scene. A scene built with the
// engine's own API holds S static objects (boxes with a look and a collider, spread over a
// level whose area grows with S, so that a body meets about as many of them in any scene)
// and M moving bodies: a third walking characters, a third driving cars, a third rigid
// bodies rolling about. The table gives the frame and, in brackets, the view snapshot of
// what changed, in microseconds of the thread's processor time (so that other work on a
// busy machine counts little), each the median of three runs of 300 frames of 1/60 s.
//
//   rescue_scaling                 the whole table (S = 1k, 5k, 20k; M = 10, 100, 1000)
//   rescue_scaling S M [frames]    one cell, for a profiler
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "game/ViewSnapshot.h"
#include "runtime/Engine.h"
#include "runtime/InProcessChannel.h"
#include "runtime/RuntimeTypes.h"
#include "runtime/SceneObject.h"
#include "runtime/Script.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CharacterController.h"
#include "runtime/physics/GroundVehicle.h"
#include "runtime/physics/RigidBody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/render/Mesh.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A small fixed-seed generator, so every run builds the same scene.
struct Lcg {
    uint32_t s = 12345u;
    float next(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

// A character walking straight on with gravity of its own, turning about when it runs into
// something (as the level's pedestrians do).
class Walker final : public rt::Script {
    RT_TYPE(Walker)
  public:
    rt::Vec3 direction{1.0f, 0.0f, 0.0f};
    float fall = 0.0f;
    void onFrame() override {
        auto* cc = gameObject()->getComponent<rt::CharacterController>();
        const float dt = deltaTime();
        const uint32_t flags = cc->move((direction * 3.0f + rt::Vec3(0.0f, fall, 0.0f)) * dt);
        fall = cc->isGrounded() ? -1.0f : fall - 9.81f * dt;
        if (flags & rt::kCollidedSides)
            direction = -direction;
    }
};

struct Scene {
    std::unique_ptr<rt::MemoryProgressStore> store = std::make_unique<rt::MemoryProgressStore>();
    std::unique_ptr<rt::InProcessChannel> channel = std::make_unique<rt::InProcessChannel>();
    std::unique_ptr<rt::HeadlessPlatform> platform = std::make_unique<rt::HeadlessPlatform>();
    std::unique_ptr<rt::Engine> engine;
};

void look(rt::SceneObject& o, const char* shape, rt::Vec3 size) {
    auto& mesh = o.addComponent<rt::Mesh>();
    mesh.shape = shape;
    mesh.size = size;
}

std::unique_ptr<Scene> build(int statics, int moving) {
    auto s = std::make_unique<Scene>();
    s->engine = std::make_unique<rt::Engine>(
        rt::EngineServices{s->store.get(), s->channel.get(), s->platform.get(), 1});
    auto scene = std::make_unique<rt::Scene>("scaling");
    Lcg rng;
    // About one static object per 100 square units.
    const float half = 5.0f * std::sqrt(static_cast<float>(statics));
    auto& ground = scene->createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.addComponent<rt::BoxCollider>().size = {2 * half + 20, 1, 2 * half + 20};
    look(ground, "box", {2 * half + 20, 1, 2 * half + 20});
    for (int i = 1; i < statics; ++i) {
        auto& o = scene->createObject("Static" + std::to_string(i));
        o.setPosition({rng.next(-half, half), rng.next(0, 3), rng.next(-half, half)});
        o.setEulerAngles({0, rng.next(0, 360), 0});
        const rt::Vec3 size{rng.next(0.5f, 6), rng.next(1, 6), rng.next(0.5f, 6)};
        auto& box = o.addComponent<rt::BoxCollider>();
        box.size = size;
        box.isTrigger = i % 50 == 0;
        look(o, "box", size);
    }
    for (int i = 0; i < moving; ++i) {
        auto& o = scene->createObject("Mover" + std::to_string(i));
        o.setPosition({rng.next(-half, half), rng.next(1, 4), rng.next(-half, half)});
        o.setEulerAngles({0, rng.next(0, 360), 0});
        switch (i % 3) {
            case 0: {
                o.addComponent<rt::CharacterController>();
                auto& w = o.addComponent<Walker>();
                const float a = rng.next(0, 6.28f);
                w.direction = {std::cos(a), 0, std::sin(a)};
                look(o, "capsule", {1, 2, 1});
                break;
            }
            case 1: {
                o.addComponent<rt::BoxCollider>().size = {2, 1, 4};
                o.addComponent<rt::RigidBody>().freezeRotation = true;
                auto& car = o.addComponent<rt::GroundVehicle>();
                car.useInputAxes = false;
                car.Accelerate(true);
                car.SteerLeft(i % 2 == 0);
                look(o, "box", {2, 1, 4});
                break;
            }
            default: {
                o.addComponent<rt::SphereCollider>().radius = 0.5f;
                auto& body = o.addComponent<rt::RigidBody>();
                body.velocity = {rng.next(-8, 8), 0, rng.next(-8, 8)};
                look(o, "sphere", {1, 1, 1});
                break;
            }
        }
    }
    s->engine->open(std::move(scene));
    return s;
}

struct Figures {
    double frameUs = 0;
    double snapshotUs = 0;
};

// Microseconds of processor time this thread has used.
double threadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// One run: a second of warming up, then `frames` frames, each followed by its snapshot.
Figures run(int statics, int moving, int frames) {
    auto s = build(statics, moving);
    game::ViewSnapshot snapshot;
    for (int i = 0; i < 60; ++i) {
        s->engine->frame(kFrame);
        snapshot.text(*s->engine);
    }
    Figures f;
    for (int i = 0; i < frames; ++i) {
        double t = threadMicroseconds();
        s->engine->frame(kFrame);
        f.frameUs += threadMicroseconds() - t;
        t = threadMicroseconds();
        snapshot.text(*s->engine);
        f.snapshotUs += threadMicroseconds() - t;
    }
    f.frameUs /= frames;
    f.snapshotUs /= frames;
    return f;
}

Figures median(int statics, int moving, int frames) {
    std::vector<Figures> runs;
    for (int i = 0; i < 3; ++i)
        runs.push_back(run(statics, moving, frames));
    auto mid = [&](double Figures::*field) {
        std::vector<double> v;
        for (const Figures& f : runs)
            v.push_back(f.*field);
        std::sort(v.begin(), v.end());
        return v[1];
    };
    return {mid(&Figures::frameUs), mid(&Figures::snapshotUs)};
}

std::string format(double us) {
    char buf[32];
    std::snprintf(buf, sizeof buf, us < 100 ? "%.1f" : "%.0f", us);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    rt::registerRuntimeTypes();
    rt::TypeRegistry::global().add<Walker>();
    if (argc >= 3) {
        const int frames = argc >= 4 ? std::atoi(argv[3]) : 300;
        const Figures f = median(std::atoi(argv[1]), std::atoi(argv[2]), std::max(frames, 1));
        std::printf("frame %s us, snapshot %s us\n", format(f.frameUs).c_str(),
                    format(f.snapshotUs).c_str());
        return 0;
    }
    const int statics[] = {1000, 5000, 20000};
    const int moving[] = {10, 100, 1000};
    std::printf("| static objects \\ moving bodies | 10 | 100 | 1000 |\n|---|---|---|---|\n");
    for (int st : statics) {
        std::printf("| %dk |", st / 1000);
        for (int mv : moving) {
            const Figures f = median(st, mv, 300);
            std::printf(" %s (%s) |", format(f.frameUs).c_str(), format(f.snapshotUs).c_str());
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    return 0;
}
