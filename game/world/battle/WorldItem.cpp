/*
 * Runs a collectable item as a small state machine, advanced once per fixed step. SetUp leaves it
 * Idle, Drop sends it along a ballistic arc, and a user ship noted by the gather trigger makes the
 * next idle step switch to Gathering. The trigger handlers move nothing: they note a possible
 * target or raise the collect request, and Step does the moving according to _state. The item does
 * not remove itself when it is collected; that is left to whoever listens to the request.
 */
#include "game/world/battle/WorldItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseTarget.h"
#include "game/world/units/WorldUnitUser.h"

#include <algorithm>
#include <limits>

namespace sf
{

std::string_view ToText(eItemState state)
{
    switch (state)
    {
    case eItemState::None:
        return "None";
    case eItemState::Dropping:
        return "Dropping";
    case eItemState::Idle:
        return "Idle";
    case eItemState::Gathering:
        return "Gathering";
    }
    // Reached only by a value outside the enum, since each named state returns above.
    return "?";
}

void WorldItem::RegisterType(TypeBuilder<WorldItem>& type)
{
    type.Field("_modelTransform", &WorldItem::_modelTransform, "the visible model, turned while the item flies")
        .Field("_particleGlow", &WorldItem::_particleGlow, "the glow, shown only while the item lies idle")
        .Field("_gatherCollider", &WorldItem::_gatherCollider, "sphere trigger: the gathering range")
        .Field("_collectCollider", &WorldItem::_collectCollider, "trigger a user ship touches to collect the item");
}

void WorldItem::Awake()
{
    // Without a physics world _gravity stays zero, and Drop then works out a straight flight.
    if (auto* physics = world().service<PhysicsWorld>())
        _gravity = physics->gravity() * kGravityMultiplier;
}

void WorldItem::OnEnable()
{
    if (SphereCollider* gather = _gatherCollider.Get())
        _gatherConnection =
            gather->triggerEnterEvent().Subscribe([this](Collider& other) { GatherTriggerEnter(other); });
    if (Collider* collect = _collectCollider.Get())
        _collectConnection =
            collect->triggerEnterEvent().Subscribe([this](Collider& other) { CollectTriggerEnter(other); });
}

void WorldItem::OnDisable()
{
    // While disabled the item neither notes ships nor asks for collection; OnEnable subscribes
    // anew.
    _gatherConnection.Disconnect();
    _collectConnection.Disconnect();
}

void WorldItem::OnDestroy()
{
    // A linked spawn point frees itself on this event, so it must be raised however the item goes.
    _destroyedEvent.Raise();
}

// Ends in Idle, so Drop has to come after SetUp; the other way round the flight would be
// cancelled.
void WorldItem::SetUp(ItemInfo info, const glm::quat& modelRotation)
{
    _info = std::move(info);
    if (GameObject* model = _modelTransform.Get())
        model->transform().SetRotation(modelRotation);
    _potentialGatherTargetTransforms.clear();
    EnterIdle();
}

void WorldItem::SetGatheringRange(float range)
{
    if (SphereCollider* gather = _gatherCollider.Get())
        gather->SetRadius(range);
}

float WorldItem::gatheringRange() const
{
    const SphereCollider* gather = _gatherCollider.Get();
    return gather != nullptr ? gather->radius() : 0.0f;
}

WorldUnitBaseTarget* WorldItem::gatherTarget() const
{
    return _gatherTargetTransform.Get();
}

void WorldItem::EnterIdle()
{
    _state = eItemState::Idle;
    _velocity = glm::vec3(0.0f);
    glm::vec3 position = transform().position();
    // The step that lands the item usually ends a little below the sea, for example at -0.3, so
    // the height is set to exactly 0.
    position.y = 0.0f;
    transform().SetPosition(position);
    SetGlow(true);
}

void WorldItem::Drop(const glm::vec3& targetPosition, bool applyRotation)
{
    _state = eItemState::Dropping;
    _applyRotation = applyRotation;
    SetGlow(false);
    Random* random = world().service<Random>();
    const float flightTime =
        random != nullptr ? random->Range(kDroppingDurationMin, kDroppingDurationMax) : kDroppingDurationMin;
    const glm::vec3 delta = targetPosition - transform().position();
    // Solves delta = v * t + g * t * t / 2 for v. With _gravity.y at -80, a flight of 1 s and a
    // target at the same height, v.y is (0 + 40) / 1 = 40 upwards, which brings the item back to
    // that height after 1 s.
    _velocity = glm::vec3(delta.x / flightTime, (delta.y - 0.5f * _gravity.y * flightTime * flightTime) / flightTime,
                          delta.z / flightTime);
}

void WorldItem::EnterGathering()
{
    _state = eItemState::Gathering;
    SetGlow(false);
    _gatherSpeed = kGatherStartSpeed;
    // The references may have died since the trigger noted them, and the loop below dereferences
    // each one. If none is left the target stays empty, and the next gathering step drops the item
    // back to the sea.
    std::erase_if(_potentialGatherTargetTransforms, [](const Ref<WorldUnitBaseTarget>& target) { return !target; });
    const glm::vec3 position = transform().position();
    float nearest = std::numeric_limits<float>::max();
    _gatherTargetTransform.Reset();
    for (const Ref<WorldUnitBaseTarget>& target : _potentialGatherTargetTransforms)
    {
        const float distance = glm::distance(target->transform().position(), position);
        if (distance < nearest)
        {
            nearest = distance;
            _gatherTargetTransform = target;
        }
    }
    _potentialGatherTargetTransforms.clear();
}

void WorldItem::FixedUpdate()
{
    Step(time().fixedDeltaTime);
}

void WorldItem::Step(float dt)
{
    switch (_state)
    {
    case eItemState::Idle:
        // Ships noted during a drop are still in the list, so an item can leave Idle on the first
        // step after landing.
        if (!_potentialGatherTargetTransforms.empty())
            EnterGathering();
        break;
    case eItemState::Dropping:
        StepDropping(dt);
        break;
    case eItemState::Gathering:
        StepGathering(dt);
        break;
    case eItemState::None:
        break;
    }
}

void WorldItem::StepDropping(float dt)
{
    glm::vec3 position = transform().position();
    if (position.y > 0.0f || _velocity.y > 0.0f)
    {
        // Uses the velocity from before this step, so it must come before the next line. With
        // constant gravity the half g t squared term makes the arc exact for any step length.
        position += _velocity * dt + 0.5f * _gravity * dt * dt;
        _velocity += _gravity * dt;
        transform().SetPosition(position);
        Spin(dt);
    }
    // The velocity test keeps an item that starts at height 0 from counting as landed before it
    // has risen.
    if (position.y <= 0.0f && _velocity.y <= 0.0f)
    {
        if (_gatherTargetTransform)
            EnterGathering();
        else
            EnterIdle();
    }
}

void WorldItem::StepGathering(float dt)
{
    WorldUnitBaseTarget* target = _gatherTargetTransform.Get();
    if (target == nullptr)
    {
        // Its ship is gone: fall back to the sea where it is.
        Drop(transform().position(), true);
        return;
    }
    // Speed grows before the move: from 10, a first step of 0.02 s gives 10.3 and moves the item
    // 0.206 units.
    _gatherSpeed += kGatherIncrementSpeed * dt;
    const glm::vec3 position = transform().position();
    const glm::vec3 toTarget = target->transform().position() - position;
    const float distance = glm::length(toTarget);
    const float step = _gatherSpeed * dt;
    // A step that reaches the target lands exactly on it. This prevents overshooting and also
    // avoids dividing by a distance of zero.
    transform().SetPosition(step >= distance ? position + toTarget : position + toTarget / distance * step);
    Spin(dt);
}

void WorldItem::Spin(float dt)
{
    GameObject* model = _modelTransform.Get();
    if (!_applyRotation || model == nullptr)
        return;
    // Multiplied on the right, so the turn is about the model's own axes; a step of 0.02 s adds 1
    // degree about y and 2 about z.
    const glm::quat turn = math::FromEuler({0.0f, kMovementRotationSpeed * 0.5f * dt, kMovementRotationSpeed * dt});
    model->transform().SetRotation(model->transform().rotation() * turn);
}

void WorldItem::SetGlow(bool playing)
{
    if (GameObject* glow = _particleGlow.Get())
        glow->SetActive(playing);
}

void WorldItem::GatherTriggerEnter(Collider& other)
{
    // The target is fixed once gathering starts, so later ships are not noted. One ship may be
    // noted several times through several colliders, which does not change which is nearest.
    if (_state == eItemState::Gathering)
        return;
    auto* user = other.gameObject().GetComponentInParent<WorldUnitUser>();
    WorldUnitBase* hull = user != nullptr ? user->base() : nullptr;
    if (WorldUnitBaseTarget* target = hull != nullptr ? hull->target() : nullptr)
        _potentialGatherTargetTransforms.emplace_back(target);
}

void WorldItem::CollectTriggerEnter(Collider& other)
{
    if (_isCollectRequested)
        return;
    if (auto* user = other.gameObject().GetComponentInParent<WorldUnitUser>())
    {
        // Set before raising, so a touch reported while the listeners run is ignored too.
        _isCollectRequested = true;
        _requestCollectEvent.Raise(*this, *user);
    }
}

} // namespace sf
