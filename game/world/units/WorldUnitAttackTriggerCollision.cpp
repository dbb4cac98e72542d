/*
 * Turns physics contacts into damage and a push. Awake finds the unit above and the collider on
 * this object, OnEnable subscribes to the collider's two enter events, and OnDisable drops both.
 * Either event ends in Hit, as does a call to CollisionEnterHandler from elsewhere; Hit deals the
 * damage first and pushes only when the target took it.
 */
#include "game/world/units/WorldUnitAttackTriggerCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseMovement.h"
#include "game/world/units/WorldUnitBaseTarget.h"

namespace sf
{

void WorldUnitAttackTriggerCollision::RegisterType(TypeBuilder<WorldUnitAttackTriggerCollision>& type)
{
    RegisterCalculator(type);
    type.Field("collisionSeperationForce", &WorldUnitAttackTriggerCollision::_collisionSeperationForce,
               "push on both ships after a damaging contact");
}

void WorldUnitAttackTriggerCollision::Awake()
{
    _unit = gameObject().GetComponentInParent<WorldUnit>();
    _collider = gameObject().GetComponent<Collider>();
}

void WorldUnitAttackTriggerCollision::OnEnable()
{
    Collider* collider = _collider.Get();
    // With no collider here nothing is subscribed, yet CollisionEnterHandler still works for a
    // caller that passes contacts in.
    if (collider == nullptr)
        return;
    // A body's contact: the unit on the other body's own object.
    _collisionConnection = collider->collisionEnterEvent().Subscribe([this](const Collision& collision)
                                                                     { CollisionEnterHandler(collision); });
    // A collider entering the volume: the unit among its ancestors. Another volume (a ship's targeting
    // range, say) is not the ship itself, or a wisp would burn every ship whose range it crosses.
    _triggerConnection = collider->triggerEnterEvent().Subscribe(
        [this](Collider& other)
        {
            if (!other.isTrigger())
                Hit(other.gameObject().GetComponentInParent<WorldUnit>());
        });
}

void WorldUnitAttackTriggerCollision::CollisionEnterHandler(const Collision& collision)
{
    if (collision.otherRigidbody != nullptr)
        Hit(collision.otherRigidbody->gameObject().GetComponent<WorldUnit>());
}

void WorldUnitAttackTriggerCollision::OnDisable()
{
    _collisionConnection.Disconnect();
    _triggerConnection.Disconnect();
}

void WorldUnitAttackTriggerCollision::Hit(WorldUnit* other)
{
    if (other == nullptr || other->base() == nullptr || other->base()->target() == nullptr)
        return;
    const float damage = _attackStatCalculator.damageOpponentValue().calculatedValue();
    // A false result ends the hit, so a target that turns the damage down is not pushed and
    // neither is the own ship.
    if (!other->base()->target()->TryApplyDamage(ownTarget(), other->position(), damage, 0.0f, 0.0f))
        return;
    // Measured from this trigger's object, not from the centre of the own ship. The other ship is
    // pushed along it and the own ship against it: with a force of 200, one gets 200 and the other
    // -200 along the same line.
    const glm::vec3 d = math::SafeNormalize(other->position() - transform().position());
    const float force = static_cast<float>(_collisionSeperationForce);
    if (WorldUnitBaseMovement* movement = other->base()->movement())
        movement->ApplyForce(d * force);
    // Each push is guarded separately, so when one side has no movement part the other is still
    // pushed.
    if (WorldUnit* own = _unit.Get(); own && own->base() && own->base()->movement())
        own->base()->movement()->ApplyForce(-d * force);
}

} // namespace sf
