#pragma once
// Small shared types of the UI toolkit: rectangles, colours, alignments. Canvas space is in canvas units
// with +y up and the origin at the canvas's bottom-left corner; screen space is in pixels with +y down and
// the origin at the top-left corner (as pointers and draw lists use it).

#include <glm/glm.hpp>

#include <string_view>

namespace sf
{

struct UIRect
{
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const UIRect& o) const
    {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    UIRect Intersect(const UIRect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    friend bool operator==(const UIRect&, const UIRect&) = default;
};

using Color = glm::vec4;

inline constexpr Color kColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kColorBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kColorClear{0.0f, 0.0f, 0.0f, 0.0f};

// "#RRGGBB" or "#RRGGBBAA", or a few colour names; false when it is neither.
bool ParseColor(std::string_view text, Color& out);

enum class eTextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
bool EnumFromText(std::string_view text, eTextAnchor& out);

// 0 left/bottom, 0.5 centre, 1 right/top.
glm::vec2 AnchorFraction(eTextAnchor anchor);

} // namespace sf
