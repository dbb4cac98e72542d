#pragma once
// Fires a timed boost on its own ship: invincible, heavier, faster, full thrust, ramming damage.

#include "game/units/StatAttackCalculators.h"
#include "game/world/units/WorldUnitAttackTrigger.h"

namespace sf
{

class WorldUnitAttackTriggerBoost : public WorldUnitAttackTriggerWith<StatAttackBoostCalculator>
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttackTriggerBoost>& type);

protected:
    void OnTrigger() override;
};

} // namespace sf
