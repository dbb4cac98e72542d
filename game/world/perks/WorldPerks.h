#pragma once
// What each perk kind does to a ship. Stat perks add their own copies of the definition's modifier records;
// the special perks add a collision attack or a ring of wisps under the ship.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/world/perks/PerkDatas.h"
#include "game/world/perks/WorldPerk.h"

#include <memory>
#include <vector>

namespace sf
{

class GameObject;
class WorldPerkFireWispUnitAttachment;
class WorldUnitAttackTrigger;
class WorldUnitAttackTriggerCollision;
class WorldUnitAttackTriggerProjectile;
class WorldUnitBaseHealth;
class WorldUnitBaseMovement;
class WorldUnitUserCaptain;
class WorldUnitWeapon;
class WorldUnitWeaponReloader;

using PerkModifierPtr = std::shared_ptr<const StatValueModifierFloatData>;

// A copy of a definition's record that this world perk alone adds and removes.
PerkModifierPtr ClonePerkModifier(const StatValueModifierFloatData& modifier);

class WorldPerkAttackSpeedIncrease final : public WorldPerk<PerkAttackSpeedIncreaseData>
{
public:
    explicit WorldPerkAttackSpeedIncrease(std::shared_ptr<const PerkAttackSpeedIncreaseData> data);
    void ApplyUnit(WorldUnitUser& unit) override;
    void Destroy() override;

private:
    Ref<WorldUnitWeapon> _weapon;
    Ref<WorldUnitWeaponReloader> _reloader;
    PerkModifierPtr _rateOfFireModifier;
    PerkModifierPtr _reloadSpeedModifier;
};

class WorldPerkDamageIncrease final : public WorldPerk<PerkDamageIncreaseData>
{
public:
    explicit WorldPerkDamageIncrease(std::shared_ptr<const PerkDamageIncreaseData> data);
    void ApplyUnit(WorldUnitUser& unit) override;
    void Destroy() override;

private:
    std::vector<Ref<WorldUnitAttackTrigger>> _triggers;
    PerkModifierPtr _damageModifier;
};

class WorldPerkHealthIncrease final : public WorldPerk<PerkHealthIncreaseData>
{
public:
    explicit WorldPerkHealthIncrease(std::shared_ptr<const PerkHealthIncreaseData> data);
    void ApplyUnit(WorldUnitUser& unit) override;
    void Destroy() override;

private:
    Ref<WorldUnitBaseHealth> _health;
    PerkModifierPtr _hpModifier;
};

class WorldPerkMovementSpeedIncrease final : public WorldPerk<PerkMovementSpeedIncreaseData>
{
public:
    explicit WorldPerkMovementSpeedIncrease(std::shared_ptr<const PerkMovementSpeedIncreaseData> data);
    void ApplyUnit(WorldUnitUser& unit) override;
    void Destroy() override;

private:
    Ref<WorldUnitBaseMovement> _movement;
    PerkModifierPtr _speedModifier;
    PerkModifierPtr _accelerationModifier;
};

class WorldPerkCaptainCooldownDecrease final : public WorldPerk<PerkCaptainCooldownDecreaseData>
{
public:
    explicit WorldPerkCaptainCooldownDecrease(std::shared_ptr<const PerkCaptainCooldownDecreaseData> data);
    void ApplyUnit(WorldUnitUser& unit) override;
    void Destroy() override;

private:
    Ref<WorldUnitUserCaptain> _captain;
    PerkModifierPtr _rechargeRateModifier;
};

class WorldPerkPiercingProjectile final : public WorldPerk<PerkPiercingProjectileData>
{
public:
    using WorldPerk::WorldPerk;
    void ApplyUnit(WorldUnitUser& unit) override;
    void Destroy() override;

private:
    // Only the triggers this perk turned piercing; one that already pierced stays so.
    std::vector<Ref<WorldUnitAttackTriggerProjectile>> _markedTriggers;
};

class WorldPerkSpikedHull final : public WorldPerk<PerkSpikedHullData>
{
public:
    using WorldPerk::WorldPerk;
    void ApplyUnit(WorldUnitUser& unit) override;
    void Destroy() override;

    // The spikes on the ship it was last applied to, while they exist.
    WorldUnitAttackTriggerCollision* attackTrigger() const;

private:
    Ref<GameObject> _instance;
    Ref<WorldUnitAttackTriggerCollision> _attackTrigger;
    ScopedConnection _collisionConnection;
};

class WorldPerkFireWisp final : public WorldPerk<PerkFireWispData>
{
public:
    using WorldPerk::WorldPerk;
    void ApplyUnit(WorldUnitUser& unit) override;
    void Destroy() override;

    WorldPerkFireWispUnitAttachment* attachment() const;

private:
    Ref<WorldPerkFireWispUnitAttachment> _attachment;
};

} // namespace sf
