#pragma once
// An aimer that leads a moving target: it aims along the intercept solution for its main projectile
// trigger's speed, and keeps its aim while no intercept exists.

#include "game/world/units/WorldUnitWeaponAimer.h"

namespace sf
{

class WorldUnitAttackTriggerProjectile;

class WorldUnitWeaponProjectileAimer : public WorldUnitWeaponAimer
{
public:
    static void RegisterType(TypeBuilder<WorldUnitWeaponProjectileAimer>& type);

    float projectileSpeed() const { return _projectileSpeed; }

protected:
    void UpdateAimTargetUnit() override;

private:
    Ref<WorldUnitAttackTriggerProjectile> _mainProjectileTrigger;
    float _projectileSpeed = 0.0f;
};

} // namespace sf
