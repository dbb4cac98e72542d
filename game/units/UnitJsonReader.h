#pragma once
// Reads one JSON record of unit content field by field. Every failure is a ContentError whose message
// starts with the path inside the document ("levelDatas[3].hp: expected an integer, found a string"), so
// the loader only has to put the file in front. Unknown fields are refused, like in scene documents.

#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"

#include <glm/glm.hpp>

#include <concepts>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sf
{

namespace unitjson
{

// Puts `key` in front of a nested error's path.
[[noreturn]] void Rethrow(const std::string& key, const ContentError& error);
[[noreturn]] void Fail(const std::string& message);
void ExpectType(bool ok, const Json& value, const char* expected);

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(std::string_view text, E& out)
{
    {
        EnumFromText(text, out)
        } -> std::convertible_to<bool>;
};

template <typename T> void Read(const Json& value, T& out);

template <typename T> void ReadElement(const Json& value, T& out)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        ExpectType(value.is_boolean(), value, "true or false");
        out = value.get<bool>();
    }
    else if constexpr (std::is_integral_v<T>)
    {
        ExpectType(value.is_number_integer() || value.is_number_unsigned(), value, "an integer");
        out = value.get<T>();
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        ExpectType(value.is_number(), value, "a number");
        out = value.get<T>();
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        ExpectType(value.is_string(), value, "a string");
        out = value.get<std::string>();
    }
    else if constexpr (std::is_same_v<T, AssetKey>)
    {
        ExpectType(value.is_string(), value, "an asset key");
        out.key = value.get<std::string>();
    }
    else if constexpr (std::is_same_v<T, glm::vec4>)
    {
        ExpectType(value.is_array() && value.size() == 4, value, "an array of 4 numbers");
        for (glm::length_t i = 0; i < 4; ++i)
            Read(value[static_cast<std::size_t>(i)], out[i]);
    }
    else if constexpr (NamedEnum<T>)
    {
        ExpectType(value.is_string(), value, "a name");
        if (!EnumFromText(value.get<std::string>(), out))
            Fail("unknown value \"" + value.get<std::string>() + "\"");
    }
    else
    {
        from_json(value, out);
    }
}

template <typename T> void ReadElement(const Json& value, std::vector<T>& out)
{
    ExpectType(value.is_array(), value, "an array");
    out.clear();
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        try
        {
            ReadElement(value[i], out[i]);
        }
        catch (const ContentError& error)
        {
            Rethrow("[" + std::to_string(i) + "]", error);
        }
    }
}

template <typename T> void Read(const Json& value, T& out)
{
    ReadElement(value, out);
}

} // namespace unitjson

class UnitJsonReader
{
public:
    // Refuses anything but an object. "$type" is always allowed: the loader reads it.
    explicit UnitJsonReader(const Json& object);

    template <typename T> void Required(const char* key, T& out)
    {
        _seen.insert(key);
        auto it = _object->find(key);
        if (it == _object->end())
            unitjson::Fail(std::string(key) + ": missing");
        ReadAt(key, *it, out);
    }

    // Leaves `out` as it is when the key is absent.
    template <typename T> void Optional(const char* key, T& out)
    {
        _seen.insert(key);
        auto it = _object->find(key);
        if (it != _object->end())
            ReadAt(key, *it, out);
    }

    // A field that needs code of its own to read; `read` gets the value and may throw ContentError.
    template <typename Fn> void RequiredWith(const char* key, Fn&& read)
    {
        _seen.insert(key);
        auto it = _object->find(key);
        if (it == _object->end())
            unitjson::Fail(std::string(key) + ": missing");
        try
        {
            read(*it);
        }
        catch (const ContentError& error)
        {
            unitjson::Rethrow(key, error);
        }
    }

    // Fails on the first key that no Required/Optional call asked for.
    void Finish() const;

private:
    template <typename T> void ReadAt(const char* key, const Json& value, T& out)
    {
        try
        {
            unitjson::Read(value, out);
        }
        catch (const ContentError& error)
        {
            unitjson::Rethrow(key, error);
        }
    }

    const Json* _object;
    std::set<std::string, std::less<>> _seen;
};

} // namespace sf
