#include "game/world/units/WorldUnitBaseMovementVisuals.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "game/ui/VfxController.h"
#include "game/world/units/WorldUnitBaseMovement.h"

#include <algorithm>

namespace sf
{

void WorldUnitBaseMovementPropellerTurner::RegisterType(TypeBuilder<WorldUnitBaseMovementPropellerTurner>& type)
{
    type.Field("axis", &WorldUnitBaseMovementPropellerTurner::_axis, "degrees per unit of speed, per axis")
        .Field("speedMultiplier", &WorldUnitBaseMovementPropellerTurner::_speedMultiplier, "scales the spin")
        .Field("useLocalRotation", &WorldUnitBaseMovementPropellerTurner::_useLocalRotation,
               "spin about its own axes, else the world's");
}

void WorldUnitBaseMovementAnimatorSpeedSetter::RegisterType(TypeBuilder<WorldUnitBaseMovementAnimatorSpeedSetter>& type)
{
    type.Field("speedMinPercentage", &WorldUnitBaseMovementAnimatorSpeedSetter::_speedMinPercentage,
               "the least speed reported, as a fraction of full speed");
}

void WorldUnitBaseMovementAnimatorSpeedSetter::Awake()
{
    _animator = gameObject().GetComponent<Animator>();
    _movement = gameObject().GetComponentInParent<WorldUnitBaseMovement>();
}

void WorldUnitBaseMovementAnimatorSpeedSetter::FixedUpdate()
{
    Animator* animator = _animator.Get();
    const WorldUnitBaseMovement* movement = _movement.Get();
    if (animator == nullptr || movement == nullptr)
        return;
    animator->SetFloat(kMovementSpeedParameter, std::max(movement->GetSpeedPercent(), _speedMinPercentage));
}

void WorldUnitBaseMovementPropellerTurner::Awake()
{
    _movement = gameObject().GetComponentInParent<WorldUnitBaseMovement>();
}

void WorldUnitBaseMovementPropellerTurner::Update()
{
    WorldUnitBaseMovement* movement = _movement.Get();
    if (movement == nullptr)
        return;
    const glm::vec3 degrees = _axis * glm::length(movement->velocity()) * _speedMultiplier * world().time().deltaTime;
    const glm::quat spin = math::FromEuler(degrees);
    if (_useLocalRotation)
        transform().SetLocalRotation(transform().localRotation() * spin);
    else
        transform().SetRotation(spin * transform().rotation());
}

void WorldUnitBaseMovementRudderAligner::RegisterType(TypeBuilder<WorldUnitBaseMovementRudderAligner>& type)
{
    type.Field("localizeAgainstParent", &WorldUnitBaseMovementRudderAligner::_localizeAgainstParent,
               "the ancestor whose rotation the heading is taken relative to")
        .Field("alignSpeed", &WorldUnitBaseMovementRudderAligner::_alignSpeed, "how fast the rudder follows");
}

void WorldUnitBaseMovementRudderAligner::Awake()
{
    _movement = gameObject().GetComponentInParent<WorldUnitBaseMovement>();
}

void WorldUnitBaseMovementRudderAligner::Update()
{
    WorldUnitBaseMovement* movement = _movement.Get();
    GameObject* parent = _localizeAgainstParent.Get();
    if (movement == nullptr || parent == nullptr)
        return;
    const glm::quat target = glm::inverse(parent->transform().rotation()) * movement->targetRotation();
    transform().SetLocalRotation(
        math::Lerp(transform().localRotation(), target, _alignSpeed * world().time().deltaTime));
}

void WorldUnitBaseMovementVesselTilter::RegisterType(TypeBuilder<WorldUnitBaseMovementVesselTilter>& type)
{
    type.Field("angleMultiplier", &WorldUnitBaseMovementVesselTilter::_angleMultiplier,
               "degrees of heel per radian per second of turning")
        .Field("tiltSpeed", &WorldUnitBaseMovementVesselTilter::_tiltSpeed, "how fast the heel follows");
}

void WorldUnitBaseMovementVesselTilter::Awake()
{
    _movement = gameObject().GetComponentInParent<WorldUnitBaseMovement>();
}

void WorldUnitBaseMovementVesselTilter::Update()
{
    WorldUnitBaseMovement* movement = _movement.Get();
    if (movement == nullptr)
        return;
    glm::vec3 angles = transform().localEulerAngles();
    angles.z = math::LerpAngle(angles.z, movement->angularVelocity().y * _angleMultiplier,
                               _tiltSpeed * world().time().deltaTime);
    transform().SetLocalEulerAngles(angles);
}

void WorldUnitBaseMovementTrail::RegisterType(TypeBuilder<WorldUnitBaseMovementTrail>& type)
{
    type.Field("vfxTrail", &WorldUnitBaseMovementTrail::_vfxTrail, "the wake effect; may be empty")
        .Field("offset", &WorldUnitBaseMovementTrail::_offset, "added to this object's position, world space");
}

void WorldUnitBaseMovementTrail::Start()
{
    if (_vfxTrail.empty())
        return;
    if (auto* vfx = world().service<VfxController>())
        vfx->CreateVfx(_vfxTrail, &gameObject(), true, transform().position() + _offset, transform().rotation(),
                       _offset);
}

} // namespace sf
