#pragma once
// A keyed table authored as an ordered list of {"key", "value"} pairs. The first pair of a key wins;
// later pairs with the same key stay in the list but cannot be reached, and count() counts distinct keys.
// Kept here, small, until the shared container of the content work replaces it.

#include "engine/core/Json.h"
#include "game/units/UnitJsonReader.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace sf::units
{

template <typename TKey, typename TValue> class SerializedDictionary
{
public:
    SerializedDictionary() = default;
    explicit SerializedDictionary(std::vector<std::pair<TKey, TValue>> pairs) : _pairs(std::move(pairs)) { Rebuild(); }

    const std::vector<std::pair<TKey, TValue>>& pairs() const { return _pairs; }
    std::size_t count() const { return _dictionary.size(); }
    bool empty() const { return _dictionary.empty(); }
    bool ContainsKey(const TKey& key) const { return _dictionary.count(key) != 0; }
    std::optional<TValue> TryGetValue(const TKey& key) const
    {
        auto it = _dictionary.find(key);
        return it == _dictionary.end() ? std::nullopt : std::optional<TValue>(it->second);
    }
    // Keys in ascending order, each once.
    const std::map<TKey, TValue>& dictionary() const { return _dictionary; }

    friend void from_json(const Json& json, SerializedDictionary& out)
    {
        unitjson::ExpectType(json.is_array(), json, "an array of {\"key\", \"value\"} pairs");
        std::vector<std::pair<TKey, TValue>> pairs(json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
        {
            try
            {
                UnitJsonReader reader(json[i]);
                reader.Required("key", pairs[i].first);
                reader.Required("value", pairs[i].second);
                reader.Finish();
            }
            catch (const ContentError& error)
            {
                unitjson::Rethrow("[" + std::to_string(i) + "]", error);
            }
        }
        out = SerializedDictionary(std::move(pairs));
    }

private:
    void Rebuild()
    {
        _dictionary.clear();
        for (const auto& [key, value] : _pairs)
            _dictionary.emplace(key, value); // keeps the first pair of a key
    }

    std::vector<std::pair<TKey, TValue>> _pairs;
    std::map<TKey, TValue> _dictionary;
};

} // namespace sf::units
