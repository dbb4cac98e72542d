#pragma once
// The named physics layers (up to 32, "Default" first) and which pairs of layers touch each other.
// Contacts and trigger events honour the pair table; queries take a layer mask of their own.

#include "engine/core/Json.h"
#include "engine/core/LayerNames.h"
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace sf
{

class PhysicsLayers final : public LayerNames
{
public:
    static constexpr int kLayerCount = 32;
    static constexpr const char* kDefaultLayerName = "Default";

    // Only "Default", touching itself.
    PhysicsLayers();

    // {"layers": ["Default", "Target", ...], "ignoredPairs": [["Target", "Land"], ...]}: a layer's index
    // is its place in the list; every pair touches unless listed. Throws ContentError naming `fileName`.
    static PhysicsLayers FromJson(const Json& json, const std::string& fileName);

    std::optional<int> IndexOf(std::string_view name) const override;
    // Empty for an unnamed index.
    const std::string& NameOf(int index) const;
    // The mask of the named layers; an unknown name adds nothing and warns.
    LayerMask MaskOf(std::initializer_list<std::string_view> names) const;
    static constexpr LayerMask MaskOf(int index) { return LayerMask{1} << index; }

    bool Collide(int a, int b) const;
    // Whether some layer of `a` touches some layer of `b`.
    bool AnyCollide(LayerMask a, LayerMask b) const;
    void SetCollision(int a, int b, bool collide);

private:
    std::array<std::string, kLayerCount> _names;
    // Per layer, the layers it touches.
    std::array<LayerMask, kLayerCount> _collides{};
};

} // namespace sf
