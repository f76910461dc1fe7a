/*
 * Times one fixed step of a crowded physics world. Everything is built once outside the timed
 * loop, then 25 untimed steps run before the measurement, so the iterations carry on from that
 * state and do not repeat the start of the fall.
 */
#include <benchmark/benchmark.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

using namespace engine;

// 200 bodies (boxes and spheres) piling onto a floor; one iteration is one fixed step of the world.
static void BM_PhysicsStep200Bodies(benchmark::State& state) {
    Engine engine;
    auto& floor = GameObject::Create("floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
    for (int i = 0; i < 200; ++i) {
        auto& go = GameObject::Create("body");
        // Ten columns by ten rows, 1.5 apart, in two tiers: body 137 gets x = 7 * 1.5 - 7 = 3.5, y
        // = 1 + 1.5 = 2.5, z = 3 * 1.5 - 7 = -2.5.
        go.GetTransform().SetPosition(
            {(i % 10) * 1.5f - 7.0f, 1.0f + (i / 100) * 1.5f, ((i / 10) % 10) * 1.5f - 7.0f});
        if (i % 2)
            go.AddComponent<SphereCollider>().SetRadius(0.4f);
        else
            go.AddComponent<BoxCollider>().SetSize({0.8f, 0.8f, 0.8f});
        go.AddComponent<Rigidbody>();
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    for (int i = 0; i < 25; ++i) // let the bodies land first
        world.Step(0.02f);
    for (auto _ : state)
        world.Step(0.02f);
    state.SetLabel("per step");
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);
