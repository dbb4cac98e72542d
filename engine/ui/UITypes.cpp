/*
 * Turns text into UI values: colour names and hex strings become a Color, anchor names become an
 * eTextAnchor, and an anchor becomes a fraction of a rectangle. Both parsers match names
 * case-sensitively and leave their output untouched when they return false.
 */
#include "engine/ui/UITypes.h"

#include <array>
#include <cctype>
#include <utility>

namespace sf
{
namespace
{
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // The cast matters because tolower on a negative char is undefined behaviour.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

bool ParseColor(std::string_view text, Color& out)
{
    static constexpr std::array<std::pair<std::string_view, Color>, 8> kNamed{{
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},
        {"clear", {0, 0, 0, 0}},
    }};
    for (const auto& [name, colour] : kNamed)
        if (name == text)
            return out = colour, true;
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        return false;
    float channels[4] = {0, 0, 0, 1};
    // Each step reads two digits after the '#': "#FF8000" gives 255, 128 and 0, stored as 1, about
    // 0.502 and 0, while alpha keeps its default of 1. Nine characters add a fourth step for
    // alpha.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    {
        const int hi = HexDigit(text[i + 1]);
        const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0)
            return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool EnumFromText(std::string_view text, eTextAnchor& out)
{
    static constexpr std::array<std::pair<std::string_view, eTextAnchor>, 9> kNames{{
        {"UpperLeft", eTextAnchor::UpperLeft},
        {"UpperCenter", eTextAnchor::UpperCenter},
        {"UpperRight", eTextAnchor::UpperRight},
        {"MiddleLeft", eTextAnchor::MiddleLeft},
        {"MiddleCenter", eTextAnchor::MiddleCenter},
        {"MiddleRight", eTextAnchor::MiddleRight},
        {"LowerLeft", eTextAnchor::LowerLeft},
        {"LowerCenter", eTextAnchor::LowerCenter},
        {"LowerRight", eTextAnchor::LowerRight},
    }};
    for (const auto& [name, value] : kNames)
        if (name == text)
            return out = value, true;
    return false;
}

glm::vec2 AnchorFraction(eTextAnchor anchor)
{
    // Needs the anchors numbered from 0, row by row from the upper left. MiddleRight is 5, so x =
    // 2 * 0.5 = 1 and y = 1 - 1 * 0.5 = 0.5; y is 1 at the top.
    const int i = static_cast<int>(anchor);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

} // namespace sf
