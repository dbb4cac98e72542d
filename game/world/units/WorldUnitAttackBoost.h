#pragma once
// A running boost, a child of the boosted ship. While it lasts the ship is invincible, heavier and
// faster at full thrust, the player keeps the helm but not the throttle, and every ship its hull touches
// takes the boost's damage. Its end (or the ship's) undoes all of it.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/world/units/WorldUnitAttack.h"

namespace sf
{

class WorldUnit;
class WorldUnitAttackTriggerBoost;
class WorldUnitBasePlayerInput;
struct Collision;

class WorldUnitAttackBoost : public WorldUnitAttack
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttackBoost>& type);

    // Instantiates the table's template at the unit's pose under the unit; null without one.
    static WorldUnitAttackBoost* Create(WorldUnitAttackTriggerBoost& trigger, WorldUnit& unit);

    float remainingTime() const { return _remainingTime; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetUp(WorldUnitAttackTriggerBoost& trigger, WorldUnit& unit);
    void FindInput();
    void CollisionHandler(const Collision& collision);

    Ref<WorldUnit> _unit;
    Ref<WorldUnitBasePlayerInput> _input;
    Ref<WorldUnitAttackTriggerBoost> _trigger;
    float _damageOpponent = 0.0f;
    float _remainingTime = 0.0f;
    bool _isSetUp = false;
    ScopedConnection _collisionConnection;
};

} // namespace sf
