#pragma once
// The eight perk kinds. Stat perks carry modifier records of the stat system; each world perk they make
// applies its own copies of them, so two picks of one perk stack and come off one at a time.

#include "engine/core/FieldCodec.h"
#include "game/units/StatValueModifierFloatData.h"
#include "game/world/perks/PerkData.h"

namespace sf
{

// Faster firing: the weapon's rate of fire and, with a reloader, its reload rate.
class PerkAttackSpeedIncreaseData final : public PerkData
{
public:
    static void RegisterInfoType(InfoTypeBuilder<PerkAttackSpeedIncreaseData>& type);
    std::shared_ptr<IWorldPerk> GenerateWorldPerk() const override;
    const StatValueModifierFloatData& rateOfFireModifier() const { return _rateOfFireModifier; }
    const StatValueModifierFloatData& reloadSpeedModifier() const { return _reloadSpeedModifier; }

private:
    StatValueModifierFloatData _rateOfFireModifier;
    StatValueModifierFloatData _reloadSpeedModifier;
};

// More damage from every attack of the weapon and the captain (not the hull's own).
class PerkDamageIncreaseData final : public PerkData
{
public:
    static void RegisterInfoType(InfoTypeBuilder<PerkDamageIncreaseData>& type);
    std::shared_ptr<IWorldPerk> GenerateWorldPerk() const override;
    const StatValueModifierFloatData& damageModifier() const { return _damageModifier; }

private:
    StatValueModifierFloatData _damageModifier;
};

// A larger maximum health, and the ship filled to it.
class PerkHealthIncreaseData final : public PerkData
{
public:
    static void RegisterInfoType(InfoTypeBuilder<PerkHealthIncreaseData>& type);
    std::shared_ptr<IWorldPerk> GenerateWorldPerk() const override;
    const StatValueModifierFloatData& hpModifier() const { return _hpModifier; }

private:
    StatValueModifierFloatData _hpModifier;
};

class PerkMovementSpeedIncreaseData final : public PerkData
{
public:
    static void RegisterInfoType(InfoTypeBuilder<PerkMovementSpeedIncreaseData>& type);
    std::shared_ptr<IWorldPerk> GenerateWorldPerk() const override;
    const StatValueModifierFloatData& speedModifier() const { return _speedModifier; }
    const StatValueModifierFloatData& accelerationModifier() const { return _accelerationModifier; }

private:
    StatValueModifierFloatData _speedModifier;
    StatValueModifierFloatData _accelerationModifier;
};

// The captain's recharge rate is seconds per full charge: a faster captain has a smaller one.
class PerkCaptainCooldownDecreaseData final : public PerkData
{
public:
    static void RegisterInfoType(InfoTypeBuilder<PerkCaptainCooldownDecreaseData>& type);
    std::shared_ptr<IWorldPerk> GenerateWorldPerk() const override;
    const StatValueModifierFloatData& rechargeRateModifier() const { return _rechargeRateModifier; }

private:
    StatValueModifierFloatData _rechargeRateModifier;
};

// Projectiles of the weapon fly on through the ships they hit.
class PerkPiercingProjectileData final : public PerkData
{
public:
    static void RegisterInfoType(InfoTypeBuilder<PerkPiercingProjectileData>& type);
    std::shared_ptr<IWorldPerk> GenerateWorldPerk() const override;
};

// A collision attack under the ship: whatever the hull rams is damaged.
class PerkSpikedHullData final : public PerkData
{
public:
    static void RegisterInfoType(InfoTypeBuilder<PerkSpikedHullData>& type);
    std::shared_ptr<IWorldPerk> GenerateWorldPerk() const override;
    const AssetKey& attackCollisionTemplateReference() const { return _attackCollisionTemplateReference; }

private:
    AssetKey _attackCollisionTemplateReference;
};

// Wisps that circle the ship and burn what they touch.
class PerkFireWispData final : public PerkData
{
public:
    static void RegisterInfoType(InfoTypeBuilder<PerkFireWispData>& type);
    std::shared_ptr<IWorldPerk> GenerateWorldPerk() const override;
    const AssetKey& fireWispTemplateReference() const { return _fireWispTemplateReference; }
    // Degrees per second about the vertical axis.
    float rotationSpeed() const { return _rotationSpeed; }

private:
    AssetKey _fireWispTemplateReference;
    float _rotationSpeed = 0.0f;
};

// Every perk kind, for the content reader.
void RegisterPerkInfoTypes(InfoTypeRegistry& registry);

} // namespace sf
