/*
 * Turns the two raw stick axes into a heading and a thrust for the movement part found among the
 * ancestors. Two counters, set to 1 on enabling and to 0 on disabling, gate heading and thrust
 * separately, so other code can take over either one. Each Update compares the direction with the
 * previous one, so the orders for a release go out once and an idle stick sends nothing.
 */
#include "game/world/units/WorldUnitBasePlayerInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/units/WorldUnitBaseMovement.h"
#include "game/world/units/WorldUnitInputSource.h"

namespace sf
{

void WorldUnitBasePlayerInput::RegisterType(TypeBuilder<WorldUnitBasePlayerInput>& type)
{
    type.Method("IsMovementRotating", &WorldUnitBasePlayerInput::IsMovementRotating)
        .Method("IsMovementPositioning", &WorldUnitBasePlayerInput::IsMovementPositioning);
}

void WorldUnitBasePlayerInput::Awake()
{
    _movement = gameObject().GetComponentInParent<WorldUnitBaseMovement>();
}

void WorldUnitBasePlayerInput::OnEnable()
{
    _isMovementRotating = 1;
    _isMovementPositioning = 1;
}

void WorldUnitBasePlayerInput::OnDisable()
{
    _isMovementRotating = 0;
    _isMovementPositioning = 0;
    // Clearing the last direction as well keeps the first Update after enabling again from seeing
    // a release that belongs to the time before.
    _moveDirection = _moveDirectionLast = glm::vec3(0.0f);
    // The thrust stops; the ship coasts on under its body's drag.
    if (WorldUnitBaseMovement* movement = _movement.Get())
        movement->PauseDefaultPositionMovement();
}

void WorldUnitBasePlayerInput::Update()
{
    WorldUnitBaseMovement* movement = _movement.Get();
    WorldUnitInputSource* input = WorldUnitInputSource::Of(world());
    if (movement == nullptr || input == nullptr)
        return;
    // Normalised raw axes: a slight deflection gives full thrust.
    _moveDirection =
        math::SafeNormalize(glm::vec3(input->GetAxisRaw(kHorizontalAxis), 0.0f, input->GetAxisRaw(kVerticalAxis)));
    if (_moveDirection != glm::vec3(0.0f))
    {
        // A deflection of (0.3, 0, 0.4) has length 0.5 but arrives here as (0.6, 0, 0.8), so the
        // thrust passed below is 1.
        if (_isMovementRotating > 0)
            movement->SetTargetRotation(math::LookRotation(_moveDirection, math::kUp, movement->targetRotation()));
        if (_isMovementPositioning > 0)
            movement->SetDefaultPositionMovement(glm::length(_moveDirection));
    }
    else if (_moveDirectionLast != glm::vec3(0.0f))
    {
        // The target becomes the direction this object faces now, so a turn still under way is
        // given up.
        if (_isMovementRotating > 0)
            movement->SetTargetRotation(
                math::LookRotation(transform().forward(), math::kUp, movement->targetRotation()));
        if (_isMovementPositioning > 0)
            movement->SetDefaultPositionMovement(0.0f);
    }
    _moveDirectionLast = _moveDirection;
}

} // namespace sf
