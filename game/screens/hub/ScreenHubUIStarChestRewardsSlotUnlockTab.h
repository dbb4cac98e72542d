#pragma once
// The "Unlock" tab on a locked chest, shown while no other chest is unlocking; its pointer nudges sideways
// while it is shown.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cutscenes/UIPointerHint.h"

namespace sf
{

class RectTransform;
class UIText;

class ScreenHubUIStarChestRewardsSlotUnlockTab final : public Component
{
public:
    static constexpr float kPointerDelay = 0.2f;
    static constexpr float kPointerDistance = -50.0f;
    static constexpr float kPointerDuration = 0.5f;
    static void RegisterType(TypeBuilder<ScreenHubUIStarChestRewardsSlotUnlockTab>& type);

    const UIPointerHint& pointerTween() const { return _pointerTween; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<UIText> _uiText;
    Ref<RectTransform> _pointerTrans;
    UIPointerHint _pointerTween;
};

} // namespace sf
