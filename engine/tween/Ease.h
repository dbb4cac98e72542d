#pragma once
// Easing curves for tweens: each maps a 0..1 progress to an eased 0..1 value (back and elastic overshoot).

#include <string_view>

namespace sf
{

enum class eEase
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce
};

// Tweens that do not choose an ease use this one.
inline constexpr eEase kDefaultEase = eEase::OutQuad;

float Evaluate(eEase ease, float t);
bool EnumFromText(std::string_view text, eEase& out);

} // namespace sf
