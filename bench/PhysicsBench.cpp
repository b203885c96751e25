#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Engine.h"
#include "runtime/InProcessChannel.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/PhysicsTypes.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/physics/RigidBody.h"
#include "runtime/physics/SphereCollider.h"

namespace {

// A small fixed-seed generator, so every run builds the same level.
struct Lcg {
    uint32_t s = 12345u;
    float next(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

// One physics step of a level of 500 static colliders (ground, buildings, fences, a few
// trigger volumes) with 200 dynamic bodies driving and falling about in it.
void BM_PhysicsStep200Bodies500Statics(benchmark::State& state) {
    rt::registerPhysicsTypes();
    rt::MemoryProgressStore store;
    rt::InProcessChannel channel;
    rt::HeadlessPlatform platform;
    rt::Engine engine({&store, &channel, &platform, 1});
    auto scene = std::make_unique<rt::Scene>("bench");
    Lcg rng;

    auto& ground = scene->createObject("Ground");
    ground.setPosition({0, -0.5f, 0});
    ground.addComponent<rt::BoxCollider>().size = {400, 1, 400};
    for (int i = 1; i < 500; ++i) {
        auto& o = scene->createObject("Static" + std::to_string(i));
        o.setPosition({rng.next(-190, 190), rng.next(0, 6), rng.next(-190, 190)});
        o.setEulerAngles({0, rng.next(0, 360), 0});
        auto& box = o.addComponent<rt::BoxCollider>();
        box.size = {rng.next(0.2f, 12), rng.next(1, 12), rng.next(0.2f, 12)};
        box.isTrigger = i % 25 == 0;
    }
    for (int i = 0; i < 200; ++i) {
        auto& o = scene->createObject("Body" + std::to_string(i));
        o.setPosition({rng.next(-180, 180), rng.next(1, 20), rng.next(-180, 180)});
        if (i % 2 == 0)
            o.addComponent<rt::BoxCollider>().size = {2, 1, 4};
        else
            o.addComponent<rt::SphereCollider>().radius = 0.5f;
        auto& body = o.addComponent<rt::RigidBody>();
        body.velocity = {rng.next(-20, 20), 0, rng.next(-20, 20)};
        body.angularVelocity = {0, rng.next(-1, 1), 0};
    }
    engine.open(std::move(scene));
    engine.frame(0.02f);
    rt::PhysicsWorld& world = rt::physics(engine);
    for (auto _ : state)
        world.physicsStep(engine, 0.02f);
}
BENCHMARK(BM_PhysicsStep200Bodies500Statics)->Unit(benchmark::kMicrosecond);

}  // namespace
