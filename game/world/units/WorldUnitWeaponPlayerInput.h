#pragma once
// The player's fire and aim stick for a weapon: the "AttackJoystick" button and the "AimHorizontal" /
// "AimVertical" axes, turned into content-bound events (pressed, auto or manual release, aim changes).

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/SceneFieldCodec.h"

#include <glm/glm.hpp>

namespace sf
{

class WorldUnitWeaponPlayerInput : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitWeaponPlayerInput>& type);

    static constexpr const char* kAttackButton = "AttackJoystick";
    static constexpr const char* kAimHorizontalAxis = "AimHorizontal";
    static constexpr const char* kAimVerticalAxis = "AimVertical";

protected:
    void Update() override;
    void OnDisable() override;

private:
    PersistentEvent _aimPressedEvent;
    PersistentEvent _autoAimReleasedEvent;
    PersistentEvent _manualAimReleasedEvent;
    PersistentEvent _canceledEvent;
    PersistentEvent _aimChangedEvent;
    glm::vec3 _aimDirection{0.0f};
    glm::vec3 _aimDirectionLast{0.0f};
};

} // namespace sf
