/*
 * Charges a meter from 0 to 1 frame by frame and, when asked at full charge, spends it to fire the
 * attack triggers found below the captain's object. Awake collects the triggers, so SetUp has to
 * come after it to level them; SetUp only stores the control type, and Start activates it. The
 * meter begins full, so the first activation needs no wait.
 */
#include "game/world/units/WorldUnitUserCaptain.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/units/WorldUnitAttackTrigger.h"
#include "game/world/units/WorldUnitControl.h"
#include "game/world/units/WorldUnitRefs.h"

#include <fmt/format.h>

#include <algorithm>

namespace sf
{

void WorldUnitUserCaptain::RegisterType(TypeBuilder<WorldUnitUserCaptain>& type)
{
    type.Field("control", &WorldUnitUserCaptain::_control, "the captain's player and AI control")
        .Method("TryActivate", &WorldUnitUserCaptain::TryActivate);
}

void WorldUnitUserCaptain::Awake()
{
    _attackTriggers = FindRefsInChildren<WorldUnitAttackTrigger>(gameObject());
}

void WorldUnitUserCaptain::Start()
{
    if (WorldUnitControl* control = _control.Get())
        control->ActivateStoredType();
}

void WorldUnitUserCaptain::SetUp(eWorldUnitControlType controlType, int attackLevel, float rechargeRate)
{
    for (const Ref<WorldUnitAttackTrigger>& trigger : _attackTriggers)
        if (WorldUnitAttackTrigger* live = trigger.Get())
            live->SetUp(attackLevel);
    // Written as a negated comparison so that NaN is caught too; a plain "<= 0" test would let it
    // through.
    if (!(rechargeRate > 0.0f))
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("WorldUnitUserCaptain: '{}' has a recharge time of {}; it recharges at once",
                                        gameObject().Path(), rechargeRate));
    _rechargeRate.SetValue(rechargeRate);
    if (WorldUnitControl* control = _control.Get())
        control->SetStoredControlType(controlType);
}

void WorldUnitUserCaptain::Update()
{
    const float dt = world().time().deltaTime;
    // A paused frame changes nothing (and 0 / 0 would stop the captain for good).
    if (_attackChargeAmount >= 1.0f || dt <= 0.0f)
        return;
    // The rate is a duration, the seconds from empty to full. With 8 and a frame of 0.02 s the
    // charge grows by 0.0025. It is read again each frame, so a changed stat applies to the rest
    // of the current charge.
    const float rate = _rechargeRate.calculatedValue();
    _attackChargeAmount = rate > 0.0f ? std::min(_attackChargeAmount + dt / rate, 1.0f) : 1.0f;
    _attackChargeChangedEvent.Raise(_attackChargeAmount);
}

// A call before full charge does nothing and is not remembered, so the caller has to ask again.
void WorldUnitUserCaptain::TryActivate()
{
    if (_attackChargeAmount >= 1.0f)
        Activate();
}

void WorldUnitUserCaptain::Activate()
{
    // Emptied before the triggers fire, so one that leads back to TryActivate finds 0 and cannot
    // set off a second round.
    _attackChargeAmount = 0.0f;
    for (const Ref<WorldUnitAttackTrigger>& trigger : _attackTriggers)
        if (WorldUnitAttackTrigger* live = trigger.Get())
            live->TryTrigger();
    _attackChargeChangedEvent.Raise(0.0f);
}

WorldUnitControl* WorldUnitUserCaptain::control() const
{
    return _control.Get();
}

} // namespace sf
