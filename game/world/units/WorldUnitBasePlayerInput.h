#pragma once
// The player's steering: the "MovementHorizontal" / "MovementVertical" stick sets the heading and full
// thrust; releasing it keeps the current heading and falls back to the minimum thrust. Lives in the
// hull's player control object, so it runs only while the player steers.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace sf
{

class WorldUnitBaseMovement;

class WorldUnitBasePlayerInput : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitBasePlayerInput>& type);

    static constexpr const char* kHorizontalAxis = "MovementHorizontal";
    static constexpr const char* kVerticalAxis = "MovementVertical";

    // Counters: calls must be paired. The boost takes the thrust away from the player this way.
    void IsMovementRotating(bool value) { _isMovementRotating += value ? 1 : -1; }
    void IsMovementPositioning(bool value) { _isMovementPositioning += value ? 1 : -1; }
    int isMovementRotating() const { return _isMovementRotating; }
    int isMovementPositioning() const { return _isMovementPositioning; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<WorldUnitBaseMovement> _movement;
    int _isMovementRotating = 0;
    int _isMovementPositioning = 0;
    glm::vec3 _moveDirection{0.0f};
    glm::vec3 _moveDirectionLast{0.0f};
};

} // namespace sf
