#include "game/world/units/WorldUnitBaseHealth.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ui/VfxController.h"

#include <algorithm>

namespace sf
{

void WorldUnitBaseHealth::RegisterType(TypeBuilder<WorldUnitBaseHealth>& type)
{
    type.Field("healthStatCalculator", &WorldUnitBaseHealth::_healthStatCalculator,
               "the health table whose level gives the maximum hit points")
        .Field("vfxKill", &WorldUnitBaseHealth::_vfxKill, "effect spawned where the ship dies; may be empty");
}

// The calculator's value lives as long as this part and is never replaced, so one subscription made at
// creation holds for life.
WorldUnitBaseHealth::WorldUnitBaseHealth()
{
    _maxHpConnection = _healthStatCalculator.hpValue().valueChangedEvent().Subscribe([this](float maxHp)
                                                                                     { MaxHpChangedHandler(maxHp); });
}

void WorldUnitBaseHealth::MaxHpChangedHandler(float maxHp)
{
    // The current value is not clamped to a lowered maximum until the next change.
    _hpChangedEvent.Raise(_hp, maxHp, 0.0f);
}

void WorldUnitBaseHealth::SetUp(int level)
{
    _healthStatCalculator.SetLevel(level);
    _hp = maxHp();
    _hpChangedEvent.Raise(_hp, maxHp(), 0.0f);
}

void WorldUnitBaseHealth::ApplyHealth(float hpToApply)
{
    // Written literally: -0.0 from a rounded zero hit is neither damage nor a change.
    if (hpToApply < 0.0f && _isInvincible > 0)
        return;
    if (hpToApply != 0.0f)
    {
        _hp = std::clamp(_hp + hpToApply, 0.0f, std::max(maxHp(), 0.0f));
        _hpChangedEvent.Raise(_hp, maxHp(), hpToApply);
    }
    if (_hp <= 0.0f)
        Kill();
}

void WorldUnitBaseHealth::FillHealth()
{
    ApplyHealth(maxHp() - _hp);
}

void WorldUnitBaseHealth::SetInvincibility(bool value)
{
    _isInvincible += value ? 1 : -1;
}

void WorldUnitBaseHealth::Kill()
{
    if (!_vfxKill.empty())
        if (auto* vfx = world().service<VfxController>())
            vfx->CreateVfx(_vfxKill, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _killedEvent.Raise();
}

} // namespace sf
