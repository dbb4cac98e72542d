/*
 * Applies each perk kind to a ship and takes it back again. ApplyUnit looks up the part it
 * changes, remembers it through a Ref and adds a modifier, a flag or a spawned object; Destroy
 * undoes that on whatever still lives and forgets it. What is remembered belongs to the last ship
 * alone, so applying to a new ship does not undo the earlier one. Stat modifiers are made once in
 * the constructor and shared by each ship the perk reaches, which lets Destroy remove by the same
 * pointer that was added.
 */
#include "game/world/perks/WorldPerks.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/AssetLoader.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/perks/WorldPerkFireWispUnitAttachment.h"
#include "game/world/units/WorldUnitAttackTrigger.h"
#include "game/world/units/WorldUnitAttackTriggerCollision.h"
#include "game/world/units/WorldUnitAttackTriggerProjectile.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitBaseMovement.h"
#include "game/world/units/WorldUnitUser.h"
#include "game/world/units/WorldUnitUserCaptain.h"
#include "game/world/units/WorldUnitWeapon.h"
#include "game/world/units/WorldUnitWeaponReloader.h"

#include <fmt/format.h>

namespace sf
{

namespace
{

// Prefers the body the hull's movement drives and falls back to one found under the unit; the
// result can still be null, so callers check it.
Rigidbody* BodyOf(WorldUnitUser& unit)
{
    if (WorldUnitBase* hull = unit.base(); hull != nullptr && hull->movement() != nullptr)
        if (Rigidbody* body = hull->movement()->rigidbody())
            return body;
    return unit.gameObject().GetComponentInChildren<Rigidbody>();
}

WorldUnitBaseTarget* TargetOf(WorldUnitUser& unit)
{
    return unit.base() != nullptr ? unit.base()->target() : nullptr;
}

} // namespace

// Removal names a modifier by its pointer, so two copies of one perk need distinct objects even
// though their values are equal.
PerkModifierPtr ClonePerkModifier(const StatValueModifierFloatData& modifier)
{
    return std::make_shared<const StatValueModifierFloatData>(modifier);
}

// The initializers read _data and not data: the base is built first and has already moved the
// parameter away.
WorldPerkAttackSpeedIncrease::WorldPerkAttackSpeedIncrease(std::shared_ptr<const PerkAttackSpeedIncreaseData> data)
    : WorldPerk(std::move(data)), _rateOfFireModifier(ClonePerkModifier(_data->rateOfFireModifier())),
      _reloadSpeedModifier(ClonePerkModifier(_data->reloadSpeedModifier()))
{
}

void WorldPerkAttackSpeedIncrease::ApplyUnit(WorldUnitUser& unit)
{
    WorldUnitWeapon* weapon = unit.weapon();
    // Both refs are overwritten even when the ship has no weapon, so Destroy never reaches back to
    // the previous ship's weapon.
    _weapon = weapon;
    _reloader = weapon != nullptr ? weapon->reloader() : nullptr;
    if (weapon != nullptr)
        weapon->rateOfFire().AddModifierData(_rateOfFireModifier);
    if (WorldUnitWeaponReloader* reloader = _reloader.Get())
        reloader->reloadRate().AddModifierData(_reloadSpeedModifier);
}

void WorldPerkAttackSpeedIncrease::Destroy()
{
    // Weapon and reloader are checked separately, since either can be gone while the other lives.
    if (WorldUnitWeapon* weapon = _weapon.Get())
        weapon->rateOfFire().RemoveModifierData(_rateOfFireModifier.get());
    if (WorldUnitWeaponReloader* reloader = _reloader.Get())
        reloader->reloadRate().RemoveModifierData(_reloadSpeedModifier.get());
    _weapon.Reset();
    _reloader.Reset();
}

WorldPerkDamageIncrease::WorldPerkDamageIncrease(std::shared_ptr<const PerkDamageIncreaseData> data)
    : WorldPerk(std::move(data)), _damageModifier(ClonePerkModifier(_data->damageModifier()))
{
}

void WorldPerkDamageIncrease::ApplyUnit(WorldUnitUser& unit)
{
    _triggers.clear();
    // The weapon's attacks, then the captain's; the hull's own triggers keep their damage.
    if (WorldUnitWeapon* weapon = unit.weapon())
        _triggers.insert(_triggers.end(), weapon->attackTriggers().begin(), weapon->attackTriggers().end());
    if (WorldUnitUserCaptain* captain = unit.captain())
        _triggers.insert(_triggers.end(), captain->attackTriggers().begin(), captain->attackTriggers().end());
    // Working from the stored list means Destroy later visits these same triggers, whatever the
    // weapon or captain lists by then.
    for (const Ref<WorldUnitAttackTrigger>& trigger : _triggers)
        if (WorldUnitAttackTrigger* live = trigger.Get())
            live->AddDamageModifierData(_damageModifier);
}

void WorldPerkDamageIncrease::Destroy()
{
    for (const Ref<WorldUnitAttackTrigger>& trigger : _triggers)
        if (WorldUnitAttackTrigger* live = trigger.Get())
            live->RemoveDamageModifierData(_damageModifier);
    _triggers.clear();
}

WorldPerkHealthIncrease::WorldPerkHealthIncrease(std::shared_ptr<const PerkHealthIncreaseData> data)
    : WorldPerk(std::move(data)), _hpModifier(ClonePerkModifier(_data->hpModifier()))
{
}

void WorldPerkHealthIncrease::ApplyUnit(WorldUnitUser& unit)
{
    WorldUnitBaseHealth* health = unit.base() != nullptr ? unit.base()->health() : nullptr;
    _health = health;
    if (health == nullptr)
        return;
    // The modifier goes in before maxHp() is read, so the heal covers the raised maximum. A ship
    // at 30 of 100 whose maximum becomes 120 is given 120, and the clamp leaves it at 120.
    health->healthStatCalculator().hpValue().AddModifierData(_hpModifier);
    // Health equal to the new maximum: clamped, this fills the ship.
    health->ApplyHealth(health->maxHp());
}

void WorldPerkHealthIncrease::Destroy()
{
    // Takes back the modifier only; the health given by the fill is not subtracted here.
    if (WorldUnitBaseHealth* health = _health.Get())
        health->healthStatCalculator().hpValue().RemoveModifierData(_hpModifier.get());
    _health.Reset();
}

WorldPerkMovementSpeedIncrease::WorldPerkMovementSpeedIncrease(
    std::shared_ptr<const PerkMovementSpeedIncreaseData> data)
    : WorldPerk(std::move(data)), _speedModifier(ClonePerkModifier(_data->speedModifier())),
      _accelerationModifier(ClonePerkModifier(_data->accelerationModifier()))
{
}

void WorldPerkMovementSpeedIncrease::ApplyUnit(WorldUnitUser& unit)
{
    WorldUnitBaseMovement* movement = unit.base() != nullptr ? unit.base()->movement() : nullptr;
    // Stored before the null check, so a ship without movement also clears the hold on the
    // previous one.
    _movement = movement;
    if (movement == nullptr)
        return;
    movement->movementStatCalculator().speedValue().AddModifierData(_speedModifier);
    movement->movementStatCalculator().accelerationValue().AddModifierData(_accelerationModifier);
}

void WorldPerkMovementSpeedIncrease::Destroy()
{
    if (WorldUnitBaseMovement* movement = _movement.Get())
    {
        movement->movementStatCalculator().speedValue().RemoveModifierData(_speedModifier.get());
        movement->movementStatCalculator().accelerationValue().RemoveModifierData(_accelerationModifier.get());
    }
    _movement.Reset();
}

WorldPerkCaptainCooldownDecrease::WorldPerkCaptainCooldownDecrease(
    std::shared_ptr<const PerkCaptainCooldownDecreaseData> data)
    : WorldPerk(std::move(data)), _rechargeRateModifier(ClonePerkModifier(_data->rechargeRateModifier()))
{
}

void WorldPerkCaptainCooldownDecrease::ApplyUnit(WorldUnitUser& unit)
{
    _captain = unit.captain();
    // No cooldown length is changed: the perk acts on the rate of recharge, so a higher rate means
    // a shorter wait.
    if (WorldUnitUserCaptain* captain = _captain.Get())
        captain->rechargeRate().AddModifierData(_rechargeRateModifier);
}

void WorldPerkCaptainCooldownDecrease::Destroy()
{
    if (WorldUnitUserCaptain* captain = _captain.Get())
        captain->rechargeRate().RemoveModifierData(_rechargeRateModifier.get());
    _captain.Reset();
}

void WorldPerkPiercingProjectile::ApplyUnit(WorldUnitUser& unit)
{
    _markedTriggers.clear();
    WorldUnitWeapon* weapon = unit.weapon();
    if (weapon == nullptr)
        return;
    std::vector<WorldUnitAttackTriggerProjectile*> triggers;
    weapon->gameObject().GetComponentsInChildren(triggers, true);
    for (WorldUnitAttackTriggerProjectile* trigger : triggers)
    {
        // With three triggers of which one already pierces, two are listed, and Destroy turns back
        // just those two.
        if (trigger->isPiercing())
            continue;
        trigger->SetPiercing(true);
        _markedTriggers.emplace_back(trigger);
    }
}

void WorldPerkPiercingProjectile::Destroy()
{
    for (const Ref<WorldUnitAttackTriggerProjectile>& trigger : _markedTriggers)
        if (WorldUnitAttackTriggerProjectile* live = trigger.Get())
            live->SetPiercing(false);
    _markedTriggers.clear();
}

void WorldPerkSpikedHull::ApplyUnit(WorldUnitUser& unit)
{
    // Dropped up front because the early returns below never reach the new subscription, and the
    // old body would otherwise go on feeding the old spikes.
    _collisionConnection.Disconnect();
    _attackTrigger.Reset();
    WorldUnitBase* hull = unit.base();
    GameObject* parent = hull != nullptr ? &hull->gameObject() : &unit.gameObject();
    GameObject* instance = AssetLoader::InstantiateObject(_data->attackCollisionTemplateReference(), parent);
    // Remembered before the attack is looked for, so Destroy can release an instance that turns
    // out to have none.
    _instance = instance;
    if (instance == nullptr)
        return;
    auto* trigger = instance->GetComponentInChildren<WorldUnitAttackTriggerCollision>(true);
    if (trigger == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("WorldPerkSpikedHull: \"{}\" has no collision attack; the spikes do nothing",
                                        _data->attackCollisionTemplateReference().key));
        return;
    }
    _attackTrigger = trigger;
    // Level and owner are set before the subscription, so the first collision finds the attack
    // ready.
    trigger->SetUp(unit.userData().hullLevel);
    trigger->SetOwnTarget(TargetOf(unit));
    Rigidbody* body = BodyOf(unit);
    if (body == nullptr)
        return;
    Ref<WorldUnitAttackTriggerCollision> triggerRef(trigger);
    // The ship's body reports the hits, so they are passed on to the spikes by hand. The handler
    // holds a Ref because the body can outlive the spikes.
    _collisionConnection = body->collisionEnterEvent().Subscribe(
        [triggerRef](const Collision& collision)
        {
            if (WorldUnitAttackTriggerCollision* live = triggerRef.Get())
                live->CollisionEnterHandler(collision);
        });
}

