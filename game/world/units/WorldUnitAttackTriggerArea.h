#pragma once
// An instant area attack: every unit whose collider on the "Target" layer overlaps this trigger's box or
// sphere takes the opponent damage once per firing.

#include "game/units/StatAttackCalculators.h"
#include "game/world/units/WorldUnitAttackTrigger.h"

namespace sf
{

class Collider;

class WorldUnitAttackTriggerArea : public WorldUnitAttackTriggerWith<StatAttackAreaCalculator>
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttackTriggerArea>& type);

protected:
    void Awake() override;
    void OnTrigger() override;

private:
    Ref<Collider> _collider;
};

} // namespace sf
