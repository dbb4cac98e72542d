#pragma once
// A baked navigation mesh and its queries: paths between two points (complete, partial or invalid, with
// corners), the nearest point on the mesh and the triangulation. Baking turns geometry into the mesh's
// bytes; those bytes are what an arena keeps, so a load skips the bake.

#include "engine/nav/NavMeshTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

class NavMesh
{
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;

    // The mesh's bytes for `geometry`; the same input always gives the same bytes. Throws
    // std::runtime_error when the geometry yields no navigable polygon or a step of the bake fails.
    static std::vector<std::uint8_t> Bake(const NavGeometry& geometry, const NavBuildSettings& settings);
    // A mesh from baked bytes; throws std::runtime_error when they are not a mesh.
    static NavMesh FromData(std::vector<std::uint8_t> data);
    static NavMesh Build(const NavGeometry& geometry, const NavBuildSettings& settings)
    {
        return FromData(Bake(geometry, settings));
    }

    bool loaded() const { return _impl != nullptr; }
    int polygonCount() const;

    // A start off the mesh (a ship nudged against a shore) plans from its nearest point.
    // `maxSnapDistance` is how far off the mesh (horizontally) an end point may lie and still count as
    // reached; farther, the answer is Partial.
    NavPath CalculatePath(const glm::vec3& start, const glm::vec3& end, float maxSnapDistance = 1.0f) const;
    // The nearest navigable point within `searchExtents` (half sizes), or nothing.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& position, const glm::vec3& searchExtents) const;
    NavTriangulation CalculateTriangulation() const;

    static constexpr int kMaxPathPolygons = 512;

private:
    struct Impl;
    // Detour types stay in the .cpp.
    std::unique_ptr<Impl> _impl;
};

// The mesh bytes as text for JSON assets.
std::string EncodeNavMeshData(const std::vector<std::uint8_t>& data);
// Throws std::runtime_error on a character outside the alphabet or a bad length.
std::vector<std::uint8_t> DecodeNavMeshData(const std::string& text);

} // namespace sf
