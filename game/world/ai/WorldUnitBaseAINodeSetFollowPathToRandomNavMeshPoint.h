#pragma once
// Wander: sails to a random point of the navigation mesh (area-weighted) and keeps that destination until
// the ship is steering onto it, then draws the next one.

#include "game/world/ai/WorldUnitBaseAINodeSetFollowPath.h"

#include <memory>
#include <random>

namespace sf
{

class WorldUnitBaseAINodeSetFollowPathToRandomNavMeshPoint final : public WorldUnitBaseAINodeSetFollowPath
{
public:
    const std::shared_ptr<PlottedPathInfo>& plottedPath() const { return _plottedPath; }

protected:
    void Awake() override;
    BehaviorTree::eNodeStatus OnEvaluate() override;

private:
    std::shared_ptr<PlottedPathInfo> _plottedPath;
    // Seeded from the world's random source, so a seeded battle wanders the same way.
    std::mt19937 _random;
};

} // namespace sf
