#pragma once
// A colour that changes along 0..1 (a particle's life, a trail's age): keys of (time, colour), blended
// linearly between them and held beyond the first and last. No keys is white.
//
//   [{"time": 0, "color": [1, 0.8, 0.3, 1]}, {"time": 1, "color": [0.3, 0.3, 0.3, 0]}]

#include "engine/core/Json.h"

#include <glm/vec4.hpp>

#include <vector>

namespace sf
{

class LoadContext;

struct ColorGradient
{
    struct Key
    {
        float time = 0.0f;
        glm::vec4 color{1.0f};
    };

    std::vector<Key> keys; // in order of time

    glm::vec4 Evaluate(float t) const;
    // Fails the load for keys out of order, times outside 0..1 or bad colours.
    static ColorGradient Read(const Json& value, LoadContext& ctx);
};

} // namespace sf
