/*
 * Ties a World and a PhysicsWorld together so that ticking the world also steps the physics. The
 * builders return borrowed pointers to components whose objects belong to the world. Record turns
 * a collider's events into journal lines, and Take hands these over and empties the journal. Call
 * Record before the steps of interest, because events raised earlier are not captured.
 */
#pragma once
// A world with a physics service and a small layer table, plus builders for the bodies the tests drop,
// push and sweep, and a journal of the events they raise.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sf
{

class PhysicsTestWorld : public ::testing::Test
{
protected:
    // "Ghost" touches nothing on "Default".
    static PhysicsSettings Settings()
    {
        return PhysicsSettings::FromJson(Json::parse(R"({"layers": ["Default", "Target", "Land", "Ghost"],
                                                         "ignoredPairs": [["Ghost", "Default"]]})"),
                                         "test settings");
    }

    PhysicsTestWorld() : physics(world, Settings()) {}

    // Dereferences the lookup without a check, so the name must be one of the four listed in
    // Settings.
    int Layer(const char* name) const { return *physics.layers().IndexOf(name); }
    LayerMask Mask(std::initializer_list<std::string_view> names) const { return physics.layers().MaskOf(names); }

    GameObject* Object(const std::string& name, const glm::vec3& position, GameObject* parent = nullptr)
    {
        GameObject* object = world.CreateObject(name, parent);
        // Sets the world position, so coordinates mean the same with or without a parent.
        object->transform().SetPosition(position);
        return object;
    }
    // The size is given in full edge lengths: a ground of height 1 at y 0 has its top at 0.5.
    BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                     GameObject* parent = nullptr)
    {
        auto* box = Object(name, position, parent)->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    SphereCollider* Sphere(const std::string& name, const glm::vec3& position, float radius,
                           GameObject* parent = nullptr, bool trigger = false)
    {
        auto* sphere = Object(name, position, parent)->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    SphereCollider* Trigger(const std::string& name, const glm::vec3& position, float radius)
    {
        return Sphere(name, position, radius, nullptr, true);
    }
    // The defaults give a body that falls. Pass gravity as false for one that should keep its
    // height, and kinematic as true for one that the test moves itself.
    Rigidbody* Body(GameObject* object, bool kinematic = false, bool gravity = true)
    {
        auto* body = object->AddComponent<Rigidbody>();
        body->SetIsKinematic(kinematic);
        body->SetUseGravity(gravity);
        return body;
    }

    void Steps(int count)
    {
        // Each tick lasts one fixed step, so the count is also the number of physics steps, and 50
        // of them make a second.
        for (int i = 0; i < count; ++i)
            world.Tick(0.02f);
    }

    // "enter A<-B", "exit A<-B", "begin A<-B", "end A<-B", receiver first.
    void Record(Collider& collider)
    {
        // Trigger handlers are passed just the other collider, so they capture the receiver by
        // reference, and it must still exist when an event fires. The collision handlers below
        // read both sides from the Collision instead.
        connections.push_back(collider.triggerEnterEvent().Subscribe([this, &collider](Collider& other)
                                                                     { Note("enter", collider, other); }));
        connections.push_back(collider.triggerExitEvent().Subscribe([this, &collider](Collider& other)
                                                                    { Note("exit", collider, other); }));
        connections.push_back(collider.collisionEnterEvent().Subscribe(
            [this](const Collision& c) { Note("begin", *c.collider, *c.otherCollider); }));
        connections.push_back(collider.collisionExitEvent().Subscribe([this](const Collision& c)
                                                                      { Note("end", *c.collider, *c.otherCollider); }));
    }
    void Note(const char* what, Collider& receiver, Collider& other)
    {
        journal.push_back(std::string(what) + " " + receiver.gameObject().name() + "<-" + other.gameObject().name());
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    // Declaration order matters here: the physics service is built from the world and so comes
    // after it, and destruction runs backwards, which drops the connections before either of the
    // two goes away.
    World world;
    PhysicsWorld physics;
    // Members and not locals of Record, so that the subscriptions outlast that call.
    std::vector<ScopedConnection> connections;
    std::vector<std::string> journal;
};

} // namespace sf
