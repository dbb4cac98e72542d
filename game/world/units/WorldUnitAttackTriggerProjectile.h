#pragma once
// Fires a projectile from its origin point along the origin's forward direction (flattened onto the sea
// plane), with an optional random spread, at its speed plus the ship's speed.

#include "game/units/StatAttackCalculators.h"
#include "game/world/units/WorldUnitAttackTrigger.h"

namespace sf
{

class GameObject;
class WorldUnitAttackProjectile;

class WorldUnitAttackTriggerProjectile : public WorldUnitAttackTriggerWith<StatAttackProjectileCalculator>
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttackTriggerProjectile>& type);

    float projectileSpeed() const { return _projectileSpeed; }
    bool useMovementVelocity() const { return _useMovementVelocity; }
    bool isPiercing() const { return _isPiercing; }
    void SetUseOfMovementVelocity(bool value) { _useMovementVelocity = value; }
    void SetPiercing(bool value) { _isPiercing = value; }
    // The last projectile fired, while it flies.
    WorldUnitAttackProjectile* lastProjectile() const;

protected:
    void Awake() override;
    void OnTrigger() override;

private:
    Ref<GameObject> _projectileOrigin;
    float _maxRandomAngle = 0.0f;
    float _projectileSpeed = 0.0f;
    bool _useGravity = false;
    float _gravityDelay = 0.0f;
    bool _useMovementVelocity = true;
    Ref<WorldUnitBaseMovement> _movement;
    bool _isPiercing = false;
    Ref<WorldUnitAttackProjectile> _lastProjectile;
};

} // namespace sf
