#pragma once
// The built-in meshes content names by "Box", "Sphere", "Cylinder", "Cone", "Plane", "Wedge", "Hull" and
// "Frustum": built once, shared by every renderer that uses them, never freed.

#include <memory>
#include <span>
#include <string_view>

namespace sf
{

struct Mesh;

struct PrimitiveMeshes
{
    // Null for a name that is not a primitive (names are case-sensitive).
    static std::shared_ptr<const Mesh> Find(std::string_view name);
    static std::span<const std::string_view> names();
};

} // namespace sf
