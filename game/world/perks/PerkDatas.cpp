/*
 * Connects the eight perk kinds to their JSON fields and to the world perks that act on a ship.
 * RegisterPerkInfoTypes gives each kind the name by which the content reader finds it, and the
 * kind's RegisterInfoType adds its own fields to those inherited from PerkData. Once read, a
 * record acts as a factory: each GenerateWorldPerk call returns a new world perk that is handed a
 * shared pointer to the record, so nothing is read again per pick.
 */
#include "game/world/perks/PerkDatas.h"

#include "game/world/perks/WorldPerks.h"

namespace sf
{

namespace
{

// shared_from_this belongs to PerkData and so returns the base type. The static cast restores the
// concrete kind without a runtime check, which holds because `data` already is a TData, and the
// result shares ownership with the existing pointers. TData is deduced from the argument, so
// callers name only the world perk.
template <typename TWorldPerk, typename TData> std::shared_ptr<IWorldPerk> MakeWorldPerk(const TData& data)
{
    return std::make_shared<TWorldPerk>(std::static_pointer_cast<const TData>(data.shared_from_this()));
}

} // namespace

void PerkAttackSpeedIncreaseData::RegisterInfoType(InfoTypeBuilder<PerkAttackSpeedIncreaseData>& type)
{
    // Both values are times, so a modifier that speeds up the ship has to lower them: going from 2
    // to 1.5 seconds between shots turns 30 shots a minute into 40.
    type.Inherits<PerkData>()
        .Field("rateOfFireModifier", &PerkAttackSpeedIncreaseData::_rateOfFireModifier,
               "on the weapon's rate of fire (seconds between shots)")
        .Field("reloadSpeedModifier", &PerkAttackSpeedIncreaseData::_reloadSpeedModifier,
               "on the reloader's reload rate (seconds per shot regained)");
}

// Callers that hold only a PerkData reach this override through the virtual call, so they need no
// switch over the kinds.
std::shared_ptr<IWorldPerk> PerkAttackSpeedIncreaseData::GenerateWorldPerk() const
{
    return MakeWorldPerk<WorldPerkAttackSpeedIncrease>(*this);
}

void PerkDamageIncreaseData::RegisterInfoType(InfoTypeBuilder<PerkDamageIncreaseData>& type)
{
    type.Inherits<PerkData>().Field("damageModifier", &PerkDamageIncreaseData::_damageModifier,
                                    "on the damage of every weapon and captain attack");
}

std::shared_ptr<IWorldPerk> PerkDamageIncreaseData::GenerateWorldPerk() const
{
    return MakeWorldPerk<WorldPerkDamageIncrease>(*this);
}

void PerkHealthIncreaseData::RegisterInfoType(InfoTypeBuilder<PerkHealthIncreaseData>& type)
{
    type.Inherits<PerkData>().Field("hpModifier", &PerkHealthIncreaseData::_hpModifier, "on the hull's maximum health");
}

std::shared_ptr<IWorldPerk> PerkHealthIncreaseData::GenerateWorldPerk() const
{
    return MakeWorldPerk<WorldPerkHealthIncrease>(*this);
}

void PerkMovementSpeedIncreaseData::RegisterInfoType(InfoTypeBuilder<PerkMovementSpeedIncreaseData>& type)
{
    // Two separate modifiers, so a perk can raise the top speed and the acceleration by different
    // amounts.
    type.Inherits<PerkData>()
        .Field("speedModifier", &PerkMovementSpeedIncreaseData::_speedModifier, "on the top speed")
        .Field("accelerationModifier", &PerkMovementSpeedIncreaseData::_accelerationModifier, "on the acceleration");
}

std::shared_ptr<IWorldPerk> PerkMovementSpeedIncreaseData::GenerateWorldPerk() const
{
    return MakeWorldPerk<WorldPerkMovementSpeedIncrease>(*this);
}

void PerkCaptainCooldownDecreaseData::RegisterInfoType(InfoTypeBuilder<PerkCaptainCooldownDecreaseData>& type)
{
    // Lower is better here as well: from 20 to 15 seconds per charge, the captain charges four
    // times a minute instead of three.
    type.Inherits<PerkData>().Field("rechargeRateModifier", &PerkCaptainCooldownDecreaseData::_rechargeRateModifier,
                                    "on the captain's recharge rate (seconds per full charge)");
}

std::shared_ptr<IWorldPerk> PerkCaptainCooldownDecreaseData::GenerateWorldPerk() const
{
    return MakeWorldPerk<WorldPerkCaptainCooldownDecrease>(*this);
}

// The kind has no fields of its own, but the inherited ones still have to be declared for its id,
// icons and maximum to be read.
void PerkPiercingProjectileData::RegisterInfoType(InfoTypeBuilder<PerkPiercingProjectileData>& type)
{
    type.Inherits<PerkData>();
}

std::shared_ptr<IWorldPerk> PerkPiercingProjectileData::GenerateWorldPerk() const
{
    return MakeWorldPerk<WorldPerkPiercingProjectile>(*this);
}

void PerkSpikedHullData::RegisterInfoType(InfoTypeBuilder<PerkSpikedHullData>& type)
{
    // Only the key is stored here; CheckPerkContent tests that it names a template.
    type.Inherits<PerkData>().Field("attackCollisionTemplateReference",
                                    &PerkSpikedHullData::_attackCollisionTemplateReference,
                                    "the collision attack placed under the ship");
}

std::shared_ptr<IWorldPerk> PerkSpikedHullData::GenerateWorldPerk() const
{
    return MakeWorldPerk<WorldPerkSpikedHull>(*this);
}

void PerkFireWispData::RegisterInfoType(InfoTypeBuilder<PerkFireWispData>& type)
{
    // At a rotationSpeed of 90 the ring needs 4 seconds for a full turn.
    type.Inherits<PerkData>()
        .Field("fireWispTemplateReference", &PerkFireWispData::_fireWispTemplateReference,
               "the wisp ring attached to the ship")
        .Field("rotationSpeed", &PerkFireWispData::_rotationSpeed, "degrees per second about the vertical axis");
}

std::shared_ptr<IWorldPerk> PerkFireWispData::GenerateWorldPerk() const
{
    return MakeWorldPerk<WorldPerkFireWisp>(*this);
}

// These strings are what a perk asset writes as its "$type", so renaming one means changing the
// assets that use it, and a new kind needs its own line here. The base kind is listed too, which
// allows a perk that has no effect on the ship.
void RegisterPerkInfoTypes(InfoTypeRegistry& registry)
{
    registry.Register<PerkData>("PerkData");
    registry.Register<PerkAttackSpeedIncreaseData>("PerkAttackSpeedIncreaseData");
    registry.Register<PerkDamageIncreaseData>("PerkDamageIncreaseData");
    registry.Register<PerkHealthIncreaseData>("PerkHealthIncreaseData");
    registry.Register<PerkMovementSpeedIncreaseData>("PerkMovementSpeedIncreaseData");
    registry.Register<PerkCaptainCooldownDecreaseData>("PerkCaptainCooldownDecreaseData");
    registry.Register<PerkPiercingProjectileData>("PerkPiercingProjectileData");
    registry.Register<PerkSpikedHullData>("PerkSpikedHullData");
    registry.Register<PerkFireWispData>("PerkFireWispData");
}

} // namespace sf
