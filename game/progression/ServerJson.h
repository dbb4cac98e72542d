#pragma once
// Reading what the backend sends: property names match whatever their case (an exact match wins), unknown
// keys are ignored, and missing or null keys keep the record's default. A value of the wrong kind, or a
// number outside int32, fails the whole read with ServerDataError naming the path to the value.

#include "engine/core/Json.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sf
{

class ServerDataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An ordered string-keyed map as the server sent it.
template <typename T> using ServerMap = std::vector<std::pair<std::string, T>>;

template <typename T> const T* FindInServerMap(const ServerMap<T>& map, std::string_view key)
{
    for (const auto& [k, v] : map)
        if (k == key)
            return &v;
    return nullptr;
}

void ReadServerValue(const Json& value, std::int32_t& out);
void ReadServerValue(const Json& value, std::string& out);
void ReadServerValue(const Json& value, bool& out);
template <typename T> void ReadServerValue(const Json& value, std::vector<T>& out);
template <typename T> void ReadServerValue(const Json& value, ServerMap<T>& out);
template <typename T> void ReadServerValue(const Json& value, std::map<std::int32_t, T>& out);

struct ServerJson
{
    // Parses a whole answer; `what` names it in the error.
    static Json Parse(std::string_view text, std::string_view what);
    // The value under `key` (exact spelling first, then any case), or null when absent or JSON null.
    static const Json* Find(const Json& object, std::string_view key);
    static void ExpectObject(const Json& value);
    static void ExpectArray(const Json& value);
    // "where.rest", or "where: ..." when the rest is a message of the value itself.
    static std::string IndexName(std::size_t index);
    static std::string JoinPath(std::string_view where, std::string_view rest);

    template <typename T> static void Read(const Json& object, std::string_view key, T& out)
    {
        if (const Json* value = Find(object, key))
            ReadAt(*value, key, out);
    }

    // Reads `value` as a T, prefixing any error with `where`.
    template <typename T> static void ReadAt(const Json& value, std::string_view where, T& out)
    {
        try
        {
            ReadServerValue(value, out);
        }
        catch (const ServerDataError& error)
        {
            throw ServerDataError(JoinPath(where, error.what()));
        }
    }

    // A whole record from text.
    template <typename T> static T ReadText(std::string_view text, std::string_view what)
    {
        T out{};
        const Json document = Parse(text, what);
        try
        {
            ReadServerValue(document, out);
        }
        catch (const ServerDataError& error)
        {
            throw ServerDataError(std::string(what) + ": " + error.what());
        }
        return out;
    }
};

template <typename T> void ReadServerValue(const Json& value, std::vector<T>& out)
{
    ServerJson::ExpectArray(value);
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        T item{};
        ServerJson::ReadAt(value[i], ServerJson::IndexName(i), item);
        out.push_back(std::move(item));
    }
}

template <typename T> void ReadServerValue(const Json& value, ServerMap<T>& out)
{
    ServerJson::ExpectObject(value);
    out.clear();
    for (const auto& [key, item] : value.items())
    {
        T read{};
        ServerJson::ReadAt(item, key, read);
        out.emplace_back(key, std::move(read));
    }
}

// Objects keyed by whole numbers written as text ("2", "3", ...).
template <typename T> void ReadServerValue(const Json& value, std::map<std::int32_t, T>& out)
{
    ServerJson::ExpectObject(value);
    out.clear();
    for (const auto& [key, item] : value.items())
    {
        std::int32_t number = 0;
        ReadServerValue(Json(key), number);
        T read{};
        ServerJson::ReadAt(item, key, read);
        if (!out.emplace(number, std::move(read)).second)
            throw ServerDataError(key + ": the key appears twice");
    }
}

} // namespace sf
