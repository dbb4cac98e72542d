#pragma once
// A polyline AI ships follow, with its looping rule: drawn in an arena (a patrol route) or plotted on the
// navigation mesh at run time. Paths are shared and compared by identity, so they are held by shared_ptr.

#include <glm/vec3.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace sf
{

class NavMesh;
struct NavPath;

enum class eLoopType
{
    None = 0,
    Loop = 1,
    PingPong = 2
};
std::string_view ToText(eLoopType type);
bool EnumFromText(std::string_view text, eLoopType& out);

class PlottedPathInfo
{
public:
    PlottedPathInfo(std::vector<glm::vec3> points, eLoopType loopType);

    const std::vector<glm::vec3>& points() const { return _points; }
    eLoopType loopType() const { return _loopType; }
    int segmentCount() const { return _segmentCount; }
    // Loop and PingPong never end.
    bool isLooping() const { return _loopType != eLoopType::None; }
    bool IsPathValid() const { return _points.size() >= 2; }
    // The sum of the segments, the closing one of a Loop included.
    float totalLength() const { return _totalLength; }

    const glm::vec3& GetPointPosition(int index) const;
    // Whether a next point exists; writes it and may reverse `pathDirection` on a PingPong path.
    bool GetNextPointIndex(int index, int& outNextPointIndex, int& pathDirection) const;
    glm::vec3 GetClosetPositionOnPath(const glm::vec3& position) const;
    // The segment whose nearest point is nearest (the first on ties): start and (start + 1) mod count.
    void GetClosetSegmentOnPath(const glm::vec3& position, int& outIndexA, int& outIndexB) const;

    // A None path of the query's corners; null when there are fewer than 2.
    static std::shared_ptr<PlottedPathInfo> CreateFromNavMesh(const NavPath& navMeshPath);
    // Null unless the mesh answers a complete path of at least 2 corners.
    static std::shared_ptr<PlottedPathInfo> CreateOnNavMesh(const NavMesh* navMesh, const glm::vec3& startPosition,
                                                            const glm::vec3& endPosition);

private:
    struct ClosestOnPath
    {
        glm::vec3 position{0.0f};
        int segment = 0;
    };
    // The nearest point of the segments (the first on ties); the first point when there is no segment.
    ClosestOnPath FindClosestOnPath(const glm::vec3& position) const;

    std::vector<glm::vec3> _points;
    eLoopType _loopType;
    int _segmentCount;
    float _totalLength = 0.0f;
};

// 0 for an invalid path or fewer than 2 corners, otherwise the sum of the corner-to-corner distances.
float GetPathLength(const NavPath& path);

} // namespace sf
