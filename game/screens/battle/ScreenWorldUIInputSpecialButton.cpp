/*
 * Switches the button between a charged and an uncharged look, animates the charged one and
 * mirrors the pressed state into the world's unit input. SetActive is the hub: it passes the value
 * to the base, shows one of the two objects and starts or stops the glow. SetFill changes the
 * image alone, so a caller that reports a new charge must also call SetActive when the button
 * becomes usable or stops being so. The virtual button follows the two state overrides and is also
 * released on disable.
 */
#include "game/screens/battle/ScreenWorldUIInputSpecialButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/world/units/WorldUnitInputSource.h"

namespace sf
{

namespace
{
constexpr float kPopScale = 1.2f;
constexpr float kGlowBackAlpha = 0.5f;

// Clears the handle as well, so it may be called on an empty handle or twice in a row.
void KillTween(TweenPtr& tween)
{
    if (tween)
        tween->Kill(false);
    tween = nullptr;
}
} // namespace

void ScreenWorldUIInputSpecialButton::RegisterType(TypeBuilder<ScreenWorldUIInputSpecialButton>& type)
{
    type.Inherits<ButtonGenericEmpty>()
        .Field("_defaultObj", &ScreenWorldUIInputSpecialButton::_defaultObj, "the charged, usable look")
        .Field("_inactiveObj", &ScreenWorldUIInputSpecialButton::_inactiveObj, "the uncharged look")
        .Field("_fill", &ScreenWorldUIInputSpecialButton::_fill, "filled image showing the charge")
        .Field("_glowBack", &ScreenWorldUIInputSpecialButton::_glowBack, "glow pulsing behind while charged")
        .Field("_glowFront", &ScreenWorldUIInputSpecialButton::_glowFront, "glow pulsing in front while charged")
        .Field("_buttonInput", &ScreenWorldUIInputSpecialButton::_buttonInput,
               "the virtual button held while the button is pressed");
}

GameObject* ScreenWorldUIInputSpecialButton::defaultObj() const
{
    return _defaultObj.Get();
}
GameObject* ScreenWorldUIInputSpecialButton::inactiveObj() const
{
    return _inactiveObj.Get();
}

float ScreenWorldUIInputSpecialButton::fill() const
{
    // An unset image reads as no charge.
    const UIImage* image = _fill.Get();
    return image ? image->fillAmount() : 0.0f;
}

void ScreenWorldUIInputSpecialButton::Awake()
{
    ButtonGenericEmpty::Awake();
    // Charged until the player's ship first reports its charge.
    SetActive(true);
}

void ScreenWorldUIInputSpecialButton::OnDisable()
{
    ButtonGenericEmpty::OnDisable();
    // A button hidden mid-press must not leave the ability held.
    SetButtonInputHeld(false);
}

void ScreenWorldUIInputSpecialButton::OnDestroy()
{
    ButtonGenericEmpty::OnDestroy();
    // The tweens work on the transform and the two images, so none may outlive the button. The pop
    // is included here because StopDefaultAnimation leaves it alone.
    KillTween(_popTween);
    KillTween(_glowBackTween);
    KillTween(_glowFrontTween);
}

void ScreenWorldUIInputSpecialButton::SetActive(bool value)
{
    ButtonGenericEmpty::SetActive(value);
    if (GameObject* charged = _defaultObj.Get())
        charged->SetActive(value);
    if (GameObject* uncharged = _inactiveObj.Get())
        uncharged->SetActive(!value);
    if (value)
        StartDefaultAnimation();
    else
        StopDefaultAnimation();
}

void ScreenWorldUIInputSpecialButton::SetFill(float amount)
{
    if (UIImage* image = _fill.Get())
        image->SetFillAmount(amount);
}

void ScreenWorldUIInputSpecialButton::SetStatePressed()
{
    ButtonGenericEmpty::SetStatePressed();
    SetButtonInputHeld(true);
}

void ScreenWorldUIInputSpecialButton::SetStateDefault()
{
    ButtonGenericEmpty::SetStateDefault();
    SetButtonInputHeld(false);
}

void ScreenWorldUIInputSpecialButton::SetButtonInputHeld(bool held)
{
    // The source is looked up on each call, and in a world without one the press is dropped.
    if (WorldUnitInputSource* input = WorldUnitInputSource::Of(world()))
        input->SetButton(_buttonInput, held);
}

void ScreenWorldUIInputSpecialButton::StartDefaultAnimation()
{
    // Repeated SetActive(true) calls must not start a second set of tweens: the new handles would
    // replace the old ones, whose endless glows could then no longer be killed. Without a tween
    // manager the flag stays false, so a later call tries again.
    if (_isPlayingDefaultAnimation || TweenManager::Find(world()) == nullptr)
        return;
    _isPlayingDefaultAnimation = true;
    if (GameObject* charged = _defaultObj.Get())
    {
        _popTween = TweenLocalScale(charged->transform(), glm::vec3(kPopScale), _kDefaultAnimationPopDuration);
        // Two yoyo loops of 0.15 s: up to 1.2, then back to the starting scale, 0.3 s in all.
        _popTween->SetEase(eEase::Linear).SetLoops(2, eLoopType::Yoyo);
    }
    if (UIImage* back = _glowBack.Get())
    {
        // A glow killed midway keeps the alpha it had, so each start sets it again. The back goes
        // from 1 to 0.5 while the front goes from 0 to 1, one brightening as the other dims, with
        // 1 s for a full cycle.
        back->SetColor(kColorWhite);
        _glowBackTween = TweenFade(*back, kGlowBackAlpha, _kDefaultAnimationPulseDuration);
        _glowBackTween->SetEase(eEase::Linear).SetLoops(Tween::kInfiniteLoops, eLoopType::Yoyo);
    }
    if (UIImage* front = _glowFront.Get())
    {
        front->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
        _glowFrontTween = TweenFade(*front, 1.0f, _kDefaultAnimationPulseDuration);
        _glowFrontTween->SetEase(eEase::Linear).SetLoops(Tween::kInfiniteLoops, eLoopType::Yoyo);
    }
}

// Stops the two endless glows only; the pop ends by itself after its second loop.
void ScreenWorldUIInputSpecialButton::StopDefaultAnimation()
{
    _isPlayingDefaultAnimation = false;
    KillTween(_glowBackTween);
    KillTween(_glowFrontTween);
}

} // namespace sf
