// One fixed step of a busy battle (30 ships under way, 200 shots in flight) beside one bare solver step
// with the same bodies: the ratio is the cost of our layers (components, triggers, event dispatch).

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/MathUtil.h"
#include "game/services/WorldUnitsArena.h"
#include "game/world/units/WorldUnitAttackTriggerProjectile.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseMovement.h"
#include "game/world/units/WorldUnitNpc.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

constexpr int kShips = 30;
constexpr int kProjectiles = 200;

// Lays the ships out in rows of six, 25 apart in x and 20 apart in z. Ship 7 is in column 1 of row
// 1, at (-50, 0, -70). Both benchmarks use it, so they start from the same layout.
glm::vec3 ShipPosition(int i)
{
    return {-75.0f + 25.0f * static_cast<float>(i % 6), 0.0f, -90.0f + 20.0f * static_cast<float>(i / 6)};
}

void BM_WorldUnitsFixedStep(benchmark::State& state)
{
    sf::WorldUnitsArena arena(42);
    arena.LoadTestArena();
    std::vector<sf::WorldUnitNpc*> ships;
    // Even and odd ships go to different target groups, and each is turned 37 degrees further than
    // the one before.
    for (int i = 0; i < kShips; ++i)
        ships.push_back(arena.SpawnNpc("World/Units/TestShipRed", ShipPosition(i), 37.0f * static_cast<float>(i),
                                       i % 2 == 0 ? sf::eUnitTargetGroup::Default : sf::eUnitTargetGroup::User, 1, 1.4f,
                                       sf::eWorldUnitControlType::None));
    arena.Frames(1);
    // Movement and a target rotation are set for each ship, so that the timed steps include ships
    // under way and turning.
    for (sf::WorldUnitNpc* ship : ships)
    {
        ship->base()->movement()->SetDefaultPositionMovement(0.5f);
        ship->base()->movement()->SetTargetRotation(sf::math::FromEuler({0.0f, 90.0f, 0.0f}));
    }
    // Slow shots high above the ships, so they stay in flight for the whole run.
    const sf::Json gunDocument = sf::Json::parse(R"({"objects": [{"name": "Gun", "position": [0, 30, 0],
        "components": [{"type": "WorldUnitAttackTriggerProjectile", "attackStatCalculator": {"statData": "Units/Stats/WeaponCannonAttack"},
        "projectileSpeed": 0.2, "useMovementVelocity": false}]}]})");
    auto* gun = arena.loader()
                    .Instantiate(gunDocument, "bench.json", nullptr, &ships.front()->gameObject())
                    .front()
                    ->GetComponent<sf::WorldUnitAttackTriggerProjectile>();
    gun->SetUp(1);
    // One gun fires every shot, being moved and turned before each trigger. The grid has 20
    // columns and 10 rows, 10 apart: shot 25 leaves from (-45, 30, -85) at 45 degrees. Steps of
    // 1.8 degrees spread the 200 shots over a full circle.
    for (int i = 0; i < kProjectiles; ++i)
    {
        // Spread over the arena: shots on top of each other would make every pair of them a trigger pair.
        gun->transform().SetPosition(
            {-95.0f + 10.0f * static_cast<float>(i % 20), 30.0f, -95.0f + 10.0f * static_cast<float>(i / 20)});
        gun->transform().SetRotation(sf::math::FromEuler({0.0f, 1.8f * static_cast<float>(i), 0.0f}));
        gun->TryTrigger();
    }
    arena.Frames(1);
    // Each iteration advances the world by exactly one fixed step's time, to compare with the
    // single solver step below.
    for (auto _ : state)
        arena.world().Tick(arena.world().time().fixedDeltaTime);
    state.counters["objects"] = static_cast<double>(arena.world().objectCount());
}
BENCHMARK(BM_WorldUnitsFixedStep)->Unit(benchmark::kMicrosecond);

// Rebuilds the ships and shots as plain Bullet bodies, with one box as land, and times the solver
// without any components.
void BM_BareSolverStep(benchmark::State& state)
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The dynamics world keeps pointers to the four objects above, so they are declared first and
    // outlive it.
    btDiscreteDynamicsWorld dynamics(&dispatcher, &broadphase, &solver, &configuration);
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape hull(btVector3(1.1f, 0.8f, 3.0f));
    btSphereShape shot(0.18f);
    btBoxShape land(btVector3(8, 3, 5));
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Creates a body, adds it to the world and returns a plain pointer, while `bodies` keeps
    // ownership. The shapes are shared by reference and must outlive the bodies.
    auto add = [&](btCollisionShape& shape, float mass, const btVector3& at)
    {
        btVector3 inertia(0, 0, 0);
        // Mass 0 marks a body that forces do not move, and its inertia stays zero.
        if (mass > 0)
            shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        // Bodies that fall asleep would drop out of the work, and later steps would look cheaper
        // than they are.
        body->setActivationState(DISABLE_DEACTIVATION);
        dynamics.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    };
    add(land, 0.0f, btVector3(0, 1, 30));
    std::vector<btRigidBody*> ships;
    for (int i = 0; i < kShips; ++i)
    {
        const glm::vec3 p = ShipPosition(i);
        btRigidBody* body = add(hull, 1.0f, btVector3(p.x, 0.8f, p.z));
        // Ships may slide in x and z and turn about y only, so gravity cannot sink them and
        // contacts cannot tip them.
        body->setLinearFactor(btVector3(1, 0, 1));
        body->setAngularFactor(btVector3(0, 1, 0));
        ships.push_back(body);
    }
    std::vector<btRigidBody*> shots;
    for (int i = 0; i < kProjectiles; ++i)
    {
        btRigidBody* body = add(
            shot, 0.0f,
            btVector3(-95.0f + 10.0f * static_cast<float>(i % 20), 30, -95.0f + 10.0f * static_cast<float>(i / 20)));
        // The shots are moved by the loop and not by the solver. Their overlaps are still detected
        // but push nothing, like triggers.
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
        shots.push_back(body);
    }
    for (auto _ : state)
    {
        for (btRigidBody* ship : ships)
        {
            // The force is turned into the ship's own forward direction. Bullet clears forces
            // after a step, so both are applied again each iteration.
            ship->applyCentralForce(ship->getWorldTransform().getBasis() * btVector3(0, 0, 8));
            ship->applyTorque(btVector3(0, 1, 0));
        }
        for (btRigidBody* body : shots)
        {
            btTransform transform = body->getWorldTransform();
            // Moving 0.004 in a step of 0.02 seconds is 0.2 a second, the same number as the gun's
            // projectileSpeed above.
            transform.setOrigin(transform.getOrigin() + btVector3(0.004f, 0, 0));
            body->setWorldTransform(transform);
        }
        // With 0 substeps allowed, Bullet takes one step of exactly the given length instead of
        // dividing or saving up time.
        dynamics.stepSimulation(0.02f, 0);
    }
    // `bodies` is destroyed before `dynamics`, so the world must let go of each body first or it
    // would hold dangling pointers.
    for (auto& body : bodies)
        dynamics.removeRigidBody(body.get());
}
BENCHMARK(BM_BareSolverStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
