/*
 * Finds a built-in mesh by matching its name against a fixed table and returning the mesh at the
 * same index from a shared set.
 */
#include "engine/render/PrimitiveMeshes.h"

#include "engine/render/MeshBuilder.h"

#include <array>

namespace sf
{
namespace
{

constexpr std::array<std::string_view, 8> kNames = {"Box",   "Sphere", "Cylinder", "Cone",
                                                    "Plane", "Wedge",  "Hull",     "Frustum"};

struct Built
{
    // Must follow the order of kNames, since Find uses one index for both.
    std::array<std::shared_ptr<const Mesh>, kNames.size()> meshes = {
        std::make_shared<const Mesh>(MeshBuilder::Box()),      std::make_shared<const Mesh>(MeshBuilder::Sphere()),
        std::make_shared<const Mesh>(MeshBuilder::Cylinder()), std::make_shared<const Mesh>(MeshBuilder::Cone()),
        std::make_shared<const Mesh>(MeshBuilder::Plane()),    std::make_shared<const Mesh>(MeshBuilder::Wedge()),
        std::make_shared<const Mesh>(MeshBuilder::Hull()),     std::make_shared<const Mesh>(MeshBuilder::Frustum()),
    };
};

} // namespace

std::shared_ptr<const Mesh> PrimitiveMeshes::Find(std::string_view name)
{
    // The first call builds all the meshes, even for an unknown name; C++ runs this once even if
    // several threads arrive together.
    static const Built built;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return built.meshes[i];
    return nullptr;
}

std::span<const std::string_view> PrimitiveMeshes::names()
{
    return kNames;
}

} // namespace sf
