/*
 * Turns floor triangles and obstacle outlines into Detour tile bytes with Recast, then answers
 * path, nearest-point and triangulation queries from such bytes. Bake returns the bytes and keeps
 * no state; FromData copies them into an Impl holding the mesh, the query that points into it and
 * the polygon filter. The queries test _impl first, so a default-constructed or moved-from NavMesh
 * gives an empty answer. Bake and the filter must agree on kWalkableFlag, or no polygon is ever
 * found. The text functions at the end carry the same bytes through JSON.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourStatus.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace sf
{

namespace
{

// Written to each polygon by Bake and demanded by the filter in FromData; bytes already baked keep
// the value they were baked with.
constexpr unsigned short kWalkableFlag = 1;
// Size of the query's search node pool; a search that exhausts it can stop short of the goal and
// give a partial path.
constexpr int kMaxNodes = 2048;
// How far a query end may be from the mesh and still find its nearest polygon.
constexpr float kSearchHorizontal = 64.0f;
// Both are half sizes of the search box, so floor at height 0 is found from about y = -16 to y =
// 16.
constexpr float kSearchVertical = 16.0f;

// Recast and Detour allocate through their own allocators, so each type needs its matching free
// function. Holding them this way also releases everything when a bake step throws.
struct RecastFreer
{
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <typename T> using RecastPtr = std::unique_ptr<T, RecastFreer>;

// Callers pass `pointer && build(...)`, so a failed allocation and a failed step end in the same
// exception, which names the step.
void Require(bool ok, const char* step)
{
    if (!ok)
        throw std::runtime_error(std::string("navigation bake failed at ") + step);
}

// Leaves y out, so a height difference between the requested end and the mesh does not count
// against maxSnapDistance.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b)
{
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

} // namespace

// Appends three fresh vertices without looking for shared ones: the first triangle of an empty
// geometry gets indices 0, 1, 2 and the next 3, 4, 5.
void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
{
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddQuad(const glm::vec3& centre, float sizeX, float sizeZ)
{
    const float hx = sizeX * 0.5f;
    const float hz = sizeZ * 0.5f;
    const glm::vec3 a = centre + glm::vec3(-hx, 0, -hz);
    const glm::vec3 b = centre + glm::vec3(-hx, 0, hz);
    const glm::vec3 c = centre + glm::vec3(hx, 0, hz);
    const glm::vec3 d = centre + glm::vec3(hx, 0, -hz);
    // Recast's winding: counter-clockwise seen from above is (a, b, c) with +z forward and +x right.
    AddTriangle(a, b, c);
    // Shares the diagonal a-c and keeps the winding, so both normals point up. A downward normal
    // would fail the slope test in Bake and the floor would not be walkable.
    AddTriangle(a, c, d);
}

std::string_view ToText(eNavPathStatus status)
{
    switch (status)
    {
    case eNavPathStatus::Complete:
        return "Complete";
    case eNavPathStatus::Partial:
        return "Partial";
    case eNavPathStatus::Invalid:
        return "Invalid";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Invalid";
}

// The query holds a raw pointer to the mesh, so the mesh is declared first: members are destroyed
// in reverse order and the query goes before it.
struct NavMesh::Impl
{
    RecastPtr<dtNavMesh> mesh;
    RecastPtr<dtNavMeshQuery> query;
    dtQueryFilter filter;
};

// Defaulted here because unique_ptr must see the complete Impl to delete it; the header only
// declares the type.
NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

// Voxelises the triangles, cuts and erodes the walkable cells, groups them into regions, traces
// those into polygons and packs the result as one Detour tile. Each stage reads the one before, so
// the order is fixed.
std::vector<std::uint8_t> NavMesh::Bake(const NavGeometry& geometry, const NavBuildSettings& s)
{
    if (geometry.triangleCount() == 0)
        throw std::runtime_error("navigation bake failed: the geometry has no floor triangle");
    if (s.cellSize <= 0.0f || s.cellHeight <= 0.0f)
        throw std::runtime_error("navigation bake failed: cell size and height must be above 0");

    // False turns off Recast's logging and timers; failures are reported through Require alone.
    rcContext ctx(false);
    std::vector<float> verts;
    verts.reserve(geometry.vertices.size() * 3);
    for (const glm::vec3& v : geometry.vertices)
        verts.insert(verts.end(), {v.x, v.y, v.z});
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(geometry.triangleCount());

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants cells, not world units. Height and radius round up and climb rounds down, so
    // rounding never lets the agent through where it does not fit. The defaults give 2.0 / 0.25 =
    // 8 cells of height, 0.5 / 0.25 = 2 of climb and 1.5 / 0.5 = 3 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    cfg.minRegionArea = s.minRegionArea;
    cfg.mergeRegionArea = s.mergeRegionArea;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Sampling distance is given in cells and becomes world units: 6 at cell size 0.5 is 3. Below
    // 0.9 it becomes 0, which turns the extra height samples off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    // Only floor vertices set the bounds; an obstacle reaching past the floor does not enlarge the
    // grid.
    rcCalcBounds(verts.data(), vertexCount, cfg.bmin, cfg.bmax);
    // Room above the floor so the agent's height fits inside the field.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    Require(solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
            "the height field");
    // Zero is Recast's null area, and marking only touches triangles within the slope limit, so
    // steeper ones stay unwalkable.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertexCount, geometry.triangles.data(),
                            triangleCount, areas.data());
    Require(rcRasterizeTriangles(&ctx, verts.data(), vertexCount, geometry.triangles.data(), areas.data(),
                                 triangleCount, *solid, cfg.walkableClimb),
            "rasterising");
    // The first filter only adds walkable spans, letting the agent step over low lips; the next
    // two only remove them, at ledges and under low ceilings. Running it first means the spans it
    // opens are still checked.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    Require(chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf),
            "the compact height field");
    // The compact field now carries all that later stages need, so the larger voxel field can be
    // released early.
    solid.reset();
    // Obstacles cut the floor before erosion, so the agent's radius pads them as well as the edges.
    for (const NavObstacle& obstacle : geometry.obstacles)
    {
        // Fewer than three points enclose no area; such an obstacle is skipped and does not fail
        // the bake.
        if (obstacle.footprint.size() < 3)
            continue;
        std::vector<float> outline;
        for (const glm::vec3& p : obstacle.footprint)
            outline.insert(outline.end(), {p.x, p.y, p.z});
        // Only floor between minY and maxY is cut, so an obstacle entirely above or below a floor
        // leaves it walkable.
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(obstacle.footprint.size()), obstacle.minY,
                             obstacle.maxY, RC_NULL_AREA, *chf);
    }
    // Shrinks the floor by the agent's radius, 3 cells or 1.5 units by default, so queries can
    // treat the agent as a point. The distance field and regions must be built from what remains.
    Require(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf), "erosion");
    Require(rcBuildDistanceField(&ctx, *chf), "the distance field");
    // The border size is 0 because the whole mesh is a single tile with no neighbours to stitch
    // to.
    Require(rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea), "regions");

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    Require(contours && rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours), "contours");
    RecastPtr<rcPolyMesh> polyMesh(rcAllocPolyMesh());
    Require(polyMesh && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polyMesh), "polygons");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Samples heights from the compact field, which therefore has to outlive the polygon mesh
    // step.
    Require(detail &&
                rcBuildPolyMeshDetail(&ctx, *polyMesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail),
            "the detail mesh");
    // Without this test an empty result would surface only as a failure of the mesh data step,
    // which says nothing about the cause.
    if (polyMesh->npolys == 0)
        throw std::runtime_error("navigation bake failed: no navigable polygon is left (obstacles or the agent's "
                                 "radius cover the floor)");
    // Recast leaves the flags for the caller to fill, and the filter rejects a polygon whose flags
    // share no bit with its include mask.
    for (int i = 0; i < polyMesh->npolys; ++i)
        polyMesh->flags[i] = kWalkableFlag;

    // The parameters only borrow these arrays, so polyMesh and detail must stay alive until
    // dtCreateNavMeshData has packed them into its own buffer.
    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike their cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::copy(std::begin(polyMesh->bmin), std::end(polyMesh->bmin), params.bmin);
    std::copy(std::begin(polyMesh->bmax), std::end(polyMesh->bmax), params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree speeds up the box lookups behind findNearestPoly.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    Require(dtCreateNavMeshData(&params, &data, &dataSize), "the mesh data");
    std::vector<std::uint8_t> bytes(data, data + dataSize);
    // The buffer came from Detour's allocator and must go back to it; the caller gets an
    // independent copy.
    dtFree(data);
    return bytes;
}

// Builds everything in a local Impl and moves it into the result last, so a throw never leaves a
// half-loaded mesh behind.
NavMesh NavMesh::FromData(std::vector<std::uint8_t> data)
{
    if (data.empty())
        throw std::runtime_error("navigation mesh data is empty");
    auto impl = std::make_unique<Impl>();
    impl->mesh.reset(dtAllocNavMesh());
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->mesh || !impl->query)
        throw std::runtime_error("navigation mesh: out of memory");
    // The mesh owns its tile data and frees it with dtFree, so the bytes go into Detour's allocation.
    auto* tile = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    std::memcpy(tile, data.data(), data.size());
    // Fails, for instance, when the header's magic number or version does not match.
    // DT_TILE_FREE_DATA hands the tile over only on success, so the failure branch has to free it.
    if (dtStatusFailed(impl->mesh->init(tile, static_cast<int>(data.size()), DT_TILE_FREE_DATA)))
    {
        dtFree(tile);
        throw std::runtime_error("navigation mesh data is not a mesh (a different build or a damaged file)");
    }
    // The query keeps the mesh's address. The mesh lives on the heap, so moving the NavMesh later
    // does not disturb it.
    if (dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxNodes)))
        throw std::runtime_error("navigation mesh: the query could not start");
    impl->filter.setIncludeFlags(kWalkableFlag);
    NavMesh mesh;
    mesh._impl = std::move(impl);
    return mesh;
}

int NavMesh::polygonCount() const
{
    if (!_impl)
        return 0;
    const dtNavMesh& mesh = *_impl->mesh;
    int count = 0;
    // A tile slot that holds no data has a null header and is passed over.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile != nullptr && tile->header != nullptr)
            count += tile->header->polyCount;
    return count;
}

// Snaps both ends to the mesh, finds a corridor of polygons between them, then pulls a straight
// line through it to get the corners. The result starts as Invalid, so each early return reports
// that with no corners. Though const, the search writes to the query's node pool, so threads must
// not run it on one NavMesh at the same time.
NavPath NavMesh::CalculatePath(const glm::vec3& start, const glm::vec3& end, float maxSnapDistance) const
{
    NavPath result;
    if (!_impl)
        return result;
    const dtNavMeshQuery& query = *_impl->query;
    const float extents[3] = {kSearchHorizontal, kSearchVertical, kSearchHorizontal};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 startOnMesh{};
    glm::vec3 endOnMesh{};
    // The lookup can succeed and still find nothing in the box, leaving the reference at 0, so
    // both are tested. The vectors are passed as three consecutive floats.
    if (dtStatusFailed(query.findNearestPoly(&start.x, extents, &_impl->filter, &startRef, &startOnMesh.x)) ||
        startRef == 0)
        return result;
    if (dtStatusFailed(query.findNearestPoly(&end.x, extents, &_impl->filter, &endRef, &endOnMesh.x)) || endRef == 0)
        return result;

    // A corridor longer than this buffer is cut off; its last polygon is then not endRef and the
    // path ends up Partial.
    std::array<dtPolyRef, kMaxPathPolygons> polys{};
    int polyCount = 0;
    const dtStatus status = query.findPath(startRef, endRef, &startOnMesh.x, &endOnMesh.x, &_impl->filter, polys.data(),
                                           &polyCount, kMaxPathPolygons);
    if (dtStatusFailed(status) || polyCount == 0)
        return result;

    glm::vec3 target = endOnMesh;
    // When the corridor stops short, the goal lies outside it, so the target becomes the point of
    // the last polygon closest to the goal.
    const bool reachedEndPolygon = polys[static_cast<std::size_t>(polyCount - 1)] == endRef;
    if (!reachedEndPolygon)
        query.closestPointOnPoly(polys[static_cast<std::size_t>(polyCount - 1)], &endOnMesh.x, &target.x, nullptr);

    std::array<float, kMaxPathPolygons * 3> straight{};
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(&startOnMesh.x, &target.x, polys.data(), polyCount, straight.data(),
                                              nullptr, nullptr, &cornerCount, kMaxPathPolygons)) ||
        cornerCount == 0)
        return result;
    for (int i = 0; i < cornerCount; ++i)
        result.corners.emplace_back(straight[static_cast<std::size_t>(i * 3)],
                                    straight[static_cast<std::size_t>(i * 3 + 1)],
                                    straight[static_cast<std::size_t>(i * 3 + 2)]);

    // Measured from the end as requested, not as snapped. With a limit of 1, an end 5 units off
    // the shore gives Partial even though its nearest polygon was reached; one 0.5 off gives
    // Complete.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || !reachedEndPolygon ||
                         HorizontalDistance(end, result.corners.back()) > maxSnapDistance;
    result.status = partial ? eNavPathStatus::Partial : eNavPathStatus::Complete;
    return result;
}

// Applies the same filter as the path search, so a point found here can also serve as a path end.
std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& position, const glm::vec3& searchExtents) const
{
    if (!_impl)
        return std::nullopt;
    dtPolyRef ref = 0;
    glm::vec3 nearest{};
    if (dtStatusFailed(
            _impl->query->findNearestPoly(&position.x, &searchExtents.x, &_impl->filter, &ref, &nearest.x)) ||
        ref == 0)
        return std::nullopt;
    return nearest;
}

// Uses the polygon vertices, not the detail mesh, so heights between them are flattened. A
// five-sided polygon yields the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4).
NavTriangulation NavMesh::CalculateTriangulation() const
{
    NavTriangulation result;
    if (!_impl)
        return result;
    const dtNavMesh& mesh = *_impl->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t)
    {
        const dtMeshTile* tile = mesh.getTile(t);
        if (tile == nullptr || tile->header == nullptr)
            continue;
        // Polygons number vertices within their own tile, so indices are shifted by what earlier
        // tiles have added.
        const int base = static_cast<int>(result.vertices.size());
        for (int v = 0; v < tile->header->vertCount; ++v)
            result.vertices.emplace_back(tile->verts[v * 3], tile->verts[v * 3 + 1], tile->verts[v * 3 + 2]);
        for (int p = 0; p < tile->header->polyCount; ++p)
        {
            const dtPoly& poly = tile->polys[p];
            // The other polygon type is an off-mesh link between two points, which has no surface.
            if (poly.getType() != DT_POLYTYPE_GROUND)
                continue;
            // Polygons are convex: a fan from the first vertex covers each exactly.
            for (int k = 2; k < poly.vertCount; ++k)
                result.indices.insert(result.indices.end(),
                                      {base + poly.verts[0], base + poly.verts[k - 1], base + poly.verts[k]});
        }
    }
    return result;
}

namespace
{
// A character's position is its 6-bit value in both directions, so reordering this would make
// stored text decode to different bytes.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

// Base64: three bytes form 24 bits, written as four 6-bit characters. Bytes 1, 2, 3 give the
// values 0, 16, 8, 3, or "AQID". Missing bytes count as 0 and their characters become '=', so a
// lone 1 is "AQ==".
std::string EncodeNavMeshData(const std::vector<std::uint8_t>& data)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    text.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3)
    {
        const std::uint32_t n = (std::uint32_t(data[i]) << 16) |
                                (i + 1 < data.size() ? std::uint32_t(data[i + 1]) << 8 : 0u) |
                                (i + 2 < data.size() ? std::uint32_t(data[i + 2]) : 0u);
        text += kAlphabet[(n >> 18) & 63];
        text += kAlphabet[(n >> 12) & 63];
        text += i + 1 < data.size() ? kAlphabet[(n >> 6) & 63] : '=';
        text += i + 2 < data.size() ? kAlphabet[n & 63] : '=';
    }
    return text;
}

// Reverses EncodeNavMeshData. Empty text gives no bytes; spaces and line breaks are rejected like
// other stray characters.
std::vector<std::uint8_t> DecodeNavMeshData(const std::string& text)
{
    if (text.size() % 4 != 0)
        throw std::runtime_error("navigation mesh text has a length that is not a multiple of 4");
    auto value = [](char c) -> int
    {
        const char* at = std::strchr(kAlphabet, c);
        // strchr also matches the terminating zero, which would otherwise pass as value 64. A '='
        // among a group's first two characters is caught here as well, since it is not in the
        // alphabet.
        if (c == '\0' || at == nullptr)
            throw std::runtime_error(std::string("navigation mesh text has a stray character '") + c + "'");
        return static_cast<int>(at - kAlphabet);
    };
    std::vector<std::uint8_t> data;
    data.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4)
    {
        const bool pad2 = text[i + 2] == '=';
        const bool pad3 = text[i + 3] == '=';
        // Padding may stand only in the last group, and a padded third character needs a padded
        // fourth.
        if ((pad2 && !pad3) || ((pad2 || pad3) && i + 4 != text.size()))
            throw std::runtime_error("navigation mesh text has padding in the middle");
        const std::uint32_t n = (std::uint32_t(value(text[i])) << 18) | (std::uint32_t(value(text[i + 1])) << 12) |
                                (pad2 ? 0u : std::uint32_t(value(text[i + 2])) << 6) |
                                (pad3 ? 0u : std::uint32_t(value(text[i + 3])));
        // Each cast keeps the low 8 bits. "AQ==" gives n = 16 << 12 = 65536, so this pushes 1 and
        // both padded bytes are left out.
        data.push_back(static_cast<std::uint8_t>(n >> 16));
        if (!pad2)
            data.push_back(static_cast<std::uint8_t>(n >> 8));
        if (!pad3)
            data.push_back(static_cast<std::uint8_t>(n));
    }
    return data;
}

} // namespace sf
