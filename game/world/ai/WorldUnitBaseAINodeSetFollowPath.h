#pragma once
// What the tree's path nodes share: the ship's movement and path follower, found on or above the node,
// and the one way a chosen path is handed to the follower.

#include "engine/core/Object.h"
#include "game/world/ai/BehaviorTree.h"

#include <glm/vec3.hpp>

#include <memory>

namespace sf
{

class PlottedPathInfo;
class WorldUnitAIFollowPath;
class WorldUnitBaseMovement;

class WorldUnitBaseAINodeSetFollowPath : public BehaviorTree::Node
{
public:
    WorldUnitBaseMovement* movement() const;
    WorldUnitAIFollowPath* followPath() const;

protected:
    void Awake() override;

    // Speed multiplier, then the follower takes the path; false when there is no follower or the follower
    // refuses the path (nowhere to steer to).
    bool HandOver(const std::shared_ptr<PlottedPathInfo>& path, float speedMultiplier) const;
    // A None path on the arena's navigation mesh from the ship to `destination`, or null.
    std::shared_ptr<PlottedPathInfo> PlotFromShip(const glm::vec3& destination) const;
    glm::vec3 shipPosition() const;

private:
    Ref<WorldUnitBaseMovement> _movement;
    Ref<WorldUnitAIFollowPath> _followPath;
};

} // namespace sf
