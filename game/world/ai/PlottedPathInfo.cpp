/*
 * Holds a fixed list of points with a looping rule, and answers where a follower goes next and
 * which part of the path is nearest to it. The constructor works out the segment count and total
 * length once, and the points do not change afterwards, so both stay correct. Segment s runs from
 * point s to point (s + 1) mod n, which is how a Loop closes on itself. The two factories turn
 * navigation mesh queries into non-looping paths and answer null when there is nothing to follow.
 */
#include "game/world/ai/PlottedPathInfo.h"

#include "engine/nav/NavMesh.h"
#include "game/world/units/MathEx.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <stdexcept>

namespace sf
{

std::string_view ToText(eLoopType type)
{
    switch (type)
    {
    case eLoopType::None:
        return "None";
    case eLoopType::Loop:
        return "Loop";
    case eLoopType::PingPong:
        return "PingPong";
    }
    return "None";
}

bool EnumFromText(std::string_view text, eLoopType& out)
{
    // The match is exact, case included, and `out` is left untouched when no name matches.
    for (eLoopType type : {eLoopType::None, eLoopType::Loop, eLoopType::PingPong})
        if (ToText(type) == text)
            return out = type, true;
    return false;
}

float GetPathLength(const NavPath& path)
{
    // A path that is not complete is still measured, as long as its status is not Invalid.
    if (path.status == eNavPathStatus::Invalid || path.corners.size() < 2)
        return 0.0f;
    float length = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += glm::distance(path.corners[i - 1], path.corners[i]);
    return length;
}

// Four points make 4 segments on a Loop and 3 otherwise. The counts read _points, not the
// parameter, which has already been moved from; this relies on _points being declared before
// _segmentCount.
PlottedPathInfo::PlottedPathInfo(std::vector<glm::vec3> points, eLoopType loopType)
    : _points(std::move(points)), _loopType(loopType),
      _segmentCount(loopType == eLoopType::Loop ? static_cast<int>(_points.size())
                                                : std::max(0, static_cast<int>(_points.size()) - 1))
{
    for (int s = 0; s < _segmentCount && _points.size() >= 2; ++s)
        _totalLength += glm::distance(_points[static_cast<std::size_t>(s)],
                                      _points[static_cast<std::size_t>((s + 1) % static_cast<int>(_points.size()))]);
}

const glm::vec3& PlottedPathInfo::GetPointPosition(int index) const
{
    if (_points.empty())
        throw std::out_of_range("a path with no points has no point position");
    const int n = static_cast<int>(_points.size());
    // The second modulo brings negative indices into range: with 4 points, -1 gives (-1 + 4) % 4 =
    // 3.
    return _points[static_cast<std::size_t>(((index % n) + n) % n)];
}

bool PlottedPathInfo::GetNextPointIndex(int index, int& outNextPointIndex, int& pathDirection) const
{
    const int n = static_cast<int>(_points.size());
    if (n == 0)
    {
        outNextPointIndex = index;
        return false;
    }
    switch (_loopType)
    {
    case eLoopType::None:
    {
        const int next = index + pathDirection;
        if (next < 0 || next >= n)
        {
            // At either end of a None path the follower stays on its current index and the
            // direction is kept.
            outNextPointIndex = index;
            return false;
        }
        outNextPointIndex = next;
        return true;
    }
    case eLoopType::Loop:
        // Wraps both ways: with 4 points, going back from 0 gives 3.
        outNextPointIndex = (((index + pathDirection) % n) + n) % n;
        return true;
    case eLoopType::PingPong:
    {
        const int next = index + pathDirection;
        if (next < 0 || next >= n)
        {
            // Turns at an end: with 4 points, at index 3 with direction 1, the next would be 4, so
            // the direction becomes -1 and the result is 2.
            const int oldDirection = pathDirection;
            pathDirection = -pathDirection;
            // A single point has nowhere to turn to.
            outNextPointIndex = std::clamp(index - oldDirection, 0, n - 1);
        }
        else
        {
            outNextPointIndex = next;
        }
        return true;
    }
    }
    return false;
}

PlottedPathInfo::ClosestOnPath PlottedPathInfo::FindClosestOnPath(const glm::vec3& position) const
{
    ClosestOnPath best;
    if (_points.empty())
    {
        best.position = position;
        return best;
    }
    // Starting from the first point gives an answer even when there is no segment to test.
    best.position = _points.front();
    float bestDistance = glm::distance(best.position, position);
    const int n = static_cast<int>(_points.size());
    for (int s = 0; s < _segmentCount; ++s)
    {
        const glm::vec3 candidate = MathEx::ClosestPositionOnLine(
            _points[static_cast<std::size_t>(s)], _points[static_cast<std::size_t>((s + 1) % n)], position);
        const float distance = glm::distance(candidate, position);
        // Strictly less, so that on a tie the earlier segment is kept.
        if (distance < bestDistance)
        {
            best.position = candidate;
            best.segment = s;
            bestDistance = distance;
        }
    }
    return best;
}

glm::vec3 PlottedPathInfo::GetClosetPositionOnPath(const glm::vec3& position) const
{
    return FindClosestOnPath(position).position;
}

void PlottedPathInfo::GetClosetSegmentOnPath(const glm::vec3& position, int& outIndexA, int& outIndexB) const
{
    const int n = static_cast<int>(_points.size());
    outIndexA = FindClosestOnPath(position).segment;
    // On a closed path of 4 points, segment 3 gives the pair 3 and 0. With one point or none both
    // indices are 0, so a caller must check for an empty path before using them.
    outIndexB = n > 1 ? (outIndexA + 1) % n : 0;
}

std::shared_ptr<PlottedPathInfo> PlottedPathInfo::CreateFromNavMesh(const NavPath& navMeshPath)
{
    // Only the corner count is checked here, not the status; CreateOnNavMesh rejects incomplete
    // paths before calling this.
    if (navMeshPath.corners.size() < 2)
        return nullptr;
    return std::make_shared<PlottedPathInfo>(navMeshPath.corners, eLoopType::None);
}

std::shared_ptr<PlottedPathInfo>
PlottedPathInfo::CreateOnNavMesh(const NavMesh* navMesh, const glm::vec3& startPosition, const glm::vec3& endPosition)
{
    if (navMesh == nullptr)
        return nullptr;
    const NavPath path = navMesh->CalculatePath(startPosition, endPosition);
    if (path.status != eNavPathStatus::Complete)
        return nullptr;
    return CreateFromNavMesh(path);
}

} // namespace sf
