#pragma once
// The base of every attack: levelled with its unit, told its unit's damage receiver, fired through
// TryTrigger (which honours the trigger limit). The kinds below produce an area query, an expanding
// shock wave, a boost, a projectile, or damage on contact.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"
#include "game/units/StatValueModifierFloatData.h"
#include "game/world/units/WorldUnitTypes.h"

#include <memory>

namespace sf
{

class WorldUnitAttackTrigger : public Component, public IWorldUnitBaseOwnTargetSetter
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttackTrigger>& type);

    using ModifierPtr = std::shared_ptr<const StatValueModifierFloatData>;

    // Counts and fires unless the limit is reached; a negative limit means none.
    void TryTrigger();

    virtual void SetUp(int level) = 0;
    void SetOwnTarget(WorldUnitBaseTarget* target) override;
    virtual void AddDamageModifierData(const ModifierPtr&) {}
    virtual void RemoveDamageModifierData(const ModifierPtr&) {}

    WorldUnitBaseTarget* ownTarget() const;
    int triggerCount() const { return _triggerCount; }
    int maxTriggerCount() const { return _maxTriggerCount; }

protected:
    virtual void OnTrigger() = 0;

private:
    int _maxTriggerCount = -1;
    AssetKey _vfxTrigger;
    Ref<WorldUnitBaseTarget> _ownTarget;
    int _triggerCount = 0;
};

// The kinds' common part: the calculator of its attack table, levelled at set-up.
template <typename TStatCalculator> class WorldUnitAttackTriggerWith : public WorldUnitAttackTrigger
{
public:
    void SetUp(int level) override { _attackStatCalculator.SetLevel(level); }
    TStatCalculator& attackStatCalculator() { return _attackStatCalculator; }

    // Most kinds deal one damage, to opponents; a kind with more (the shock wave) overrides both.
    void AddDamageModifierData(const ModifierPtr& modifier) override
    {
        _attackStatCalculator.damageOpponentValue().AddModifierData(modifier);
    }
    void RemoveDamageModifierData(const ModifierPtr& modifier) override
    {
        _attackStatCalculator.damageOpponentValue().RemoveModifierData(modifier.get());
    }

protected:
    template <typename T> static void RegisterCalculator(TypeBuilder<T>& type)
    {
        type.template Inherits<WorldUnitAttackTrigger>().Field(
            "attackStatCalculator",
            static_cast<TStatCalculator T::*>(&WorldUnitAttackTriggerWith::_attackStatCalculator), "the attack table");
    }

    TStatCalculator _attackStatCalculator;
};

} // namespace sf
