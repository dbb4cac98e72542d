/*
 * Keeps a target rotation and on each physics step turns the transform toward it, by a limited
 * angle or at once. An override direction wins over the target unit. The base aimer faces the
 * target's position, while the projectile aimer, also implemented here, replaces
 * UpdateAimTargetUnit to lead a moving target. Pausing freezes only the target rotation, so the
 * barrel still finishes the turn it has begun.
 */
#include "game/world/units/WorldUnitWeaponAimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/world/units/TrajectoryMath.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitAttackTriggerProjectile.h"
#include "game/world/units/WorldUnitWeaponProjectileAimer.h"

namespace sf
{

void WorldUnitWeaponAimer::RegisterType(TypeBuilder<WorldUnitWeaponAimer>& type)
{
    type.Field("isSnapRotation", &WorldUnitWeaponAimer::_isSnapRotation, "turn at once instead of at rotationSpeed")
        .Field("rotationSpeed", &WorldUnitWeaponAimer::_rotationSpeed, "degrees per second")
        .Method("SetTarget", &WorldUnitWeaponAimer::SetTarget)
        .Method("ClearTarget", &WorldUnitWeaponAimer::ClearTarget)
        .Method("SetOverrideAim", &WorldUnitWeaponAimer::SetOverrideAim)
        .Method("SetPause", &WorldUnitWeaponAimer::SetPause);
}

void WorldUnitWeaponAimer::Awake()
{
    _unit = gameObject().GetComponentInParent<WorldUnit>();
    // Start facing the way the template faces, not world forward.
    _aimRotationLast = _targetRotation = transform().rotation();
}

void WorldUnitWeaponAimer::FixedUpdate()
{
    if (!_isPaused)
    {
        // The comparison is exact, so even a tiny vector counts as an override and keeps the
        // target unit from being used.
        if (_aimDirectionOverride != glm::vec3(0.0f))
            _targetRotation = math::LookRotation(_aimDirectionOverride, math::kUp, _targetRotation);
        else if (_targetUnit)
            UpdateAimTargetUnit();
    }
    // At 100 degrees per second and a step of 0.02 s the barrel turns at most 2 degrees per step,
    // so a quarter turn takes 45 steps, or 0.9 s.
    const glm::quat next = _isSnapRotation ? _targetRotation
                                           : math::RotateTowards(_aimRotationLast, _targetRotation,
                                                                 _rotationSpeed * world().time().fixedDeltaTime);
    // The next step starts from this stored heading and not from the transform, which a turning
    // ship may have carried along in the meantime.
    _aimRotationLast = next;
    transform().SetRotation(next);
}

void WorldUnitWeaponAimer::UpdateAimTargetUnit()
{
    WorldUnit* target = _targetUnit.Get();
    if (target == nullptr)
        return;
    glm::vec3 direction = target->position() - transform().position();
    // The height difference is dropped, so the barrel stays level toward a higher or lower target.
    direction.y = 0.0f;
    _targetRotation = math::LookRotation(direction, math::kUp, _targetRotation);
}

void WorldUnitWeaponProjectileAimer::RegisterType(TypeBuilder<WorldUnitWeaponProjectileAimer>& type)
{
    type.Inherits<WorldUnitWeaponAimer>().Field("mainProjectileTrigger",
                                                &WorldUnitWeaponProjectileAimer::_mainProjectileTrigger,
                                                "the trigger whose projectile speed the lead is computed for");
}

void WorldUnitWeaponProjectileAimer::UpdateAimTargetUnit()
{
    WorldUnit* target = _targetUnit.Get();
    WorldUnitAttackTriggerProjectile* trigger = _mainProjectileTrigger.Get();
    if (target == nullptr || trigger == nullptr)
        return;
    // Assigned anew each time, so the ship's speed added below does not pile up from step to step.
    _projectileSpeed = trigger->projectileSpeed();
    // The ship's velocity counts by its length: a projectile speed of 20 and a velocity of (3, 0,
    // 4) give 25.
    if (trigger->useMovementVelocity())
        if (WorldUnit* own = _unit.Get())
            _projectileSpeed += glm::length(own->velocity());
    const auto solution =
        TrajectoryMath::PredictiveAim(transform().position(), _projectileSpeed, target->position(), target->velocity());
    // When no interception is found the last target rotation stays, with no fallback to the
    // target's present position.
    if (solution.valid)
        _targetRotation = math::LookRotation(math::SafeNormalize(solution.velocity), math::kUp, _targetRotation);
}

WorldUnit* WorldUnitWeaponAimer::targetUnit() const
{
    return _targetUnit.Get();
}

WorldUnit* WorldUnitWeaponAimer::unit() const
{
    return _unit.Get();
}

// Nothing turns in this call; the next unpaused physics step picks the target up, unless an
// override is set.
void WorldUnitWeaponAimer::SetTarget(WorldUnit* unit)
{
    _targetUnit = unit;
}

} // namespace sf
