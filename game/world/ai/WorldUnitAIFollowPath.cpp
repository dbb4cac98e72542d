/*
 * Keeps a ship on its target path by moving a steering point ahead of it and turning the ship
 * towards that point. SetTargetPath stores the path, and each FixedUpdate then runs Step, where
 * RefreshCurrentPath picks the path to walk, MoveSteeringPoint walks it, and the drive and heading
 * go to the movement part. The current path is either the target path or the plotted return path.
 * Two point indices remember the segment the walk has reached, so it goes on from there at the
 * next step.
 */
#include "game/world/ai/WorldUnitAIFollowPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/ai/WorldNavMesh.h"
#include "game/world/units/MathEx.h"
#include "game/world/units/WorldUnitBaseMovement.h"

#include <glm/geometric.hpp>

namespace sf
{

void WorldUnitAIFollowPath::RegisterType(TypeBuilder<WorldUnitAIFollowPath>& type)
{
    type.Field("_lookAheadDistance", &WorldUnitAIFollowPath::_lookAheadDistance,
               "how far ahead along the path the ship steers to");
}

void WorldUnitAIFollowPath::Awake()
{
    _movement = gameObject().GetComponentInParent<WorldUnitBaseMovement>();
}

WorldUnitBaseMovement* WorldUnitAIFollowPath::movement() const
{
    return _movement.Get();
}

glm::vec3 WorldUnitAIFollowPath::shipPosition() const
{
    const WorldUnitBaseMovement* movement = _movement.Get();
    return movement != nullptr ? movement->position() : transform().position();
}

bool WorldUnitAIFollowPath::SetTargetPath(std::shared_ptr<PlottedPathInfo> path, float speedMultiplier)
{
    if (!path || !path->IsPathValid() || (path->isLooping() && path->totalLength() <= 0.0f))
        return false;
    // Every hand-over sets the multiplier, which also ends a boost that shares it.
    _speedMultiplier = speedMultiplier;
    // Without a movement part the path is still accepted and Step still computes the steering, but
    // nothing receives it.
    if (WorldUnitBaseMovement* movement = _movement.Get())
        movement->ApplySpeedMultiplier(speedMultiplier);
    _targetPath = std::move(path);
    // A return path leads back to the previous target path, so it must go before
    // RefreshCurrentPath can choose it for the new one. Handing over the path already being walked
    // keeps the segment indices, because the refresh stops early when the current path does not
    // change.
    _returnPath.reset();
    RefreshCurrentPath(shipPosition());
    return true;
}

bool WorldUnitAIFollowPath::IsTargetingEndOfPath() const
{
    if (!_targetPath || _targetPath->isLooping() || _targetPath->points().empty())
        return false;
    // The steering point is computed, not copied from the last point, so equality is tested within
    // 0.01.
    return glm::distance(_currentPathTargetPosition, _targetPath->points().back()) <= 0.01f;
}

void WorldUnitAIFollowPath::FixedUpdate()
{
    if (_targetPath)
        Step(shipPosition());
}

void WorldUnitAIFollowPath::Step(const glm::vec3& shipPosition)
{
    if (_targetPath)
    {
        RefreshCurrentPath(shipPosition);
        if (_currentPath)
            MoveSteeringPoint(shipPosition);
    }
    _forwardDrive = _currentPath ? 1.0f : 0.0f;
    glm::vec3 direction = _currentPathTargetPosition - shipPosition;
    // Only the horizontal direction counts, so a height difference between path and ship never
    // pitches the ship.
    direction.y = 0.0f;
    // On the steering point itself there is no direction: the ship keeps its facing.
    _targetRotation = math::LookRotation(direction, math::kUp, _targetRotation);
    if (WorldUnitBaseMovement* movement = _movement.Get())
    {
        movement->SetDefaultPositionMovement(_forwardDrive);
        movement->SetTargetRotation(_targetRotation);
    }
}

void WorldUnitAIFollowPath::RefreshCurrentPath(const glm::vec3& shipPosition)
{
    const glm::vec3 closest = _targetPath->GetClosetPositionOnPath(shipPosition);
    std::shared_ptr<PlottedPathInfo> wanted = _targetPath;
    // With a look-ahead of 5 the ship counts as strayed beyond 10 units from the target path. The
    // return path is plotted only when there is none, so a strayed ship does not plot a new one at
    // every step.
    if (glm::distance(closest, shipPosition) > 2.0f * _lookAheadDistance)
    {
        if (!_returnPath)
            _returnPath = PlottedPathInfo::CreateOnNavMesh(WorldNavMesh::Current(world()), shipPosition, closest);
        // If no return path can be plotted the ship stays on its current path, and if it has none
        // either, Step sets the drive to 0.
        wanted = _returnPath ? _returnPath : _currentPath;
    }
    if (wanted == _currentPath || !wanted)
        return;
    _currentPath = wanted;
    // The indices and direction belong to one path, so a change of path starts them again from the
    // segment closest to the ship.
    _currentPathDirection = 1;
    _currentPathTargetPosition = _currentPath->GetClosetPositionOnPath(shipPosition);
    _currentPath->GetClosetSegmentOnPath(shipPosition, _currentPatTargetPointIndexLast, _currentPathTargetPointIndex);
}

void WorldUnitAIFollowPath::MoveSteeringPoint(const glm::vec3& shipPosition)
{
    const PlottedPathInfo& path = *_currentPath;
    const glm::vec3 firstC =
        MathEx::ClosestPositionOnLine(path.GetPointPosition(_currentPatTargetPointIndexLast),
                                      path.GetPointPosition(_currentPathTargetPointIndex), shipPosition);
    glm::vec3 c = firstC;
    _currentPathTargetPosition = c;
    // The sideways distance to the path is taken off the look-ahead: 2 units off the path with a
    // look-ahead of 5 leaves 3 to walk along it. At 5 units or more nothing is left, and the ship
    // steers straight for the closest point.
    float remaining = _lookAheadDistance - glm::distance(shipPosition, c);
    // A path of length 0 never uses up `remaining`; and however far ahead the ship looks, a walk past
    // every point once more than the look-ahead needs has nothing new to find.
    if (path.totalLength() <= 0.0f)
        return;
    // With 3 points, a length of 2 and a look-ahead of 5 this is 3 * (2 + 2) = 12.
    const int maxSteps =
        static_cast<int>(path.points().size()) * (2 + static_cast<int>(_lookAheadDistance / path.totalLength()));
    for (int step = 0; remaining > 0.0f && step <= maxSteps; ++step)
    {
        const glm::vec3 n = path.GetPointPosition(_currentPathTargetPointIndex);
        const float d = glm::distance(c, n);
        if (remaining < d)
        {
            // With 3 left and 4 to the next point, the steering point lies 3/4 of the way there.
            // The division is never by 0, since d is larger than a positive remainder here.
            _currentPathTargetPosition = c + (n - c) * (remaining / d);
            return;
        }
        _currentPatTargetPointIndexLast = _currentPathTargetPointIndex;
        int next = _currentPathTargetPointIndex;
        if (!path.GetNextPointIndex(_currentPatTargetPointIndexLast, next, _currentPathDirection))
        {
            // The path ends before the look-ahead is used up, so the steering point falls back to
            // the closest point found at the start. Both indices now name the point where the path
            // ended.
            _currentPathTargetPosition = firstC;
            return;
        }
        _currentPathTargetPointIndex = next;
        c = n;
        remaining -= d;
    }
}

} // namespace sf
