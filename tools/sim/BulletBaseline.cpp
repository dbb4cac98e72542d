/*
 * Builds a plain Bullet world from the colliders of a given World and steps it under a constant
 * push. The constructor makes one shape and one body for each enabled collider, so an object with
 * several colliders becomes several independent bodies. Stepping uses only these copies, so later
 * changes in the source World do not reach them.
 */
#include "tools/sim/BulletBaseline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace sf
{

struct BulletBaseline::Impl
{
    // The order of the members matters, as they are destroyed from last to first: the world uses
    // the four objects above it, and the bodies use the shapes.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> moving;

    // Runs before the members are destroyed. Without it the bodies would be freed while the world
    // still listed them.
    ~Impl()
    {
        for (auto& body : bodies)
            dynamics.removeRigidBody(body.get());
    }
};

BulletBaseline::BulletBaseline(World& world) : _impl(std::make_unique<Impl>())
{
    _impl->dynamics.setGravity(btVector3(0, -9.81f, 0));
    std::vector<Collider*> colliders;
    for (Scene* scene : world.scenes())
        for (GameObject* root : scene->roots())
            root->GetComponentsInChildren(colliders, false);
    for (Collider* collider : colliders)
    {
        if (!collider->enabled())
            continue;
        const Collider::Shape shape = collider->worldShape();
        // Any shape that is not a sphere is built as a box from its half extents.
        if (shape.kind == Collider::Shape::eKind::Sphere)
            _impl->shapes.push_back(std::make_unique<btSphereShape>(shape.radius));
        else
            _impl->shapes.push_back(
                std::make_unique<btBoxShape>(btVector3(shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z)));
        btCollisionShape& btShape = *_impl->shapes.back();
        const Rigidbody* body = collider->attachedRigidbody();
        // Bullet treats mass 0 as a body that forces do not move, so triggers, kinematic bodies
        // and colliders without a rigidbody get 0. Each collider of a dynamic rigidbody gets that
        // body's full mass.
        const bool dynamic = body != nullptr && !body->isKinematic() && !collider->isTrigger();
        const float mass = dynamic ? body->mass() : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f)
            btShape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &btShape, inertia);
        const glm::vec3 at = collider->worldCenter();
        const glm::quat turn = collider->worldRotation();
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        info.m_startWorldTransform.setRotation(btQuaternion(turn.x, turn.y, turn.z, turn.w));
        auto rigid = std::make_unique<btRigidBody>(info);
        // Bullet would otherwise put resting bodies to sleep and skip their work, making later
        // steps cheaper.
        rigid->setActivationState(DISABLE_DEACTIVATION);
        if (collider->isTrigger() || (body != nullptr && body->isKinematic()))
            rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (dynamic)
        {
            // Movement is kept to the XZ plane and turning to the Y axis, so gravity does not pull
            // these bodies down.
            rigid->setLinearFactor(btVector3(1, 0, 1));
            rigid->setAngularFactor(btVector3(0, 1, 0));
            _impl->moving.push_back(rigid.get());
        }
        _impl->dynamics.addRigidBody(rigid.get());
        _impl->bodies.push_back(std::move(rigid));
    }
}

BulletBaseline::~BulletBaseline() = default;

int BulletBaseline::bodyCount() const
{
    return static_cast<int>(_impl->bodies.size());
}

void BulletBaseline::Step(float deltaTime)
{
    for (btRigidBody* ship : _impl->moving)
    {
        // The basis turns the body's own +Z into world space: a body turned 90 degrees about Y is
        // pushed along +X. Bullet clears forces after a step, so they are applied anew each time.
        ship->applyCentralForce(ship->getWorldTransform().getBasis() * btVector3(0, 0, 8));
        ship->applyTorque(btVector3(0, 1, 0));
    }
    // With 0 substeps Bullet advances by exactly deltaTime in one step, instead of splitting the
    // time into fixed steps of its own.
    _impl->dynamics.stepSimulation(deltaTime, 0);
}

} // namespace sf
