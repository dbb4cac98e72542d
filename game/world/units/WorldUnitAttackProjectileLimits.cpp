/*
 * Ends a shot's flight at a path length or below a height. The two components work independently:
 * each finds the body and the projectile in Awake, measures in every fixed step and calls Destroy,
 * which may be repeated without harm.
 */
#include "game/world/units/WorldUnitAttackProjectileLimits.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/units/WorldUnitAttackProjectile.h"

namespace sf
{

namespace
{
// The body comes first because the projectile moves it directly; the transform serves objects
// without one.
glm::vec3 PositionOf(const Ref<Rigidbody>& body, const Component& component)
{
    Rigidbody* live = body.Get();
    return live != nullptr ? live->position() : component.transform().position();
}
} // namespace

void WorldUnitAttackProjectileDestroyDistance::RegisterType(TypeBuilder<WorldUnitAttackProjectileDestroyDistance>& type)
{
    type.Field("destroyAtDistance", &WorldUnitAttackProjectileDestroyDistance::_destroyAtDistance,
               "units flown before the shot is removed");
}

void WorldUnitAttackProjectileDestroyDistance::Awake()
{
    _rigidbody = gameObject().GetComponent<Rigidbody>();
    _projectile = gameObject().GetComponent<WorldUnitAttackProjectile>();
}

void WorldUnitAttackProjectileDestroyDistance::Start()
{
    // Without this the first step would add the distance from the world's origin to the launch
    // point.
    _lastPosition = PositionOf(_rigidbody, *this);
}

void WorldUnitAttackProjectileDestroyDistance::FixedUpdate()
{
    const glm::vec3 position = PositionOf(_rigidbody, *this);
    // Sums the path, not the straight line from the launch: 30 up and 30 down count as 60.
    _distanceTraveled += glm::distance(position, _lastPosition);
    _lastPosition = position;
    // Checked once a step, so the limit can be overshot: at 3 units a step and a limit of 100, the
    // shot goes at 102.
    if (_distanceTraveled >= _destroyAtDistance)
        if (WorldUnitAttackProjectile* projectile = _projectile.Get())
            projectile->Destroy();
}

void WorldUnitAttackProjectileDestroyHeight::RegisterType(TypeBuilder<WorldUnitAttackProjectileDestroyHeight>& type)
{
    type.Field("heightRequirement", &WorldUnitAttackProjectileDestroyHeight::_heightRequirement,
               "height below which the shot is removed");
}

void WorldUnitAttackProjectileDestroyHeight::Awake()
{
    _rigidbody = gameObject().GetComponent<Rigidbody>();
    _projectile = gameObject().GetComponent<WorldUnitAttackProjectile>();
}

void WorldUnitAttackProjectileDestroyHeight::FixedUpdate()
{
    if (PositionOf(_rigidbody, *this).y < _heightRequirement)
        if (WorldUnitAttackProjectile* projectile = _projectile.Get())
            projectile->Destroy();
}

} // namespace sf
