#pragma once
// A user ship's captain: a special ability that charges over time and, when full, fires the captain's
// attack triggers (a boost, a shock wave). Reached through bindings: the player's button, the AI's tree.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/units/StatModifiableFloatValue.h"
#include "game/world/units/WorldUnitTypes.h"

#include <vector>

namespace sf
{

class WorldUnitAttackTrigger;
class WorldUnitControl;

class WorldUnitUserCaptain : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitUserCaptain>& type);

    EventSink<float> attackChargeChangedEvent() { return _attackChargeChangedEvent.sink(); }

    // A recharge time of 0 or less would divide by zero: the captain then recharges at once, with a warning.
    void SetUp(eWorldUnitControlType controlType, int attackLevel, float rechargeRate);
    void TryActivate();

    StatModifiableFloatValue& rechargeRate() { return _rechargeRate; }
    float attackChargeAmount() const { return _attackChargeAmount; }
    const std::vector<Ref<WorldUnitAttackTrigger>>& attackTriggers() const { return _attackTriggers; }
    WorldUnitControl* control() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Activate();

    Event<float> _attackChargeChangedEvent;
    Ref<WorldUnitControl> _control;
    std::vector<Ref<WorldUnitAttackTrigger>> _attackTriggers;
    StatModifiableFloatValue _rechargeRate;
    float _attackChargeAmount = 1.0f;
};

} // namespace sf
