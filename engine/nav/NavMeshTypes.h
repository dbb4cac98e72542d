#pragma once
// Plain data the navigation layer takes and gives: the geometry a mesh is baked from, the bake settings,
// path answers and the mesh's triangulation. No Detour type leaves engine/nav.

#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace sf
{

// What a mesh is baked from: floor triangles in world units (slopes steeper than the agent's limit are
// dropped) and solid obstacles that cut the floor where they stand, padded by the agent's radius.
struct NavObstacle
{
    std::vector<glm::vec3> footprint; // a convex outline; only x and z are read
    float minY = 0.0f;
    float maxY = 0.0f;
};

struct NavGeometry
{
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles; // three vertex indices per triangle
    std::vector<NavObstacle> obstacles;

    std::size_t triangleCount() const { return triangles.size() / 3; }
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // A flat, upward-facing rectangle at the centre's height.
    void AddQuad(const glm::vec3& centre, float sizeX, float sizeZ);
};

struct NavBuildSettings
{
    float agentRadius = 1.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.5f;
    float agentMaxSlope = 30.0f; // degrees
    float cellSize = 0.5f;
    float cellHeight = 0.25f;
    float maxEdgeLength = 24.0f;
    float maxSimplificationError = 1.3f;
    int minRegionArea = 8;    // cells
    int mergeRegionArea = 20; // cells
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
};

// How a path query ended: Complete reaches the destination, Partial stops at the mesh's nearest reachable
// point, Invalid found no path at all (a start or end off every polygon).
enum class eNavPathStatus
{
    Complete,
    Partial,
    Invalid
};
std::string_view ToText(eNavPathStatus status);

struct NavPath
{
    eNavPathStatus status = eNavPathStatus::Invalid;
    // The start, every turn and the end, in world units.
    std::vector<glm::vec3> corners;
};

// The navigable surface as triangles, shared vertices welded.
struct NavTriangulation
{
    std::vector<glm::vec3> vertices;
    std::vector<int> indices; // three per triangle
    std::size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace sf
