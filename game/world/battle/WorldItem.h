#pragma once
// One collectable item on the sea: it drops in an arc, lies idle glowing, and once a user ship has come
// within its gathering range flies to the nearest such ship, faster and faster. Touching it asks for its
// collection; the item controller decides what that is worth. Stepped every physics step.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/progression/ItemDropTableInfo.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace sf
{

class Collider;
class SphereCollider;
class WorldUnitBaseTarget;
class WorldUnitUser;

enum class eItemState
{
    None = 0,
    Dropping = 1,
    Idle = 2,
    Gathering = 3
};
std::string_view ToText(eItemState state);

class WorldItem final : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldItem>& type);

    static constexpr float kDroppingDurationMin = 1.0f;
    static constexpr float kDroppingDurationMax = 1.5f;
    static constexpr float kGravityMultiplier = 8.0f;
    static constexpr float kGatherStartSpeed = 10.0f;
    static constexpr float kGatherIncrementSpeed = 15.0f;
    // Degrees per second about the model's z axis; half of it about its y axis.
    static constexpr float kMovementRotationSpeed = 100.0f;

    EventSink<WorldItem&, WorldUnitUser&> requestCollectEvent() { return _requestCollectEvent.sink(); }
    // When the item object is really destroyed (at the end of the frame of its release).
    EventSink<> destroyedEvent() { return _destroyedEvent.sink(); }

    void SetUp(ItemInfo info, const glm::quat& modelRotation);
    // Flies to `targetPosition` in 1 to 1.5 s under eight times the physics gravity.
    void Drop(const glm::vec3& targetPosition, bool applyRotation);
    void SetGatheringRange(float range);
    void Step(float dt);

    const ItemInfo& info() const { return _info; }
    eItemState state() const { return _state; }
    const glm::vec3& velocity() const { return _velocity; }
    float gatherSpeed() const { return _gatherSpeed; }
    WorldUnitBaseTarget* gatherTarget() const;
    float gatheringRange() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void EnterIdle();
    void EnterGathering();
    void StepDropping(float dt);
    void StepGathering(float dt);
    void Spin(float dt);
    void SetGlow(bool playing);
    void GatherTriggerEnter(Collider& other);
    void CollectTriggerEnter(Collider& other);

    Event<WorldItem&, WorldUnitUser&> _requestCollectEvent;
    Event<> _destroyedEvent;
    ItemInfo _info;
    Ref<GameObject> _modelTransform;
    Ref<GameObject> _particleGlow;
    Ref<SphereCollider> _gatherCollider;
    Ref<Collider> _collectCollider;
    eItemState _state = eItemState::None;
    bool _applyRotation = false;
    glm::vec3 _gravity{0.0f};
    glm::vec3 _velocity{0.0f};
    std::vector<Ref<WorldUnitBaseTarget>> _potentialGatherTargetTransforms;
    Ref<WorldUnitBaseTarget> _gatherTargetTransform;
    float _gatherSpeed = 0.0f;
    // One collection per item, however many colliders of a ship touch it in a step.
    bool _isCollectRequested = false;
    ScopedConnection _gatherConnection;
    ScopedConnection _collectConnection;
};

} // namespace sf
