#pragma once
// The red flash over the screen when the player's ship is hit: each hit sets the overlay to its flash
// colour and fades it out again from the start.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITypes.h"

namespace sf
{

class UIImage;

class ScreenWorldUITakenDamageOverlay final : public Component
{
public:
    static constexpr float kFlashDuration = 0.35f;
    static constexpr float kFlashAlpha = 0.2f;
    static void RegisterType(TypeBuilder<ScreenWorldUITakenDamageOverlay>& type);

    void Flash();
    void CancelFlash();

    UIImage* image() const;
    Color defaultColor() const { return _defaultColor; }
    const TweenPtr& flashTween() const { return _flashTween; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<UIImage> _image;
    Color _defaultColor{0.0f};
    TweenPtr _flashTween;
};

} // namespace sf
