#pragma once
// The invite-friends button: hidden from players below reputation 3, and otherwise nudged by a pointer
// that bobs up and down while it is shown. The check runs every time the button is shown.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cutscenes/UIPointerHint.h"

namespace sf
{

class RectTransform;

class ScreenHubUIInviteButton final : public Component
{
public:
    static constexpr int kRequiredReputationLevel = 3;
    static constexpr float kPointerDistance = -20.0f;
    static constexpr float kPointerDuration = 1.0f;
    static void RegisterType(TypeBuilder<ScreenHubUIInviteButton>& type);

    const UIPointerHint& pointerTween() const { return _pointerTween; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<RectTransform> _pointerTrans;
    UIPointerHint _pointerTween;
};

} // namespace sf
