#pragma once
// The ring of fire wisps a perk attaches to a ship: every collision attack under it acts for the ship, and
// the ring turns about the vertical axis each physics step so the wisps orbit the hull.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace sf
{

class WorldUnitAttackTriggerCollision;
class WorldUnitBaseTarget;

class WorldPerkFireWispUnitAttachment : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldPerkFireWispUnitAttachment>& type);

    // Levels every wisp, tells them whose they are, and sets the turn rate in degrees per second.
    void SetUp(int level, WorldUnitBaseTarget* ownTarget, float rotationSpeed);

    const std::vector<Ref<WorldUnitAttackTriggerCollision>>& attackTriggerCollisions() const
    {
        return _attackTriggerCollisions;
    }
    float rotationSpeed() const { return _rotationSpeed; }
    const glm::quat& lastRotation() const { return _lastRotation; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    std::vector<Ref<WorldUnitAttackTriggerCollision>> _attackTriggerCollisions;
    float _rotationSpeed = 0.0f;
    glm::quat _lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace sf
