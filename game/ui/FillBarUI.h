#pragma once
// A bar: a filled image showing value / maximum, with a sprite of its own when full. A maximum of zero
// or less shows a full bar (screens pass 0 for "nothing left to earn"). The kinds below also show the
// number, or "value / maximum", beside the bar.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIImage.h"

#include <functional>
#include <string>

namespace sf
{

class NumberTextUI;
class UIImage;
class UIText;

class FillBarUI : public Component
{
public:
    static void RegisterType(TypeBuilder<FillBarUI>& type);

    void SetFill(float value) { SetFill(value, _maxValue); }
    virtual void SetFill(float value, float maxValue);
    void TweenFill(float value, float speed, std::function<void()> completeCallback = {})
    {
        TweenFill(value, _maxValue, speed, std::move(completeCallback));
    }
    virtual void TweenFill(float value, float maxValue, float speed, std::function<void()> completeCallback = {});
    // Fills to the end over `speed` seconds, waits half a second, then calls back.
    void TweenMaxFill(float speed, std::function<void()> completeCallback = {});
    void SetOverrideFillMaterial(const std::string& material);
    void SetForceFullSprite(bool value);

    float maxValue() const { return _maxValue; }
    float fillFraction() const;
    UIImage* fillImage() const { return _fillImage.Get(); }

    // value / maxValue, where a maximum of zero or less is a full bar.
    static float Fraction(float value, float maxValue);

protected:
    void Awake() override;
    void OnDestroy() override;
    void RefreshSprite();

private:
    Ref<UIImage> _fillImage;
    std::string _fullSprite;
    std::string _levelFillDefaultSprite;
    std::string _levelFillDefaultMaterial;
    bool _forceFullSprite = false;
    float _maxValue = 1.0f;
    TweenPtr _tween;
    TweenPtr _maxFillSequence;
};

class FillBarWithNumberUI final : public FillBarUI
{
public:
    static void RegisterType(TypeBuilder<FillBarWithNumberUI>& type);
    void SetFill(float value, float maxValue) override;
    void TweenFill(float value, float maxValue, float speed, std::function<void()> completeCallback = {}) override;
    using FillBarUI::SetFill;
    using FillBarUI::TweenFill;

protected:
    void Awake() override;

private:
    NumberTextUI* _numberText = nullptr;
};

class FillBarWithTextUI final : public FillBarUI
{
public:
    static void RegisterType(TypeBuilder<FillBarWithTextUI>& type);
    void SetFill(float value, float maxValue) override;
    void TweenFill(float value, float maxValue, float speed, std::function<void()> completeCallback = {}) override;
    using FillBarUI::SetFill;
    using FillBarUI::TweenFill;
    // A text in place of the numbers; an empty one ends the override.
    void SetOverrideText(const std::string& value);

protected:
    void Awake() override;

private:
    void WriteText(float value, float maxValue);

    UIText* _text = nullptr;
    bool _isOverridingText = false;
    std::string _overrideText;
};

} // namespace sf
