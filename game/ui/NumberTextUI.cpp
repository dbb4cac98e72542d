/*
 * Formats a whole number into the text component found in Awake. Tween animates by calling Set
 * with each rounded step, so _value always matches the last number set, even halfway through a
 * count.
 */
#include "game/ui/NumberTextUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIText.h"

#include <fmt/format.h>

#include <cmath>

namespace sf
{

void NumberTextUI::RegisterType(TypeBuilder<NumberTextUI>& type)
{
    type.Field("textWrapper", &NumberTextUI::_textWrapper, "the format, with {0} for the number");
}

void NumberTextUI::Awake()
{
    _text = gameObject().GetComponent<UIText>();
}

void NumberTextUI::OnDestroy()
{
    if (_tween)
        _tween->Kill(false);
}

void NumberTextUI::SetTextWrapper(std::string wrapper)
{
    _textWrapper = std::move(wrapper);
    Set(_value);
}

std::string NumberTextUI::text() const
{
    return _text ? _text->text() : std::string();
}

void NumberTextUI::Set(int amount)
{
    // Stored before the text check, so value() and the start of a later Tween are right even
    // without a text.
    _value = amount;
    if (_text == nullptr)
        return;
    // "x{0}" with 5 gives "x5"; a wrapper such as "{0:N0}" throws and shows a plain 5.
    try
    {
        _text->SetText(fmt::format(fmt::runtime(_textWrapper), amount));
    }
    catch (const fmt::format_error&)
    {
        // A wrapper written for another format still shows the number.
        _text->SetText(std::to_string(amount));
    }
}

void NumberTextUI::Tween(int amount, float duration)
{
    // Two running counts would both write the text. The new one starts from the number reached so
    // far.
    if (_tween)
        _tween->Kill(false);
    const int from = _value;
    _tween = TweenValue(world(), static_cast<float>(from), static_cast<float>(amount), duration,
                        [this](float v) { Set(static_cast<int>(std::lround(v))); });
    _tween->SetTarget(this);
}

} // namespace sf