void WorldPerkSpikedHull::Destroy()
{
    // Disconnected before the release, so no collision is passed to spikes that are being let go.
    _collisionConnection.Disconnect();
    if (GameObject* instance = _instance.Get())
        AssetLoader::ReleaseInstantiate(instance);
    _instance.Reset();
    _attackTrigger.Reset();
}

WorldUnitAttackTriggerCollision* WorldPerkSpikedHull::attackTrigger() const
{
    return _attackTrigger.Get();
}

void WorldPerkFireWisp::ApplyUnit(WorldUnitUser& unit)
{
    _attachment = AssetLoader::InstantiateObject<WorldPerkFireWispUnitAttachment>(_data->fireWispTemplateReference(),
                                                                                  &unit.gameObject());
    // SetUp levels only the triggers gathered in the attachment's Awake, so Awake must have run by
    // the time the instance is returned.
    if (WorldPerkFireWispUnitAttachment* attachment = _attachment.Get())
        attachment->SetUp(unit.userData().hullLevel, TargetOf(unit), _data->rotationSpeed());
}

void WorldPerkFireWisp::Destroy()
{
    // Releases the whole ring object, wisps included, and not just the attachment component.
    if (WorldPerkFireWispUnitAttachment* attachment = _attachment.Get())
        AssetLoader::ReleaseInstantiate(&attachment->gameObject());
    _attachment.Reset();
}

WorldPerkFireWispUnitAttachment* WorldPerkFireWisp::attachment() const
{
    return _attachment.Get();
}

} // namespace sf
