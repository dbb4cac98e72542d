#pragma once
// Revive: sails to the nearest user spawn point waiting for its user (where that user sank), so the
// revive area there fills; keeps that course while the user still waits.

#include "game/world/ai/WorldUnitBaseAINodeSetFollowPath.h"

#include <memory>

namespace sf
{

class WorldUnitBaseAINodeSetFollowPathToReviveUnit final : public WorldUnitBaseAINodeSetFollowPath
{
public:
    const std::shared_ptr<PlottedPathInfo>& plottedPath() const { return _plottedPath; }
    Component* currentTargetSpawnPoint() const;

protected:
    BehaviorTree::eNodeStatus OnEvaluate() override;

private:
    Ref<Component> _currentTargetSpawnPoint;
    std::shared_ptr<PlottedPathInfo> _plottedPath;
};

} // namespace sf
