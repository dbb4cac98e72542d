/*
 * Forwards amounts to a number text found among the children in Awake, either at once or counting
 * up; without one, both calls do nothing.
 */
#include "game/ui/CurrencyUI.h"

#include "engine/core/GameObject.h"
#include "game/ui/NumberTextUI.h"

namespace sf
{

void CurrencyUI::Awake()
{
    _text = gameObject().GetComponentInChildren<NumberTextUI>(true);
}

void CurrencyUI::SetAmount(int amount)
{
    if (_text != nullptr)
        _text->Set(amount);
}

void CurrencyUI::TweenAmount(int amount)
{
    if (_text != nullptr)
        _text->Tween(amount, _kTweenSpeed);
}

} // namespace sf
