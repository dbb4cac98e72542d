/*
 * Drives a fill image from a value and its maximum, at once or by tween, and swaps in a special
 * sprite when the bar is full. The two subclasses let the base handle the image and then update a
 * number or a "value / max" text. Awake must run before the sprite or material changes, since it
 * stores the defaults that are restored later. Running tweens are kept in members so that a new
 * one, or destruction, can stop them.
 */
#include "game/ui/FillBarUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITweens.h"
#include "game/ui/NumberTextUI.h"

#include <fmt/format.h>

#include <cmath>

namespace sf
{

void FillBarUI::RegisterType(TypeBuilder<FillBarUI>& type)
{
    type.Field("fillImage", &FillBarUI::_fillImage, "the filled image")
        .Field("fullSprite", &FillBarUI::_fullSprite, "the fill's sprite once the bar is full (optional)")
        .Field("maxValue", &FillBarUI::_maxValue, "the value of a full bar until SetFill says otherwise");
}

// A maximum of zero, below zero or NaN counts as a full bar, which also avoids the division; the
// negated test is what catches NaN. The result is not clamped: 30 of 120 gives 0.25, 150 of 100
// gives 1.5.
float FillBarUI::Fraction(float value, float maxValue)
{
    if (!(maxValue > 0.0f))
        return 1.0f;
    return value / maxValue;
}

void FillBarUI::Awake()
{
    if (UIImage* image = _fillImage.Get())
    {
        _levelFillDefaultSprite = image->sprite();
        _levelFillDefaultMaterial = image->material();
    }
}

// The tweens work on the image, and the fill's completion callback captures `this`, so neither may
// outlive the bar.
void FillBarUI::OnDestroy()
{
    if (_tween)
        _tween->Kill(false);
    if (_maxFillSequence)
        _maxFillSequence->Kill(false);
}

float FillBarUI::fillFraction() const
{
    const UIImage* image = _fillImage.Get();
    return image ? image->fillAmount() : 0.0f;
}

void FillBarUI::RefreshSprite()
{
    UIImage* image = _fillImage.Get();
    // Without a full sprite the image's sprite is left alone, even when the full look is forced.
    if (image == nullptr || _fullSprite.empty())
        return;
    // The tolerance absorbs float error: 0.99995 counts as full, 0.999 does not.
    const bool full = _forceFullSprite || std::abs(image->fillAmount() - 1.0f) < 1e-4f;
    image->SetSprite(full ? _fullSprite : _levelFillDefaultSprite);
}

void FillBarUI::SetFill(float value, float maxValue)
{
    _maxValue = maxValue;
    if (UIImage* image = _fillImage.Get())
        image->SetFillAmount(Fraction(value, maxValue));
    // Comes after the fill amount is set, because RefreshSprite reads it back from the image.
    RefreshSprite();
}

// Replaces a running fill. With no image the method returns early, having stored the maximum, and
// `completeCallback` is not called.
void FillBarUI::TweenFill(float value, float maxValue, float speed, std::function<void()> completeCallback)
{
    if (_tween)
        _tween->Kill(false);
    _maxValue = maxValue;
    UIImage* image = _fillImage.Get();
    if (image == nullptr)
        return;
    _tween = TweenFillAmount(*image, Fraction(value, maxValue), speed);
    // Speed-based means fill units per second: from 0.2 to 0.7 at speed 0.5 takes one second.
    // Unscaled time keeps the bar moving while the game's time is slowed or stopped.
    _tween->SetSpeedBased()
        .SetUpdate(eTimeStream::Unscaled)
        .OnComplete(
            [this, completeCallback]
            {
                // The sprite is settled before the caller's callback, which therefore sees the bar
                // in its final look.
                RefreshSprite();
                if (completeCallback)
                    completeCallback();
            });
}

// Fills to the end whatever the value, waits half a second, then calls back: a `speed` of 1 means
// a callback after 1.5 seconds. `_maxValue` stays as it was.
void FillBarUI::TweenMaxFill(float speed, std::function<void()> completeCallback)
{
    UIImage* image = _fillImage.Get();
    if (image == nullptr)
        return;
    if (_maxFillSequence)
        _maxFillSequence->Kill(false);
    // "speed" is the fill's duration here.
    auto sequence = CreateSequence(world());
    sequence->Append(TweenFillAmount(*image, 1.0f, speed))
        .AppendInterval(0.5f)
        .AppendCallback(
            [completeCallback]
            {
                if (completeCallback)
                    completeCallback();
            });
    sequence->SetTarget(this);
    _maxFillSequence = sequence;
}

// An empty name brings back the material stored in Awake.
void FillBarUI::SetOverrideFillMaterial(const std::string& material)
{
    if (UIImage* image = _fillImage.Get())
        image->SetMaterial(material.empty() ? _levelFillDefaultMaterial : material);
}

// Takes effect at once; switching it off lets the current fill amount decide again.
void FillBarUI::SetForceFullSprite(bool value)
{
    _forceFullSprite = value;
    RefreshSprite();
}

void FillBarWithNumberUI::RegisterType(TypeBuilder<FillBarWithNumberUI>& type)
{
    type.Inherits<FillBarUI>();
}

void FillBarWithNumberUI::Awake()
{
    // Without the base call the default sprite and material would stay empty.
    FillBarUI::Awake();
    _numberText = gameObject().GetComponentInChildren<NumberTextUI>(true);
}

void FillBarWithNumberUI::SetFill(float value, float maxValue)
{
    FillBarUI::SetFill(value, maxValue);
    // Rounds to the nearest whole number, halves away from zero: 2.5 shows as 3.
    if (_numberText != nullptr)
        _numberText->Set(static_cast<int>(std::lround(value)));
}

void FillBarWithNumberUI::TweenFill(float value, float maxValue, float speed, std::function<void()> completeCallback)
{
    // The callback goes to the bar alone. Its time depends on the distance while the number's does
    // not, so the two need not finish together.
    FillBarUI::TweenFill(value, maxValue, speed, std::move(completeCallback));
    // The bar's speed doubles as the number's duration.
    if (_numberText != nullptr)
        _numberText->Tween(static_cast<int>(std::lround(value)), speed);
}

void FillBarWithTextUI::RegisterType(TypeBuilder<FillBarWithTextUI>& type)
{
    type.Inherits<FillBarUI>();
}

void FillBarWithTextUI::Awake()
{
    FillBarUI::Awake();
    _text = gameObject().GetComponentInChildren<UIText>(true);
}

// Fractions are shown as they are: 12.5 of 50.5 reads "12.5 / 50.5". While an override is set the
// numbers are not written.
void FillBarWithTextUI::WriteText(float value, float maxValue)
{
    if (_text == nullptr || _isOverridingText)
        return;
    _text->SetText(fmt::format("{} / {}", value, maxValue));
}

void FillBarWithTextUI::SetFill(float value, float maxValue)
{
    FillBarUI::SetFill(value, maxValue);
    WriteText(value, maxValue);
}

void FillBarWithTextUI::TweenFill(float value, float maxValue, float speed, std::function<void()> completeCallback)
{
    FillBarUI::TweenFill(value, maxValue, speed, std::move(completeCallback));
    // The text shows the target value immediately while the bar is still moving.
    WriteText(value, maxValue);
}

// A non-empty text replaces the numbers at once and holds through later fills. An empty one ends
// the override, and the numbers return with the next SetFill or TweenFill.
void FillBarWithTextUI::SetOverrideText(const std::string& value)
{
    _isOverridingText = !value.empty();
    _overrideText = value;
    if (_text != nullptr && _isOverridingText)
        _text->SetText(value);
}

} // namespace sf
