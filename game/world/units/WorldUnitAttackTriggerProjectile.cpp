/*
 * Builds the launch data of a shot and hands it to WorldUnitAttackProjectile::Create. Awake
 * settles the muzzle and finds the ship's movement; OnTrigger then reads the muzzle's pose, the
 * settings and the ship's speed afresh, so a change made through the setters counts from the next
 * shot.
 */
#include "game/world/units/WorldUnitAttackTriggerProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/world/units/WorldUnitAttackProjectile.h"
#include "game/world/units/WorldUnitBaseMovement.h"

namespace sf
{

void WorldUnitAttackTriggerProjectile::RegisterType(TypeBuilder<WorldUnitAttackTriggerProjectile>& type)
{
    RegisterCalculator(type);
    type.Field("projectileOrigin", &WorldUnitAttackTriggerProjectile::_projectileOrigin,
               "muzzle point; its forward is the firing direction (this object when empty)")
        .Field("maxRandomAngle", &WorldUnitAttackTriggerProjectile::_maxRandomAngle, "spread, degrees either side")
        .Field("projectileSpeed", &WorldUnitAttackTriggerProjectile::_projectileSpeed, "units per second")
        .Field("useGravity", &WorldUnitAttackTriggerProjectile::_useGravity, "the shot falls after gravityDelay")
        .Field("gravityDelay", &WorldUnitAttackTriggerProjectile::_gravityDelay, "seconds of level flight")
        .Field("useMovementVelocity", &WorldUnitAttackTriggerProjectile::_useMovementVelocity,
               "add the ship's speed to the shot's")
        .Field("isPiercing", &WorldUnitAttackTriggerProjectile::_isPiercing, "keep flying after a hit")
        .Method("SetUseOfMovementVelocity", &WorldUnitAttackTriggerProjectile::SetUseOfMovementVelocity)
        .Method("SetPiercing", &WorldUnitAttackTriggerProjectile::SetPiercing);
}

void WorldUnitAttackTriggerProjectile::Awake()
{
    _movement = gameObject().GetComponentInParent<WorldUnitBaseMovement>();
    if (!_projectileOrigin)
        _projectileOrigin = &gameObject();
}

void WorldUnitAttackTriggerProjectile::OnTrigger()
{
    GameObject* origin = _projectileOrigin.Get();
    // Awake has already filled an empty origin, so null here means that the muzzle object is gone.
    // No shot is made and the last projectile's reference stays as it was.
    if (origin == nullptr)
        return;
    // The identity rotation, w first. Without a spread it stays so, and no random number is drawn.
    glm::quat spread(1.0f, 0.0f, 0.0f, 0.0f);
    if (_maxRandomAngle > 0.0f)
    {
        // The turn is about the up axis alone, so a spread of 5 swings the shot between 5 degrees
        // left and 5 degrees right.
        Random& source = Random::Of(world());
        spread = glm::angleAxis(glm::radians(source.Range(-_maxRandomAngle, _maxRandomAngle)), math::kUp);
    }
    float speed = _projectileSpeed;
    // Adds the length of the velocity, not its direction: a shot of 20 from a ship moving at 8
    // leaves at 28 along a level barrel, even when the ship drifts sideways or astern.
    if (WorldUnitBaseMovement* movement = _movement.Get(); movement && _useMovementVelocity)
        speed += glm::length(movement->velocity());
    // Flattened onto the sea plane without renormalising: a barrel raised 30 degrees shoots at cos 30.
    glm::vec3 direction = spread * origin->transform().forward();
    direction.y = 0.0f;
    WorldUnitAttackProjectile::Launch launch{origin->transform().position(), direction * speed, _isPiercing,
                                             _useGravity, _gravityDelay};
    _lastProjectile = WorldUnitAttackProjectile::Create(*this, ownTarget(), launch);
}

WorldUnitAttackProjectile* WorldUnitAttackTriggerProjectile::lastProjectile() const
{
    return _lastProjectile.Get();
}

} // namespace sf
