#pragma once
// The world's physics service. Constructed beside a World, it sets itself as that world's service and runs
// once per fixed step (0.02 s): push body state and forces into the simulation, exactly one solver step,
// write the new poses to the objects' transforms, then raise the trigger and contact events recorded in
// that step, sorted by collider registration order (exits first, then enters, then contact ends and
// begins). An object destroyed by a handler raises nothing further; its physics objects go in the
// end-of-frame pass, when its colliders are disabled. Nothing of the solver shows in this header.
//
// Triggers report enter and exit per collider pair, once each, with an enter for anything already inside
// when a trigger appears; a destroyed or disabled collider raises no exit. A pair is reported only when at
// least one side belongs to a Rigidbody and the layer table lets its layers touch. (A body whose colliders
// sit on several layers is pushed when any of them may touch; events and queries go by each collider.)

#include "engine/core/Event.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sf
{

class Collider;
class Rigidbody;
class World;

class PhysicsWorld
{
public:
    explicit PhysicsWorld(World& world, PhysicsSettings settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const;
    const PhysicsLayers& layers() const;
    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);
    std::uint64_t stepCount() const;
    // Wall time spent inside the library's own step, summed over every step: what the benchmarks set
    // beside the whole tick, so the cost of this layer shows.
    double libraryStepSeconds() const;

    // One fixed step; the world's fixed-step loop calls this, tests and benchmarks may too.
    void Step(float deltaTime);

    // Queries see bodies and colliders where the last step left them, plus colliders that came or went
    // since; call SyncTransforms first to see transforms the game moved in between.
    void SyncTransforms();

    // Colliders overlapping the shape whose layer is in `mask`, in registration order. Valid this frame.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
                                         eQueryTriggers triggers = eQueryTriggers::Include);
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                      LayerMask mask = kAllLayers, eQueryTriggers triggers = eQueryTriggers::Include);
    // The nearest hit along the ray within maxDistance; a ray starting inside a shape does not hit it.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      LayerMask mask = kAllLayers, eQueryTriggers triggers = eQueryTriggers::Include);
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       LayerMask mask = kAllLayers, eQueryTriggers triggers = eQueryTriggers::Include);

private:
    friend class Collider;
    friend class Rigidbody;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    struct Impl;
    std::unique_ptr<Impl> _impl;
    ScopedConnection _fixedStep;
};

} // namespace sf
