/*
 * Keeps the layer names and a symmetric table of which layers touch. FromJson validates the list,
 * fills the names first and then clears the ignored pairs, which it resolves by name. Layers index
 * the table, and a row is a mask of the layers it touches.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/DebugEx.h"

#include <algorithm>

namespace sf
{

namespace
{
bool ValidIndex(int index)
{
    return index >= 0 && index < PhysicsLayers::kLayerCount;
}
} // namespace

PhysicsLayers::PhysicsLayers()
{
    _names[0] = kDefaultLayerName;
    _collides.fill(kAllLayers);
}

PhysicsLayers PhysicsLayers::FromJson(const Json& json, const std::string& fileName)
{
    // Throws, so the code after a failed check can rely on what was checked.
    auto fail = [&fileName](const std::string& message) { throw ContentError(fileName + ": " + message); };
    if (!json.is_object() || !json.contains("layers") || !json["layers"].is_array())
        fail("expected an object with a \"layers\" list");
    const Json& names = json["layers"];
    if (names.empty() || names.size() > static_cast<std::size_t>(kLayerCount))
        fail("\"layers\" names 1 to " + std::to_string(kLayerCount) + " layers");

    PhysicsLayers layers;
    // Clears the constructor's "Default", or the duplicate check would reject the list's own first
    // entry.
    layers._names.fill({});
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (!names[i].is_string() || names[i].get<std::string>().empty())
            fail("layer " + std::to_string(i) + " must be a non-empty name");
        const std::string name = names[i].get<std::string>();
        if (layers.IndexOf(name))
            fail("the layer \"" + name + "\" is listed twice");
        if (i == 0 && name != kDefaultLayerName)
            fail(std::string("the first layer must be \"") + kDefaultLayerName + "\"");
        layers._names[i] = name;
    }
    if (json.contains("ignoredPairs"))
    {
        const Json& pairs = json["ignoredPairs"];
        if (!pairs.is_array())
            fail("\"ignoredPairs\" must be a list of [layer, layer] pairs");
        for (std::size_t i = 0; i < pairs.size(); ++i)
        {
            const Json& pair = pairs[i];
            const std::string where = "ignored pair " + std::to_string(i);
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                fail(where + " must be two layer names");
            const auto a = layers.IndexOf(pair[0].get<std::string>());
            const auto b = layers.IndexOf(pair[1].get<std::string>());
            if (!a || !b)
                fail(where + " names a layer that is not listed");
            layers.SetCollision(*a, *b, false);
        }
    }
    return layers;
}

std::optional<int> PhysicsLayers::IndexOf(std::string_view name) const
{
    // Unused slots hold empty names, so an empty name finds nothing instead of the first free
    // slot.
    for (int i = 0; i < kLayerCount; ++i)
        if (!_names[i].empty() && _names[i] == name)
            return i;
    return std::nullopt;
}

const std::string& PhysicsLayers::NameOf(int index) const
{
    static const std::string kNone;
    return ValidIndex(index) ? _names[index] : kNone;
}

LayerMask PhysicsLayers::MaskOf(std::initializer_list<std::string_view> names) const
{
    LayerMask mask = 0;
    for (std::string_view name : names)
    {
        if (auto index = IndexOf(name))
            mask |= MaskOf(*index);
        else
            DebugEx::LogWarning("General", "no physics layer is named \"" + std::string(name) + "\"");
    }
    return mask;
}

bool PhysicsLayers::Collide(int a, int b) const
{
    // The range checks come first, because a shift by a negative index or by 32 and more is
    // undefined.
    return ValidIndex(a) && ValidIndex(b) && (_collides[a] & MaskOf(b)) != 0;
}

bool PhysicsLayers::AnyCollide(LayerMask a, LayerMask b) const
{
    // Walks the set bits of a and stops once none remain: mask 5 tests rows 0 and 2, then ends.
    for (int i = 0; i < kLayerCount && a != 0; ++i, a >>= 1)
        if ((a & 1u) != 0 && (_collides[i] & b) != 0)
            return true;
    return false;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide)
{
    if (!ValidIndex(a) || !ValidIndex(b))
        return;
    if (collide)
    {
        // Both rows are written, so Collide(a, b) and Collide(b, a) agree. Ignoring layers 1 and 3
        // clears bit 3 of row 1 and bit 1 of row 3.
        _collides[a] |= MaskOf(b);
        _collides[b] |= MaskOf(a);
    }
    else
    {
        _collides[a] &= ~MaskOf(b);
        _collides[b] &= ~MaskOf(a);
    }
}

} // namespace sf
