/*
 * Picks a point in two draws: first a triangle weighted by its area, then a point spread evenly
 * inside that triangle. Both read one Shared record per world, which SetUp fills with the
 * triangulation, an area per triangle and their sum. Awake takes its input from the world's
 * navigation mesh, so that mesh has to be registered before this component wakes. The connected
 * variants narrow the first draw to triangles that a path query from the starting point can reach.
 */
#include "game/world/ai/NavMeshRandomPointGenerator.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "game/content/RandomSource.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/ai/WorldNavMesh.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <ranges>

namespace sf
{

namespace
{

// A triangle owns three consecutive indices: corner 1 of triangle 2 is read through indices[7].
// The returned reference points into `nav` and lasts only until its vertices are replaced.
const glm::vec3& CornerOf(const NavTriangulation& nav, std::size_t triangle, std::size_t corner)
{
    return nav.vertices[static_cast<std::size_t>(nav.indices[triangle * 3 + corner])];
}

// Area-weighted among `candidates` (triangle indices), whose areas sum to `total`.
template <typename TCandidates>
std::optional<std::size_t> ChooseByArea(const TCandidates& candidates, const std::vector<double>& areas, double total,
                                        std::mt19937& random)
{
    // Also keeps the fallback at the end from dereferencing the start of an empty range.
    if (std::ranges::empty(candidates))
        return std::nullopt;
    // The walk uses up `r` area by area: with areas 1 and 3 and r = 2.5, the first candidate
    // leaves 1.5 and the second -1.5, so the second wins. `areas` is indexed by triangle, not by
    // position among the candidates.
    double r = std::uniform_real_distribution<double>(0.0, total)(random);
    for (std::size_t idx : candidates)
    {
        r -= areas[idx];
        if (r <= 0.0)
            return idx;
    }
    // Reached only when rounding in the subtractions leaves a trace of `r` after the last
    // candidate.
    return *std::ranges::begin(candidates);
}

} // namespace

struct NavMeshRandomPointGenerator::Shared
{
    NavTriangulation nav;
    std::vector<double> areas;
    double totalArea = 0.0;
    // Not owned; it must stay alive as long as connected points are asked for.
    const NavMesh* navMesh = nullptr;
    // The generator that last filled the record in Awake, null after Clear. SetUp alone leaves it
    // unchanged.
    const NavMeshRandomPointGenerator* owner = nullptr;
};

NavMeshRandomPointGenerator::Shared& NavMeshRandomPointGenerator::shared()
{
    return World::boundLocal<Shared>();
}

const NavTriangulation& NavMeshRandomPointGenerator::nav()
{
    return shared().nav;
}

double NavMeshRandomPointGenerator::totalArea()
{
    return shared().totalArea;
}

void NavMeshRandomPointGenerator::RegisterType(TypeBuilder<NavMeshRandomPointGenerator>&) {}

void NavMeshRandomPointGenerator::SetUp(NavTriangulation triangulation, const NavMesh* navMesh)
{
    Shared& s = shared();
    // Has to be stored before the loop below, because GetTriangleArea reads the shared
    // triangulation.
    s.nav = std::move(triangulation);
    s.navMesh = navMesh;
    s.areas.clear();
    s.totalArea = 0.0;
    for (std::size_t i = 0; i < s.nav.triangleCount(); ++i)
    {
        s.areas.push_back(GetTriangleArea(i));
        s.totalArea += s.areas.back();
    }
}

void NavMeshRandomPointGenerator::Clear()
{
    SetUp({}, nullptr);
    shared().owner = nullptr;
}

void NavMeshRandomPointGenerator::Awake()
{
    Shared& s = shared();
    const NavMesh* mesh = WorldNavMesh::Current(world());
    SetUp(mesh != nullptr ? mesh->CalculateTriangulation() : NavTriangulation{}, mesh);
    s.owner = this;
    if (s.nav.triangleCount() == 0)
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            gameObject().Path() + ": the navigation mesh has no triangle to pick points on");
}

void NavMeshRandomPointGenerator::OnDestroy()
{
    // Another generator may have taken over the record since; its data must survive the end of
    // this one.
    if (shared().owner == this)
        Clear();
}

