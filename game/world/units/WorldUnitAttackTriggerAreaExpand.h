#pragma once
// Fires an expanding shock wave at the trigger's position. The only attack that carries friendly and
// self damage: with the amounts of its level it may hurt its own ship and its friends.

#include "game/units/StatAttackCalculators.h"
#include "game/world/units/WorldUnitAttackTrigger.h"

namespace sf
{

class WorldUnitAttackTriggerAreaExpand : public WorldUnitAttackTriggerWith<StatAttackAreaExpandCalculator>
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttackTriggerAreaExpand>& type);

    void AddDamageModifierData(const ModifierPtr& modifier) override;
    void RemoveDamageModifierData(const ModifierPtr& modifier) override;

protected:
    void OnTrigger() override;
};

} // namespace sf
