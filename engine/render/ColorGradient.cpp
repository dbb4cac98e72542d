/*
 * Reads a list of timed colours from JSON and blends between neighbouring keys. Evaluate relies on
 * the time order that Read enforces, so keys filled in by code must be sorted as well.
 */
#include "engine/render/ColorGradient.h"

#include "engine/core/LoadContext.h"
#include "engine/render/RenderFieldReaders.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

namespace sf
{

glm::vec4 ColorGradient::Evaluate(float t) const
{
    if (keys.empty())
        return glm::vec4(1.0f);
    if (t <= keys.front().time)
        return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i)
    {
        if (t <= keys[i].time)
        {
            // The first key at or after t ends the span. With keys at 0.2 and 0.6, t = 0.3 blends
            // a quarter of the way. Two keys at one time make a hard step.
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            return span > 0.0f ? glm::mix(a.color, b.color, (t - a.time) / span) : b.color;
        }
    }
    return keys.back().color;
}

ColorGradient ColorGradient::Read(const Json& value, LoadContext& ctx)
{
    if (!value.is_array())
        ctx.Fail("a gradient is a list of {\"time\": 0 to 1, \"color\": [r, g, b, a]}");
    ColorGradient gradient;
    for (const Json& node : value)
    {
        // Once both names are known to be present, a size of 2 rules out extra ones.
        if (!node.is_object() || !node.contains("time") || !node.contains("color") || node.size() != 2 ||
            !node["time"].is_number())
            ctx.Fail("a gradient key is {\"time\": 0 to 1, \"color\": [r, g, b, a]}");
        Key key{node["time"].get<float>(), render_fields::ReadColor<4>(node["color"], ctx)};
        if (!(key.time >= 0.0f && key.time <= 1.0f))
            ctx.Fail(fmt::format("gradient times go from 0 to 1, found {}", key.time));
        // Equal times pass; only a step backwards fails.
        if (!gradient.keys.empty() && key.time < gradient.keys.back().time)
            ctx.Fail("gradient keys are in order of time");
        gradient.keys.push_back(key);
    }
    return gradient;
}

} // namespace sf
