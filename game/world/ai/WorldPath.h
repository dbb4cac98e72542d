#pragma once
// A patrol route placed in an arena. Its points are authored relative to the object; when created they
// become world positions and the object moves to the origin, so world queries and stored points agree.

#include "engine/core/Component.h"
#include "game/world/ai/PlottedPathInfo.h"

#include <memory>

namespace sf
{

template <typename T> class TypeBuilder;

class WorldPath final : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldPath>& type);

    // Shared with the followers it is handed to.
    const std::shared_ptr<PlottedPathInfo>& path() const { return _path; }
    bool IsPathValid() const { return _path && _path->IsPathValid(); }
    glm::vec3 GetPointPosition(int index) const;
    glm::vec3 GetClosestPositionOnPath(const glm::vec3& position) const;
    // Replaces the points with a closed circle of `_generatePathShapePoints` points of radius
    // `_generatePathShapeRadius` round the object (a designer's tool).
    void GeneratePathShape();

    const std::vector<glm::vec3>& authoredPoints() const { return _points; }
    eLoopType authoredLoopType() const { return _loopType; }

protected:
    void Awake() override;

private:
    // The shared path of the points as world positions round the object's current position.
    void MakePath();

    std::vector<glm::vec3> _points;
    eLoopType _loopType = eLoopType::None;
    int _generatePathShapePoints = 8;
    float _generatePathShapeRadius = 10.0f;
    bool _generateShape = false;
    std::shared_ptr<PlottedPathInfo> _path;
};

} // namespace sf
