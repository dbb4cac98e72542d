/*
 * Turns points authored around an object into a world-space patrol route. On creation the optional
 * circle comes first, then the path is built from the object's position, and only then does the
 * object move to the origin. Both position queries dereference that path, so they need creation to
 * have run.
 */
#include "game/world/ai/WorldPath.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace sf
{

void WorldPath::RegisterType(TypeBuilder<WorldPath>& type)
{
    type.Field("_points", &WorldPath::_points, "points relative to the object; at least 2 to be used")
        .Field("_loopType", &WorldPath::_loopType, "None, Loop or PingPong")
        .Field("_generatePathShapePoints", &WorldPath::_generatePathShapePoints, "points of a generated circle")
        .Field("_generatePathShapeRadius", &WorldPath::_generatePathShapeRadius, "radius of a generated circle")
        .Field("_generateShape", &WorldPath::_generateShape, "generate the circle when created (designers)");
}

void WorldPath::Awake()
{
    if (_generateShape)
        GeneratePathShape();
    // Must come before the move: an object at (100, 0, 50) with a point (5, 0, 0) stores (105, 0,
    // 50), whereas zeroing first would store (5, 0, 0).
    MakePath();
    transform().SetPosition(glm::vec3(0.0f));
}

void WorldPath::MakePath()
{
    const glm::vec3 origin = transform().position();
    std::vector<glm::vec3> world;
    world.reserve(_points.size());
    for (const glm::vec3& p : _points)
        world.push_back(origin + p);
    // A fresh object on each call, so a follower that holds the former path stays on it.
    _path = std::make_shared<PlottedPathInfo>(std::move(world), _loopType);
}

glm::vec3 WorldPath::GetPointPosition(int index) const
{
    return transform().position() + _path->GetPointPosition(index);
}

glm::vec3 WorldPath::GetClosestPositionOnPath(const glm::vec3& position) const
{
    const glm::vec3 origin = transform().position();
    return origin + _path->GetClosetPositionOnPath(position - origin);
}

void WorldPath::GeneratePathShape()
{
    // Offsets round (0, 0, 0) of the path's frame: the object's position is added when the path is made.
    _points.clear();
    const int count = std::max(_generatePathShapePoints, 0);
    for (int i = 0; i < count; ++i)
    {
        // With 8 points and radius 10 a step is 45 degrees: point 0 is (0, 0, 10), point 2 is (10,
        // 0, 0). A count of 0 skips the loop, so it is never a divisor.
        const float yaw = glm::radians(360.0f / static_cast<float>(count) * static_cast<float>(i));
        _points.emplace_back(std::sin(yaw) * _generatePathShapeRadius, 0.0f, std::cos(yaw) * _generatePathShapeRadius);
    }
    _loopType = eLoopType::Loop;
    if (_path)
        MakePath();
}

} // namespace sf
