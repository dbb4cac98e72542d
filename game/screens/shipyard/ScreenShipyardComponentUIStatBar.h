#pragma once
// One stat of the component screen: its title and icon, and a bar whose width is the stat at the next level
// (against the whole range) and whose fill is this level's share of it. The first set is immediate; later
// sets fill the bar to the end first, so an upgrade reads as the bar growing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace sf
{

class FillBarUI;
class UIImage;
class UIText;

class ScreenShipyardComponentUIStatBar final : public Component
{
public:
    static constexpr float kMaxFillSeconds = 0.35f;

    static void RegisterType(TypeBuilder<ScreenShipyardComponentUIStatBar>& type);

    void SetTitle(const std::string& text);
    void SetIcon(const std::string& spriteKey);
    // `current` and `target` are fractions of the stat's display range; they are clamped to [0, 1].
    // `difference` is the "+ {0}" shown while an upgrade is ready.
    void UpdateFillBar(float current, float target, bool ready, const std::string& difference);

    bool hasBeenSet() const { return _hasBeenSet; }
    float shownTarget() const { return _target; }
    float shownCurrent() const { return _current; }
    UIText* targetValueDifferenceText() const;

protected:
    void Awake() override;

private:
    void Set();

    Ref<UIText> _titleText;
    Ref<UIImage> _icon;
    Ref<FillBarUI> _fillBar;
    std::string _fillBarShineMaterial;
    Ref<UIText> _targetValueDifferenceText;
    float _defaultFillBarWidth = 0.0f;

    // A target of 0 is a real value here, so "never set" is its own flag rather than a maximum of 0.
    bool _hasBeenSet = false;
    float _current = 0.0f;
    float _target = 0.0f;
    bool _ready = false;
    std::string _difference;
};

} // namespace sf
