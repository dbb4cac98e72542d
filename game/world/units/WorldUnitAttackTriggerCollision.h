#pragma once
// Damage on contact (hull ramming, the fire wisp): when its collider touches a ship's body, or a ship's
// collider enters its trigger volume, the other ship takes the opponent damage and both are pushed
// apart. Firing it does nothing, and contacts are never counted against the trigger limit.

#include "engine/core/Event.h"
#include "game/units/StatAttackCalculators.h"
#include "game/world/units/WorldUnitAttackTrigger.h"

namespace sf
{

class Collider;
class WorldUnit;
struct Collision;

class WorldUnitAttackTriggerCollision : public WorldUnitAttackTriggerWith<StatAttackCollisionCalculator>
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttackTriggerCollision>& type);

    // A contact of a body this trigger acts for (a perk's spikes hear of their ship's contacts this way).
    void CollisionEnterHandler(const Collision& collision);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTrigger() override {}

private:
    void Hit(WorldUnit* other);

    int _collisionSeperationForce = 0;
    Ref<WorldUnit> _unit;
    Ref<Collider> _collider;
    ScopedConnection _collisionConnection;
    ScopedConnection _triggerConnection;
};

} // namespace sf
