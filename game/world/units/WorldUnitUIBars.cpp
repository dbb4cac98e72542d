/*
 * Turns health and ammunition changes into fill fractions, text and visibility. The health bar
 * finds its ship's health in Awake and listens to it while enabled; each change goes through
 * SetFill, and a loss also starts a flash. Visibility runs through ShowHolder, which keeps the
 * wanted state apart from the world object's, because a bar drawn on a canvas replaces the one in
 * the world. The reload bar has no subscriptions of its own and is driven through its handlers.
 */
#include "game/world/units/WorldUnitUIBars.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MaterialPropertyOverrides.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIImage.h"
#include "game/units/UnitDefs.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitBaseHealth.h"

#include <cmath>

namespace sf
{

namespace
{
// A fill object's width follows its fill, from its left edge.
void ScaleFill(GameObject* fill, float amount)
{
    if (fill == nullptr)
        return;
    glm::vec3 scale = fill->transform().localScale();
    // An empty or negative fill keeps a sliver of width, as a scale of 0 would leave a matrix that
    // can't be inverted. There is no upper limit.
    scale.x = std::max(amount, 0.0001f);
    fill->transform().SetLocalScale(scale);
}
} // namespace

void WorldUnitUIHealthBar::RegisterType(TypeBuilder<WorldUnitUIHealthBar>& type)
{
    type.Field("holderObj", &WorldUnitUIHealthBar::_holderObj, "shown or hidden as a whole")
        .Field("fillImage", &WorldUnitUIHealthBar::_fillImage, "the fill; its renderer's colour is the default")
        .Field("fillOverlayImage", &WorldUnitUIHealthBar::_fillOverlayImage, "a second fill; may be empty")
        .Field("hideOnFull", &WorldUnitUIHealthBar::_hideOnFull, "hidden while health is full");
}

void WorldUnitUIHealthBar::Awake()
{
    // The search goes up to the ship and then down again, because the health part needn't lie
    // above or below the bar.
    if (WorldUnit* unit = gameObject().GetComponentInParent<WorldUnit>())
        _health = unit->gameObject().GetComponentInChildren<WorldUnitBaseHealth>(true);
    // Remembered before a flash can override it, as the colour to return to; without a renderer it
    // stays white.
    if (GameObject* fill = _fillImage.Get())
        if (auto* renderer = fill->GetComponentInChildren<MeshRenderer>(true))
            _defaultColor = renderer->color();
}

void WorldUnitUIHealthBar::OnEnable()
{
    if (WorldUnitBaseHealth* health = _health.Get())
        _hpConnection = health->hpChangedEvent().Subscribe(
            [this](float hp, float maxHp, float changedAmount)
            {
                SetFill(hp, maxHp);
                if (changedAmount < 0.0f)
                    Flash();
            });
}

void WorldUnitUIHealthBar::OnDisable()
{
    _hpConnection.Disconnect();
}

void WorldUnitUIHealthBar::SetFill(float hp, float maxHp)
{
    // A sunk ship shows no bar: its wreck may linger on the water where the bar would float.
    ShowHolder(hp > 0.0f && !(_hideOnFull && hp >= maxHp));
    // For example, 30 of 120 gives 0.25.
    _fill = maxHp > 0.0f ? hp / maxHp : 0.0f;
    ScaleFill(_fillImage.Get(), _fill);
    ScaleFill(_fillOverlayImage.Get(), _fill);
    if (UIImage* image = _fillImageUi.Get())
        image->SetFillAmount(_fill);
    // Rounded up so that a ship still afloat never reads 0: 0.4 health shows as "1".
    _hpText = std::to_string(static_cast<long long>(std::ceil(hp)));
}

void WorldUnitUIHealthBar::SetFillImageUi(UIImage* image)
{
    _fillImageUi = image;
    // The image gets the last fill at once, as the next would come only with a change of health.
    if (image != nullptr)
        image->SetFillAmount(_fill);
    // Drawn on the canvas now: the bar in the world would only double it.
    ShowHolder(_isHolderShown);
}

void WorldUnitUIHealthBar::SetHideOnFull(bool value)
{
    _hideOnFull = value;
    // Judged by the last fill, which starts at 1, so a bar that has had no health value yet counts
    // as full. The tolerance absorbs rounding: 0.99995 is full, 0.999 is not.
    ShowHolder(!value || std::abs(_fill - 1.0f) > 1e-4f);
}

void WorldUnitUIHealthBar::ShowHolder(bool shown)
{
    _isHolderShown = shown;
    // The flag above keeps the wanted state even when a canvas image hides the world bar, because
    // the overlay reads it to decide its own visibility.
    if (GameObject* holder = _holderObj.Get())
        holder->SetActive(shown && !_fillImageUi);
}

void WorldUnitUIHealthBar::SetFillColor(const glm::vec4& color)
{
    if (GameObject* fill = _fillImage.Get())
        if (auto* renderer = fill->GetComponentInChildren<MeshRenderer>(true))
            renderer->propertyOverrides().SetColor(MaterialPropertyOverrides::kColor, color);
}

void WorldUnitUIHealthBar::Flash()
{
    // One animation, restarted by later flashes.
    _flashTween.Stop();
    SetFillColor(glm::vec4(1.0f));
    const UnitDefsInfo* defs = UnitDefs::info();
    // The wait is twice this value: without definitions, 0.1 gives 0.2 seconds of white in game
    // time.
    const float duration = defs != nullptr ? defs->takenDamageFlashDuration() : 0.1f;
    // An inactive bar gets its colour back at once instead of relying on a task to restore it.
    if (isActiveAndEnabled())
        _flashTween = StartTask(FlashBack(duration * 2.0f), "WorldUnitUIHealthBar.Flash");
    else
        SetFillColor(_defaultColor);
}

Task<> WorldUnitUIHealthBar::FlashBack(float duration)
{
    co_await WaitSeconds(duration, eTimeStream::Game);
    SetFillColor(_defaultColor);
}

void WorldUnitUIUserReloadBar::RegisterType(TypeBuilder<WorldUnitUIUserReloadBar>& type)
{
    type.Field("fill", &WorldUnitUIUserReloadBar::_fill, "the fill")
        .Field("warningImage", &WorldUnitUIUserReloadBar::_warningImage, "shown while the warning plays");
}

void WorldUnitUIUserReloadBar::AmmoCountChangedHandler(float ammoCount, int ammoMax)
{
    // The count is fractional, so the bar can move between whole rounds: 2.5 of 10 gives 0.25. A
    // maximum of 0 or less gives an empty bar.
    _fillAmount = ammoMax > 0 ? ammoCount / static_cast<float>(ammoMax) : 0.0f;
    ScaleFill(_fill.Get(), _fillAmount);
}

void WorldUnitUIUserReloadBar::AmmoReloadingHandler()
{
    ++_warningCount;
}

} // namespace sf
