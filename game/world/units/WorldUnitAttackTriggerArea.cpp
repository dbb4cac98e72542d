/*
 * Turns one firing into a single overlap query and damages the units found. Awake fetches the
 * collider that gives the query its shape and place; OnTrigger does the rest at once, keeping no
 * state between firings.
 */
#include "game/world/units/WorldUnitAttackTriggerArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseTarget.h"

#include <algorithm>
#include <vector>

namespace sf
{

void WorldUnitAttackTriggerArea::RegisterType(TypeBuilder<WorldUnitAttackTriggerArea>& type)
{
    RegisterCalculator(type);
}

void WorldUnitAttackTriggerArea::Awake()
{
    _collider = gameObject().GetComponent<Collider>();
}

void WorldUnitAttackTriggerArea::OnTrigger()
{
    Collider* collider = _collider.Get();
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (collider == nullptr || physics == nullptr)
        return;
    const auto targetLayer = physics->layers().IndexOf("Target");
    if (!targetLayer)
        return;
    const LayerMask mask = PhysicsLayers::MaskOf(*targetLayer);
    // The collider's own world-space shape: its centre offset rotated and scaled with its object.
    const Collider::Shape shape = collider->worldShape();
    // Brings the physics scene up to date with moved objects, so the query finds units where they
    // now stand.
    physics->SyncTransforms();
    // Any shape other than a box is queried as a sphere of its radius.
    const std::vector<Collider*> found =
        shape.kind == Collider::Shape::eKind::Box
            ? physics->OverlapBox(collider->worldCenter(), shape.halfExtents, collider->worldRotation(), mask)
            : physics->OverlapSphere(collider->worldCenter(), shape.radius, mask);
    const float damage = _attackStatCalculator.damageOpponentValue().calculatedValue();
    // A ship with three colliders in the area takes 20 damage once, not 60. Only units that
    // accepted the damage are listed, so a refused one is tried again at its next collider.
    std::vector<const WorldUnit*> damaged;
    for (Collider* other : found)
    {
        // Searched upwards because the collider may sit on a child of the unit's object.
        WorldUnit* unit = other->gameObject().GetComponentInParent<WorldUnit>();
        if (unit == nullptr || std::find(damaged.begin(), damaged.end(), unit) != damaged.end() ||
            unit->base() == nullptr)
            continue;
        WorldUnitBaseTarget* target = unit->base()->target();
        if (target != nullptr && target->TryApplyDamage(ownTarget(), unit->position(), damage, 0.0f, 0.0f))
            damaged.push_back(unit);
    }
}

} // namespace sf
