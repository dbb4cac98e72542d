/*
 * Turns a ring of collision attacks and passes the owner's level and target on to them. Awake
 * gathers the triggers and notes the starting rotation; SetUp reaches only the triggers gathered
 * there, so it has to run after Awake.
 */
#include "game/world/perks/WorldPerkFireWispUnitAttachment.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/units/WorldUnitAttackTriggerCollision.h"

namespace sf
{

void WorldPerkFireWispUnitAttachment::RegisterType(TypeBuilder<WorldPerkFireWispUnitAttachment>& type)
{
    type.Field("rotationSpeed", &WorldPerkFireWispUnitAttachment::_rotationSpeed,
               "degrees per second; the perk sets its own at set-up");
}

void WorldPerkFireWispUnitAttachment::Awake()
{
    std::vector<WorldUnitAttackTriggerCollision*> triggers;
    gameObject().GetComponentsInChildren(triggers, true);
    _attackTriggerCollisions.assign(triggers.begin(), triggers.end());
    _lastRotation = transform().localRotation();
}

void WorldPerkFireWispUnitAttachment::SetUp(int level, WorldUnitBaseTarget* ownTarget, float rotationSpeed)
{
    _rotationSpeed = rotationSpeed;
    for (const Ref<WorldUnitAttackTriggerCollision>& trigger : _attackTriggerCollisions)
        if (WorldUnitAttackTriggerCollision* live = trigger.Get())
        {
            live->SetUp(level);
            live->SetOwnTarget(ownTarget);
        }
}

void WorldPerkFireWispUnitAttachment::FixedUpdate()
{
    // Accumulated from the rotation it was made with, so rounding never tilts the ring off the vertical.
    const float degrees = _rotationSpeed * time().fixedDeltaTime;
    // The turn is multiplied on the left, so it goes about the parent's up axis and not the ring's
    // own. At 90 degrees per second and a 0.02 second step it adds 1.8 degrees. Normalizing stops
    // repeated products from drifting off unit length.
    _lastRotation = glm::normalize(glm::angleAxis(glm::radians(degrees), math::kUp) * _lastRotation);
    transform().SetLocalRotation(_lastRotation);
}

} // namespace sf