double NavMeshRandomPointGenerator::GetTriangleArea(std::size_t idx)
{
    const NavTriangulation& triangles = shared().nav;
    const glm::dvec3 a = CornerOf(triangles, idx, 0);
    const glm::dvec3 b = CornerOf(triangles, idx, 1);
    const glm::dvec3 c = CornerOf(triangles, idx, 2);
    const double la = glm::distance(b, c);
    const double lb = glm::distance(a, c);
    const double lc = glm::distance(a, b);
    // Half the perimeter: sides 3, 4 and 5 give s = 6 and a radicand of 6 * 3 * 2 * 1 = 36, so an
    // area of 6.
    const double s = (la + lb + lc) * 0.5;
    const double radicand = s * (s - la) * (s - lb) * (s - lc);
    return radicand > 0.0 ? std::sqrt(radicand) : 0.0;
}

std::optional<std::size_t> NavMeshRandomPointGenerator::GetRandomTriangleOnNavMesh(std::mt19937& random)
{
    Shared& s = shared();
    if (s.nav.triangleCount() == 0)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral, "no navigation mesh triangle to pick a point on");
        return std::nullopt;
    }
    return ChooseByArea(std::views::iota(std::size_t{0}, s.nav.triangleCount()), s.areas, s.totalArea, random);
}

glm::vec3 NavMeshRandomPointGenerator::GetRandomPointOnTriangle(std::size_t idx, std::mt19937& random)
{
    Shared& s = shared();
    const glm::vec3& a = CornerOf(s.nav, idx, 0);
    const glm::vec3& b = CornerOf(s.nav, idx, 1);
    const glm::vec3& c = CornerOf(s.nav, idx, 2);
    const float r1 = RandomSource::Value(random);
    const float r2 = RandomSource::Value(random);
    const glm::vec3 p = a + r1 * (b - a) + r2 * (c - b);
    // P = (1 - r1) A + (r1 - r2) B + r2 C lies inside, edges included, exactly when r2 <= r1; otherwise
    // its reflection through the middle of AC does. This holds for slivers too, where a plane test wobbles.
    if (r2 <= r1)
        return p;
    // With r1 = 0.25 and r2 = 0.75 the weights of A, B and C are 0.75, -0.5 and 0.75, which is
    // outside; reflected they become 0.25, 0.5 and 0.25.
    return (a + c) - p;
}

std::optional<glm::vec3> NavMeshRandomPointGenerator::GetRandomPointOnNavMesh(std::mt19937& random)
{
    const auto triangle = GetRandomTriangleOnNavMesh(random);
    if (!triangle)
        return std::nullopt;
    return GetRandomPointOnTriangle(*triangle, random);
}

std::optional<std::size_t> NavMeshRandomPointGenerator::GetRandomConnectedTriangleOnNavMesh(const glm::vec3& p,
                                                                                            std::mt19937& random)
{
    Shared& s = shared();
    if (s.nav.triangleCount() == 0)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral, "no navigation mesh triangle to pick a point on");
        return std::nullopt;
    }
    std::vector<std::size_t> connected;
    double total = 0.0;
    for (std::size_t i = 0; i < s.nav.triangleCount(); ++i)
    {
        const glm::vec3& corner = CornerOf(s.nav, i, 0);
        // One path query per triangle on every call, so the cost grows with the mesh. Without a
        // mesh nothing counts as connected.
        if (s.navMesh != nullptr && s.navMesh->CalculatePath(p, corner).status == eNavPathStatus::Complete)
        {
            connected.push_back(i);
            total += s.areas[i];
        }
    }
    // A mesh with triangles thus still yields a destination, but this one comes without a known
    // path from `p`.
    if (connected.empty())
        return std::size_t{0};
    return ChooseByArea(connected, s.areas, total, random);
}

std::optional<glm::vec3> NavMeshRandomPointGenerator::GetConnectedPointOnNavMesh(const glm::vec3& startingPoint,
                                                                                 std::mt19937& random)
{
    const auto triangle = GetRandomConnectedTriangleOnNavMesh(startingPoint, random);
    if (!triangle)
        return std::nullopt;
    return GetRandomPointOnTriangle(*triangle, random);
}

} // namespace sf
