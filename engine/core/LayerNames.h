#pragma once
// The names of the object layers (a world service the physics settings fill from content), so that
// documents can put an object on a layer by name.

#include <optional>
#include <string_view>

namespace sf
{

class LayerNames
{
public:
    virtual ~LayerNames() = default;
    virtual std::optional<int> IndexOf(std::string_view name) const = 0;
};

} // namespace sf
