#pragma once
// The AI's fire command for a weapon: while a target is known it presses for the hold duration, then
// releases for the cooldown, and again. Targets come from the targeting part's content bindings.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"

namespace sf
{

class WorldUnit;

class WorldUnitWeaponAIInput : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitWeaponAIInput>& type);

    // Stores the target, then may press at once.
    void SetTarget(WorldUnit* unit);
    // Drops the target, releases if pressed; the next target is pressed at once.
    void ClearTarget();

    bool isAutoAimPressed() const { return _isAutoAimPressed; }
    float autoAimCountdown() const { return _autoAimCountdown; }
    WorldUnit* targetUnit() const;

protected:
    void Update() override;

private:
    void TryFlip();
    void Release();

    PersistentEvent _aimPressedEvent;
    PersistentEvent _aimReleasedEvent;
    float _autoAimPressCooldownDuration = 1.0f;
    float _autoAimHoldDuration = 0.0f;
    Ref<WorldUnit> _targetUnit;
    bool _isAutoAimPressed = false;
    float _autoAimCountdown = 0.0f;
};

} // namespace sf
