#pragma once
// Checked readers for the render components' authored fields, so a bad value fails the load with the
// file, object and field named instead of drawing something odd.

#include "engine/core/FieldCodec.h"

#include <fmt/format.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace sf::render_fields
{

// Colours are [r, g, b] or [r, g, b, a] with every channel from 0 to 1.
template <glm::length_t N> glm::vec<N, float, glm::defaultp> ReadColor(const Json& value, LoadContext& ctx)
{
    glm::vec<N, float, glm::defaultp> color{};
    FieldCodec<glm::vec<N, float, glm::defaultp>>::Read(color, value, ctx);
    for (glm::length_t i = 0; i < N; ++i)
        if (!(color[i] >= 0.0f && color[i] <= 1.0f))
            ctx.Fail(fmt::format("colour channels go from 0 to 1, found {}", color[i]));
    return color;
}

// A number strictly between `low` and `high`.
inline float ReadBetween(const Json& value, LoadContext& ctx, float low, float high)
{
    float number = 0.0f;
    FieldCodec<float>::Read(number, value, ctx);
    if (!(number > low && number < high))
    {
        if (high == std::numeric_limits<float>::infinity())
            ctx.Fail(fmt::format("must be more than {}, found {}", low, number));
        ctx.Fail(fmt::format("must be between {} and {}, found {}", low, high, number));
    }
    return number;
}

inline float ReadPositive(const Json& value, LoadContext& ctx)
{
    return ReadBetween(value, ctx, 0.0f, std::numeric_limits<float>::infinity());
}

inline float ReadAtLeast(const Json& value, LoadContext& ctx, float least)
{
    float number = 0.0f;
    FieldCodec<float>::Read(number, value, ctx);
    if (!(number >= least) || number == std::numeric_limits<float>::infinity())
        ctx.Fail(fmt::format("must be {} or more, found {}", least, number));
    return number;
}

// One of `names`, given by name; its index. Numbers are refused so content stays readable.
template <typename E> E ReadName(const Json& value, LoadContext& ctx, std::initializer_list<std::string_view> names)
{
    std::string text;
    FieldCodec<std::string>::Read(text, value, ctx);
    std::string list;
    int index = 0;
    for (std::string_view name : names)
    {
        if (name == text)
            return static_cast<E>(index);
        list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        ++index;
    }
    ctx.Fail(fmt::format("unknown value \"{}\"; the values are {}", text, list));
}

} // namespace sf::render_fields
