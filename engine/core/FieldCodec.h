/*
 * Picks a reader for a field at compile time from its C++ type. Each Read checks the JSON type
 * first, reports a mismatch through the LoadContext and then converts the value. The container
 * codecs call the codec of their element type, so nested types such as a map of vectors work
 * without code of their own, and they add a path step for each element so that a failure can be
 * placed. A type that matches no specialisation falls to the primary template and its from_json.
 */
#pragma once
// How a serialised field's JSON value becomes a C++ value. Supported: bool, integers, floats, strings,
// enums (by number, or by name where `bool EnumFromText(std::string_view, E&)` exists), glm vectors,
// rotations (Euler degrees [x, y, z] or a quaternion [x, y, z, w]), vectors, optionals, string maps,
// ordered objects (as vectors of key-value pairs), asset keys, and any type with a nlohmann `from_json`. Values only:
// references into a scene document and content-bound events are read by SceneFieldCodec.h, so plain data records need
// no scene graph.

#include "engine/core/Json.h"
#include "engine/core/LoadContext.h"
#include "engine/core/MathUtil.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace sf
{

// A key into the asset catalog; loads check that it exists.
struct AssetKey
{
    std::string key;
    bool empty() const { return key.empty(); }
    friend bool operator==(const AssetKey&, const AssetKey&) = default;
};

// Anything without a codec of its own is a plain data record read by its nlohmann `from_json`.
template <typename T, typename = void> struct FieldCodec
{
    static void Read(T& out, const Json& value, LoadContext& ctx)
    {
        // Sits inside Read so that it fires when a field of this type is actually read, with a
        // clearer message than a failed overload search.
        static_assert(nlohmann::detail::has_from_json<Json, T>::value, "this field type has no codec and no from_json");
        try
        {
            nlohmann::from_json(value, out);
        }
        catch (const nlohmann::json::exception& e)
        {
            // Hands the library's error to the context, so a bad record is reported the same way
            // as a bad plain value.
            ctx.Fail(e.what());
        }
    }
};

namespace detail
{
// The call is unqualified, so an EnumFromText declared beside the enum in its own namespace is
// found through its argument.
template <typename E>
concept HasEnumFromText = requires(std::string_view text, E& out)
{
    {
        EnumFromText(text, out)
        } -> std::convertible_to<bool>;
};

// The readers go on to convert the value without testing it again, so this check has to come
// before any get or index.
inline void ExpectType(bool ok, const Json& value, const char* expected, const LoadContext& ctx)
{
    if (!ok)
        ctx.Fail(std::string("expected ") + expected + ", found " + DescribeJsonType(value));
}

inline float ReadFloat(const Json& value, const LoadContext& ctx)
{
    ExpectType(value.is_number(), value, "a number", ctx);
    return value.get<float>();
}
} // namespace detail

template <> struct FieldCodec<bool>
{
    static void Read(bool& out, const Json& value, LoadContext& ctx)
    {
        detail::ExpectType(value.is_boolean(), value, "true or false", ctx);
        out = value.get<bool>();
    }
};

template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    static void Read(T& out, const Json& value, LoadContext& ctx)
    {
        // Goes by how the number is written: 2 passes, but 2.0 is a floating-point value in JSON
        // and is refused.
        detail::ExpectType(value.is_number_integer() || value.is_number_unsigned(), value, "an integer", ctx);
        out = value.get<T>();
    }
};

template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    static void Read(T& out, const Json& value, LoadContext& ctx)
    {
        // Takes integers too, so content may write 3 for 3.0.
        detail::ExpectType(value.is_number(), value, "a number", ctx);
        out = value.get<T>();
    }
};

template <> struct FieldCodec<std::string>
{
    static void Read(std::string& out, const Json& value, LoadContext& ctx)
    {
        detail::ExpectType(value.is_string(), value, "a string", ctx);
        out = value.get<std::string>();
    }
};

template <typename E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static void Read(E& out, const Json& value, LoadContext& ctx)
    {
        // Numbers are tried first and work for any enum. A fraction such as 1.5 is not an integer,
        // so it falls through and is refused below.
        if (value.is_number_integer())
        {
            out = static_cast<E>(value.get<std::underlying_type_t<E>>());
            return;
        }
        if constexpr (detail::HasEnumFromText<E>)
        {
            detail::ExpectType(value.is_string(), value, "a name or a number", ctx);
            if (!EnumFromText(value.get<std::string>(), out))
                ctx.Fail("unknown value \"" + value.get<std::string>() + "\"");
        }
        else
        {
            // Without EnumFromText there is no way to read a name, so whatever was not an integer
            // is reported here.
            detail::ExpectType(false, value, "an integer", ctx);
        }
    }
};

