/*
 * Puts a set of temporary changes on a ship and takes them back when the boost object is
 * destroyed. Create instantiates the boost under the ship and passes it to SetUp, which alters
 * health, movement and input and listens to the ship's collisions. Update only counts the time
 * down and asks for removal; the undoing is left to OnDestroy, so it also happens when the boost
 * goes for another reason. The _isSetUp flag links the two halves: nothing is undone that was not
 * applied first.
 */
#include "game/world/units/WorldUnitAttackBoost.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioController.h"
#include "game/content/AssetLoader.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitAttackTriggerBoost.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitBaseMovement.h"
#include "game/world/units/WorldUnitBasePlayerInput.h"
#include "game/world/units/WorldUnitBaseTarget.h"

namespace sf
{

namespace
{
// Null at whichever link of unit, base and movement is missing, so callers test one pointer.
WorldUnitBaseMovement* MovementOf(WorldUnit* unit)
{
    WorldUnitBase* base = unit != nullptr ? unit->base() : nullptr;
    return base != nullptr ? base->movement() : nullptr;
}
} // namespace

void WorldUnitAttackBoost::RegisterType(TypeBuilder<WorldUnitAttackBoost>&) {}

WorldUnitAttackBoost* WorldUnitAttackBoost::Create(WorldUnitAttackTriggerBoost& trigger, WorldUnit& unit)
{
    const auto* table = trigger.attackStatCalculator().statData();
    if (table == nullptr)
        return nullptr;
    auto* boost = AssetLoader::InstantiateObject<WorldUnitAttackBoost>(
        table->generalData().battleTemplateReference(), unit.position(), unit.rotation(), &unit.gameObject());
    if (boost != nullptr)
        boost->SetUp(trigger, unit);
    return boost;
}

void WorldUnitAttackBoost::SetUp(WorldUnitAttackTriggerBoost& trigger, WorldUnit& unit)
{
    auto& calculator = trigger.attackStatCalculator();
    const auto& general = calculator.generalData();
    _unit = &unit;
    _trigger = &trigger;
    // Stored now so that a collision has an amount to use even if the trigger is gone by then.
    _damageOpponent = calculator.damageOpponentValue().calculatedValue();
    // Copied once: a later change to the calculator does not lengthen or shorten a running boost.
    _remainingTime = calculator.durationValue();
    if (WorldUnitBaseHealth* health = unit.base() != nullptr ? unit.base()->health() : nullptr)
        health->SetInvincibility(true);
    WorldUnitBaseMovement* movement = MovementOf(&unit);
    // Captains, the only boosters, sit on user ships, which always move.
    SF_ASSERT(movement != nullptr);
    if (movement != nullptr)
    {
        movement->ApplyMassMultiplier(general.massMultiplier());
        movement->ApplySpeedMultiplier(general.maxSpeedMultiplier());
        movement->ApplyRotationSpeedMultiplier(general.maxRotationSpeedMultiplier());
        movement->SetDefaultPositionMovement(1.0f);
    }
    FindInput();
    if (WorldUnitBasePlayerInput* input = _input.Get())
        input->IsMovementPositioning(false);
    // The collisions are those of the ship's body, not of this object. The handler captures this,
    // so the connection must not outlast the boost.
    if (Rigidbody* body = movement != nullptr ? movement->rigidbody() : nullptr)
        _collisionConnection =
            body->collisionEnterEvent().Subscribe([this](const Collision& collision) { CollisionHandler(collision); });
    if (AudioController* audio = world().service<AudioController>())
        audio->Play3DSFX(eAudioSfxName::SpecialBoostSfx, unit.transform(), 1.0f);
    // Set last; from here on OnDestroy has something to undo.
    _isSetUp = true;
}

void WorldUnitAttackBoost::FindInput()
{
    // An input already held is kept. OnDestroy calls this again, so a lost or late input is still
    // looked up before the throttle is given back.
    if (_input)
        return;
    if (WorldUnit* unit = _unit.Get())
        _input = unit->gameObject().GetComponentInChildren<WorldUnitBasePlayerInput>();
}

void WorldUnitAttackBoost::CollisionHandler(const Collision& collision)
{
    WorldUnit* unit = _unit.Get();
    if (unit == nullptr || collision.otherRigidbody == nullptr || unit->base() == nullptr)
        return;
    // The unit on the other body's own object, not one of its ancestors.
    WorldUnit* other = collision.otherRigidbody->gameObject().GetComponent<WorldUnit>();
    if (other == nullptr || other->base() == nullptr || other->base()->target() == nullptr)
        return;
    // Read again at each contact: if 40 at set-up has since been raised to 50, this hit deals 50,
    // and 50 stays as the fallback once the trigger is gone.
    if (WorldUnitAttackTriggerBoost* trigger = _trigger.Get())
        _damageOpponent = trigger->attackStatCalculator().damageOpponentValue().calculatedValue();
    other->base()->target()->TryApplyDamage(unit->base()->target(), collision.contact.point, _damageOpponent, 0.0f,
                                            0.0f);
}

void WorldUnitAttackBoost::Update()
{
    // With 0.05 s left and frames of 0.02 s the rest goes 0.03, 0.01, -0.01, so the boost ends in
    // the third frame, the first at or below zero.
    _remainingTime -= world().time().deltaTime;
    if (_remainingTime <= 0.0f)
        Remove();
}

void WorldUnitAttackBoost::OnDestroy()
{
    // Without this, an instance destroyed before SetUp would take away an invincibility it never
    // gave.
    if (!_isSetUp)
        return;
    _isSetUp = false;
    WorldUnit* unit = _unit.Get();
    if (unit != nullptr && unit->base() != nullptr)
        if (WorldUnitBaseHealth* health = unit->base()->health())
            health->SetInvincibility(false);
    if (WorldUnitBaseMovement* movement = MovementOf(unit))
    {
        // The neutral factor 1 restores each value, so the multipliers applied at the start need
        // not be remembered.
        movement->ApplyMassMultiplier(1.0f);
        movement->ApplySpeedMultiplier(1.0f);
        movement->ApplyRotationSpeedMultiplier(1.0f);
        movement->SetDefaultPositionMovement(0.0f);
    }
    FindInput();
    if (WorldUnitBasePlayerInput* input = _input.Get())
        input->IsMovementPositioning(true);
    _collisionConnection.Disconnect();
}

} // namespace sf
