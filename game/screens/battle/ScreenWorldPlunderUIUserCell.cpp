/*
 * Drives one row of the score panel: it holds a user's id, score and afloat state, and mirrors the
 * last two in its labels. SetUp must come first, because the panel finds a row by the id stored
 * there. PlaceAt and MoveTo share a single tween, so at most one slide moves the row at a time.
 */
#include "game/screens/battle/ScreenWorldPlunderUIUserCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UITweens.h"
#include "game/content/AppDefs.h"

namespace sf
{

namespace
{
constexpr Color kSunkNameColor{0.55f, 0.55f, 0.55f, 1.0f};
} // namespace

void ScreenWorldPlunderUIUserCell::RegisterType(TypeBuilder<ScreenWorldPlunderUIUserCell>& type)
{
    type.Field("_username", &ScreenWorldPlunderUIUserCell::_username, "the user's name")
        .Field("_count", &ScreenWorldPlunderUIUserCell::_count, "the user's score");
}

// Looked up, not kept from Awake: the authored cell starts hidden and may never wake.
RectTransform* ScreenWorldPlunderUIUserCell::rectTransform() const
{
    return gameObject().GetComponent<RectTransform>();
}

void ScreenWorldPlunderUIUserCell::OnDestroy()
{
    // A slide may still be running when the row goes; it must not keep moving a destroyed rect.
    if (_tween)
        _tween->Kill(false);
}

UIText* ScreenWorldPlunderUIUserCell::username() const
{
    return _username.Get();
}
UIText* ScreenWorldPlunderUIUserCell::count() const
{
    return _count.Get();
}

float ScreenWorldPlunderUIUserCell::height() const
{
    const RectTransform* rect = rectTransform();
    return rect ? rect->size().y : 0.0f;
}

void ScreenWorldPlunderUIUserCell::SetUp(std::string userId, const std::string& username)
{
    _userId = std::move(userId);
    if (UIText* name = _username.Get())
        name->SetText(username);
    // Replaces the authored sample number, so a new row starts at 0.
    SetCount(0);
}

void ScreenWorldPlunderUIUserCell::SetCount(int count)
{
    // The number is kept beside the label because the panel ranks by it, even when no label is
    // bound.
    _countValue = count;
    if (UIText* text = _count.Get())
        text->SetText(AppDefs::GetCultureTypeForNumber(count, eCultureNumberType::Number, false));
}

void ScreenWorldPlunderUIUserCell::SetAlive(bool isAlive)
{
    _isAlive = isAlive;
    if (UIText* name = _username.Get())
        name->SetColor(isAlive ? kColorWhite : kSunkNameColor);
}

void ScreenWorldPlunderUIUserCell::PlaceAt(float y)
{
    // The old slide has to stop first, or it would pull the row away from the place set below.
    if (_tween)
        _tween->Kill(false);
    _tween = nullptr;
    if (RectTransform* rect = rectTransform())
        rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

void ScreenWorldPlunderUIUserCell::MoveTo(float y)
{
    RectTransform* rect = rectTransform();
    if (rect == nullptr)
        return;
    // With no tween manager nothing would advance a slide, so the row jumps to its place instead.
    if (TweenManager::Find(world()) == nullptr)
    {
        PlaceAt(y);
        return;
    }
    if (_tween)
        _tween->Kill(false);
    // Speed based, so the third argument is units per second, not a duration: at 300, a move of 60
    // units takes 0.2 seconds and one of 120 takes 0.4.
    _tween = TweenAnchorPos(*rect, {rect->anchoredPosition().x, y}, _kTweenSpeed);
    _tween->SetSpeedBased().SetEase(eEase::Linear);
}

} // namespace sf