template <glm::length_t N> struct FieldCodec<glm::vec<N, float, glm::defaultp>>
{
    static void Read(glm::vec<N, float, glm::defaultp>& out, const Json& value, LoadContext& ctx)
    {
        // The length must match exactly: [1, 2] is refused for a three-part vector rather than
        // filled up with zero.
        detail::ExpectType(value.is_array() && value.size() == N, value,
                           ("an array of " + std::to_string(N) + " numbers").c_str(), ctx);
        for (glm::length_t i = 0; i < N; ++i)
            out[i] = detail::ReadFloat(value[static_cast<std::size_t>(i)], ctx);
    }
};

template <> struct FieldCodec<glm::quat>
{
    static void Read(glm::quat& out, const Json& value, LoadContext& ctx)
    {
        // The length alone decides the meaning: three numbers are angles, four are a quaternion.
        detail::ExpectType(value.is_array() && (value.size() == 3 || value.size() == 4), value,
                           "Euler degrees [x, y, z] or a quaternion [x, y, z, w]", ctx);
        if (value.size() == 3)
            out = math::FromEuler(
                {detail::ReadFloat(value[0], ctx), detail::ReadFloat(value[1], ctx), detail::ReadFloat(value[2], ctx)});
        else
            out = glm::normalize(glm::quat(detail::ReadFloat(value[3], ctx), detail::ReadFloat(value[0], ctx),
                                           detail::ReadFloat(value[1], ctx), detail::ReadFloat(value[2], ctx)));
    }
};

template <typename T> struct FieldCodec<std::vector<T>>
{
    static void Read(std::vector<T>& out, const Json& value, LoadContext& ctx)
    {
        detail::ExpectType(value.is_array(), value, "an array", ctx);
        // Clearing before the resize makes each element start from its default, so no old value
        // shows through where an element's reader leaves a member alone.
        out.clear();
        out.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            LoadContext::PathStep step(ctx, i);
            FieldCodec<T>::Read(out[i], value[i], ctx);
        }
    }
};

template <typename T> struct FieldCodec<std::optional<T>>
{
    static void Read(std::optional<T>& out, const Json& value, LoadContext& ctx)
    {
        if (value.is_null())
        {
            out.reset();
            return;
        }
        // Read into a local first, so out takes the value only once the whole read is done.
        T inner{};
        FieldCodec<T>::Read(inner, value, ctx);
        out = std::move(inner);
    }
};

template <typename T> struct FieldCodec<std::map<std::string, T>>
{
    static void Read(std::map<std::string, T>& out, const Json& value, LoadContext& ctx)
    {
        detail::ExpectType(value.is_object(), value, "an object", ctx);
        out.clear();
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            LoadContext::PathStep step(ctx, it.key());
            // Indexing creates the entry that is then filled in place. The map sorts by key, so
            // the authored order is not kept here.
            FieldCodec<T>::Read(out[it.key()], it.value(), ctx);
        }
    }
};

// An object whose key order matters: {"a": 1, "b": 2} as the pairs ("a", 1), ("b", 2), in authored order.
template <typename T> struct FieldCodec<std::vector<std::pair<std::string, T>>>
{
    // More specialised than the codec for plain vectors, so the compiler prefers it for pairs, and
    // the JSON must be an object, not an array. The order is the one in which Json iterates its
    // keys.
    static void Read(std::vector<std::pair<std::string, T>>& out, const Json& value, LoadContext& ctx)
    {
        detail::ExpectType(value.is_object(), value, "an object", ctx);
        out.clear();
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            LoadContext::PathStep step(ctx, it.key());
            T read{};
            FieldCodec<T>::Read(read, it.value(), ctx);
            out.emplace_back(it.key(), std::move(read));
        }
    }
};

template <> struct FieldCodec<AssetKey>
{
    static void Read(AssetKey& out, const Json& value, LoadContext& ctx)
    {
        detail::ExpectType(value.is_string(), value, "an asset key", ctx);
        out.key = value.get<std::string>();
        // An empty key passes as "no asset", and without an assetExists callback the key is taken
        // unchecked.
        if (!out.key.empty() && ctx.assetExists && !ctx.assetExists(out.key))
            ctx.Fail("no asset has the key \"" + out.key + "\"");
    }
};

} // namespace sf
