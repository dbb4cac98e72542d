#pragma once
// A keyed table that content authors as an ordered list of pairs, either wrapped, {"pairs": [{"key": k,
// "value": v}, ...]}, or as the bare list. The list is what is stored; lookups go through a hash map rebuilt
// whenever content is read into it. When a key is authored twice, the first pair wins and the later one stays
// in the list, unreachable by key.

#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/LoadContext.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sf
{

template <typename TKey, typename TValue> class SerializedDictionary
{
public:
    struct KeyValuePair
    {
        TKey key{};
        TValue value{};
        friend bool operator==(const KeyValuePair&, const KeyValuePair&) = default;
    };

    SerializedDictionary() = default;
    // As if authored: the pairs in this order, duplicates kept but shadowed.
    SerializedDictionary(std::vector<KeyValuePair> pairs) : _pairs(std::move(pairs)) { OnAfterLoad(); }

    // Rebuilds the lookups from the stored pairs; runs after every read of content.
    void OnAfterLoad()
    {
        _dictionary.clear();
        _indexByKey.clear();
        for (std::size_t i = 0; i < _pairs.size(); ++i)
            if (_dictionary.emplace(_pairs[i].key, _pairs[i].value).second)
                _indexByKey[_pairs[i].key] = static_cast<std::int32_t>(i);
    }

    // Adding a key that is already there is an error.
    void Add(const TKey& key, TValue value)
    {
        if (_dictionary.count(key) != 0)
            throw std::invalid_argument("SerializedDictionary: the key is already present");
        _dictionary.emplace(key, value);
        _pairs.push_back(KeyValuePair{key, std::move(value)});
        _indexByKey[key] = static_cast<std::int32_t>(_pairs.size() - 1);
    }

    void Set(const TKey& key, TValue value)
    {
        _dictionary[key] = value;
        if (auto it = _indexByKey.find(key); it != _indexByKey.end())
        {
            _pairs[static_cast<std::size_t>(it->second)].value = std::move(value);
            return;
        }
        _pairs.push_back(KeyValuePair{key, std::move(value)});
        _indexByKey[key] = static_cast<std::int32_t>(_pairs.size() - 1);
    }

    bool Remove(const TKey& key)
    {
        if (_dictionary.erase(key) == 0)
            return false;
        auto position = _indexByKey.find(key);
        const std::int32_t removed = position->second;
        _indexByKey.erase(position);
        _pairs.erase(_pairs.begin() + removed);
        for (auto& [otherKey, index] : _indexByKey)
            if (index > removed)
                --index;
        return true;
    }

    void Clear()
    {
        _pairs.clear();
        _indexByKey.clear();
        _dictionary.clear();
    }

    bool ContainsKey(const TKey& key) const { return _dictionary.count(key) != 0; }
    bool empty() const { return _dictionary.empty(); }
    std::optional<TValue> TryGetValue(const TKey& key) const
    {
        auto it = _dictionary.find(key);
        return it == _dictionary.end() ? std::nullopt : std::optional<TValue>(it->second);
    }
    bool TryGetValue(const TKey& key, TValue& outValue) const
    {
        auto it = _dictionary.find(key);
        if (it == _dictionary.end())
            return false;
        outValue = it->second;
        return true;
    }
    // A missing key is an error, as for any map; callers that may miss use TryGetValue.
    const TValue& operator[](const TKey& key) const
    {
        auto it = _dictionary.find(key);
        if (it == _dictionary.end())
            throw std::out_of_range("SerializedDictionary: no such key");
        return it->second;
    }
    std::size_t Count() const { return _dictionary.size(); }

    // Keys and values of the reachable pairs, in stored order.
    std::vector<TKey> Keys() const
    {
        std::vector<TKey> keys;
        for (const KeyValuePair* pair : ReachablePairs())
            keys.push_back(pair->key);
        return keys;
    }
    std::vector<TValue> Values() const
    {
        std::vector<TValue> values;
        for (const KeyValuePair* pair : ReachablePairs())
            values.push_back(_dictionary.at(pair->key));
        return values;
    }
    std::unordered_map<TKey, TValue> BuildNativeDictionary() const { return _dictionary; }
    // The reachable pairs by ascending key, each key once.
    std::map<TKey, TValue> SortedByKey() const
    {
        return std::map<TKey, TValue>(_dictionary.begin(), _dictionary.end());
    }

    // Everything stored, shadowed pairs included.
    const std::vector<KeyValuePair>& pairs() const { return _pairs; }
    std::optional<std::int32_t> IndexOf(const TKey& key) const
    {
        auto it = _indexByKey.find(key);
        return it == _indexByKey.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
    }

    // Replaces the stored pairs with authored content and rebuilds the lookups.
    void ReadContent(const Json& value, LoadContext& ctx)
    {
        if (value.is_array())
            return ReadPairs(value, ctx);
        if (!value.is_object() || !value.contains("pairs") || value.size() != 1)
            ctx.Fail("expected {\"pairs\": [{\"key\": ..., \"value\": ...}]} or the list of pairs, found " +
                     DescribeJsonType(value));
        LoadContext::PathStep step(ctx, "pairs");
        const Json& pairs = value["pairs"];
        if (!pairs.is_array())
            ctx.Fail("expected an array, found " + DescribeJsonType(pairs));
        ReadPairs(pairs, ctx);
    }

    // Enumerates the stored pairs.
    auto begin() const { return _pairs.begin(); }
    auto end() const { return _pairs.end(); }

private:
    void ReadPairs(const Json& pairs, LoadContext& ctx)
    {
        std::vector<KeyValuePair> read(pairs.size());
        for (std::size_t i = 0; i < pairs.size(); ++i)
        {
            LoadContext::PathStep step(ctx, i);
            const Json& pair = pairs[i];
            if (!pair.is_object() || !pair.contains("key") || !pair.contains("value") || pair.size() != 2)
                ctx.Fail("expected {\"key\": ..., \"value\": ...}, found " + pair.dump());
            {
                LoadContext::PathStep key(ctx, "key");
                FieldCodec<TKey>::Read(read[i].key, pair["key"], ctx);
            }
            LoadContext::PathStep value(ctx, "value");
            FieldCodec<TValue>::Read(read[i].value, pair["value"], ctx);
        }
        _pairs = std::move(read);
        OnAfterLoad();
    }

    std::vector<const KeyValuePair*> ReachablePairs() const
    {
        std::vector<const KeyValuePair*> reachable;
        for (std::size_t i = 0; i < _pairs.size(); ++i)
            if (auto it = _indexByKey.find(_pairs[i].key);
                it != _indexByKey.end() && static_cast<std::size_t>(it->second) == i)
                reachable.push_back(&_pairs[i]);
        return reachable;
    }

    std::vector<KeyValuePair> _pairs;
    std::unordered_map<TKey, std::int32_t> _indexByKey;
    std::unordered_map<TKey, TValue> _dictionary;
};

template <typename TKey, typename TValue> struct FieldCodec<SerializedDictionary<TKey, TValue>>
{
    static void Read(SerializedDictionary<TKey, TValue>& out, const Json& value, LoadContext& ctx)
    {
        out.ReadContent(value, ctx);
    }
};

} // namespace sf
