/*
 * Sets up an AI ship by handing one level to its hull and weapon, and re-raises the hull's kill
 * event with the ship itself as argument. The relay is connected in OnEnable and cut in OnDisable,
 * so a kill raised in between those spans isn't passed on. The display is looked up once, in
 * Awake, so MarkAsChild has no effect before that.
 */
#include "game/world/units/WorldUnitNpc.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/units/UnitNpcInfo.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitUI.h"
#include "game/world/units/WorldUnitWeapon.h"

namespace sf
{

void WorldUnitNpc::RegisterType(TypeBuilder<WorldUnitNpc>& type)
{
    type.Inherits<WorldUnit>();
}

void WorldUnitNpc::Awake()
{
    WorldUnit::Awake();
    _ui = gameObject().GetComponentInChildren<WorldUnitUINpc>(true);
}

void WorldUnitNpc::OnEnable()
{
    WorldUnit::OnEnable();
    if (WorldUnitBase* hull = base())
        _killConnection = hull->killedEvent().Subscribe([this] { _killedEvent.Raise(*this); });
}

void WorldUnitNpc::OnDisable()
{
    WorldUnit::OnDisable();
    _killConnection.Disconnect();
}

void WorldUnitNpc::SetUp(std::shared_ptr<const UnitNpcInfo> info, int level, eUnitTargetGroup targetGroup)
{
    _info = std::move(info);
    if (WorldUnitBase* hull = base())
        hull->SetUp(eWorldUnitControlType::AI, level, level, level);
    // Without a definition the gun still gets its control type and level, with a rate of fire of
    // 0.
    if (WorldUnitWeapon* gun = weapon())
        gun->SetUp(eWorldUnitControlType::AI, level, _info != nullptr ? _info->rateOfFire() : 0.0f);
    if (WorldUnitBase* hull = base())
        hull->SetTargetGroup(targetGroup);
}

void WorldUnitNpc::MarkAsChild()
{
    if (WorldUnitUINpc* display = _ui.Get())
        display->MarkAsChild();
}

WorldUnitUINpc* WorldUnitNpc::ui() const
{
    return _ui.Get();
}

} // namespace sf
