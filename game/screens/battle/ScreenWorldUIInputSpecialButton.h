#pragma once
// The captain's special-attack button on the HUD: its fill shows the captain's charge, it glows and pulses
// while charged, and while pressed it holds the virtual button the captain's input reads.

#include "engine/tween/Tween.h"
#include "game/ui/ButtonGenericEmpty.h"
#include "game/world/units/WorldUnitInputSource.h"

#include <string>

namespace sf
{

class GameObject;
class UIImage;

class ScreenWorldUIInputSpecialButton final : public ButtonGenericEmpty
{
public:
    static constexpr float _kDefaultAnimationPopDuration = 0.15f;
    static constexpr float _kDefaultAnimationPulseDuration = 0.5f;
    static void RegisterType(TypeBuilder<ScreenWorldUIInputSpecialButton>& type);

    // Active is the charged, usable look; inactive the uncharged one.
    void SetActive(bool value) override;
    void SetFill(float amount);
    void SetStatePressed() override;
    void SetStateDefault() override;

    float fill() const;
    bool isPlayingDefaultAnimation() const { return _isPlayingDefaultAnimation; }
    const std::string& buttonInput() const { return _buttonInput; }
    GameObject* defaultObj() const;
    GameObject* inactiveObj() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartDefaultAnimation();
    void StopDefaultAnimation();
    void SetButtonInputHeld(bool held);

    Ref<GameObject> _defaultObj;
    Ref<GameObject> _inactiveObj;
    Ref<UIImage> _fill;
    Ref<UIImage> _glowBack;
    Ref<UIImage> _glowFront;
    std::string _buttonInput = WorldUnitInputSource::kHudSpecialButton;
    bool _isPlayingDefaultAnimation = false;
    TweenPtr _popTween;
    TweenPtr _glowBackTween;
    TweenPtr _glowFrontTween;
};

} // namespace sf
