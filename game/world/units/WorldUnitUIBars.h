#pragma once
// The bars over a ship: its health bar (every ship) and reload bar (the player's). Their logic lives
// here: the values, fill fractions and visibility. Until the UI toolkit draws them, the fills are boxes
// in the world whose width follows the fill, and the texts are readable strings.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <string>

namespace sf
{

class GameObject;
class UIImage;
class WorldUnitBaseHealth;

class WorldUnitUIHealthBar : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitUIHealthBar>& type);

    // A maximum of 0 or less gives an empty bar, never NaN.
    void SetFill(float hp, float maxHp);
    void SetHideOnFull(bool value);
    void Flash();
    // The bar drawn by the UI toolkit, when the battle has a canvas for ship bars; the bar in the world
    // then stays hidden.
    void SetFillImageUi(UIImage* image);

    float fill() const { return _fill; }
    const std::string& hpText() const { return _hpText; }
    bool isHolderShown() const { return _isHolderShown; }
    bool isFlashing() const { return !_flashTween.IsDone(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowHolder(bool shown);
    void SetFillColor(const glm::vec4& color);
    Task<> FlashBack(float duration);

    Ref<GameObject> _holderObj;
    Ref<GameObject> _fillImage;
    Ref<GameObject> _fillOverlayImage;
    Ref<WorldUnitBaseHealth> _health;
    Ref<UIImage> _fillImageUi;
    glm::vec4 _defaultColor{1.0f};
    bool _hideOnFull = false;
    float _fill = 1.0f;
    std::string _hpText;
    bool _isHolderShown = true;
    TaskHandle _flashTween;
    ScopedConnection _hpConnection;
};

class WorldUnitUIUserReloadBar : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitUIUserReloadBar>& type);

    void AmmoCountChangedHandler(float ammoCount, int ammoMax);
    // Out of ammunition while firing: the warning plays (restarted when it already does).
    void AmmoReloadingHandler();

    float fill() const { return _fillAmount; }
    int warningCount() const { return _warningCount; }

private:
    Ref<GameObject> _fill;
    Ref<GameObject> _warningImage;
    float _fillAmount = 1.0f;
    int _warningCount = 0;
};

} // namespace sf
