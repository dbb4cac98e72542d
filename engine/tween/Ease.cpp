/*
 * Bends a progress value between 0 and 1 along a named curve, and turns curve names from text into
 * enum values. Evaluate pins both ends, so the formulas only shape what lies between, where the
 * back and elastic curves may leave the 0 to 1 range. A new curve needs both a case in Evaluate
 * and an entry in the name table.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace sf
{
namespace
{
// Sets how far the back curves swing out: InBack dips to about -0.1 near t = 0.42.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of equal steepness that meet at height 1. Each later one shifts t to its own
// centre and adds its lowest height: t = 0.5 falls in the second and gives 0.765625.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float Evaluate(eEase ease, float t)
{
    constexpr float pi = std::numbers::pi_v<float>;
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease)
    {
    case eEase::Linear:
        return t;
    case eEase::InQuad:
        return t * t;
    case eEase::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case eEase::InOutQuad:
        // Two mirrored halves meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case eEase::InCubic:
        return t * t * t;
    case eEase::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case eEase::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case eEase::InSine:
        return 1.0f - std::cos(t * pi / 2.0f);
    case eEase::OutSine:
        return std::sin(t * pi / 2.0f);
    case eEase::InOutSine:
        return -(std::cos(pi * t) - 1.0f) / 2.0f;
    case eEase::InBack:
        return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
    case eEase::OutBack:
    {
        // InBack mirrored, 1 - InBack(1 - t), so it peaks near 1.1 before settling.
        const float u = t - 1.0f;
        return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case eEase::InOutBack:
    {
        // Each half is drawn at half height, which would halve the swing; the larger factor keeps
        // it near 0.1.
        constexpr float c = kBackOvershoot * 1.525f;
        return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                        : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
    }
    case eEase::OutElastic:
        // A sine of period 0.3 under a fading power of two. The 0.75 shift makes the sine -1 at t
        // = 0, so the curve starts from 0.
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * pi / 3.0f)) + 1.0f;
    case eEase::OutBounce:
        return OutBounce(t);
    }
    // Reached only by a value without a case, which is treated as linear.
    return t;
}

bool EnumFromText(std::string_view text, eEase& out)
{
    static constexpr std::array<std::pair<std::string_view, eEase>, 15> kNames{{
        {"Linear", eEase::Linear},
        {"InQuad", eEase::InQuad},
        {"OutQuad", eEase::OutQuad},
        {"InOutQuad", eEase::InOutQuad},
        {"InCubic", eEase::InCubic},
        {"OutCubic", eEase::OutCubic},
        {"InOutCubic", eEase::InOutCubic},
        {"InSine", eEase::InSine},
        {"OutSine", eEase::OutSine},
        {"InOutSine", eEase::InOutSine},
        {"InBack", eEase::InBack},
        {"OutBack", eEase::OutBack},
        {"InOutBack", eEase::InOutBack},
        {"OutElastic", eEase::OutElastic},
        {"OutBounce", eEase::OutBounce},
    }};
    // Exact, case-sensitive match; `out` is untouched when nothing fits.
    for (const auto& [name, value] : kNames)
        if (name == text)
            return out = value, true;
    return false;
}

} // namespace sf
