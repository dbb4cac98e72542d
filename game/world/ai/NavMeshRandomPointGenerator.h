#pragma once
// Random destinations on the arena's navigation mesh, uniform over its area. The data is shared by every
// ship of a world (the world bound to the calling thread, see World::bound): the arena's generator object
// fills it when created and empties it when destroyed, so a new arena never samples the last one.

#include "engine/core/Component.h"
#include "engine/nav/NavMeshTypes.h"

#include <glm/vec3.hpp>

#include <optional>
#include <random>
#include <vector>

namespace sf
{

class NavMesh;

class NavMeshRandomPointGenerator final : public Component
{
public:
    static void RegisterType(TypeBuilder<NavMeshRandomPointGenerator>& type);

    // Replaces the shared triangulation (tests, and the arena object when created).
    static void SetUp(NavTriangulation triangulation, const NavMesh* navMesh = nullptr);
    static void Clear();

    static const NavTriangulation& nav();
    static double totalArea();

    // Heron's formula; a sliver whose radicand rounds below 0 counts as area 0.
    static double GetTriangleArea(std::size_t idx);
    // Area-weighted; nothing (and a warning) when the mesh has no triangle.
    static std::optional<std::size_t> GetRandomTriangleOnNavMesh(std::mt19937& random);
    static glm::vec3 GetRandomPointOnTriangle(std::size_t idx, std::mt19937& random);
    static std::optional<glm::vec3> GetRandomPointOnNavMesh(std::mt19937& random);
    // Among the triangles whose first corner has a complete path from `p`; triangle 0 when none is
    // connected, nothing when the mesh is empty.
    static std::optional<std::size_t> GetRandomConnectedTriangleOnNavMesh(const glm::vec3& p, std::mt19937& random);
    static std::optional<glm::vec3> GetConnectedPointOnNavMesh(const glm::vec3& startingPoint, std::mt19937& random);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Shared;
    static Shared& shared();
};

} // namespace sf
