#pragma once
// The bots' way of using their perk picks: spends every owed pick at once, each on a uniformly random perk
// of the offered list. Picks that cannot be spent (every perk at its maximum) stay owed. Always Success.

#include "engine/core/Object.h"
#include "game/world/ai/BehaviorTree.h"

namespace sf
{

class WorldUnitUser;

class WorldUnitBaseAINodeSelectPerk final : public BehaviorTree::Node
{
public:
    static void RegisterType(TypeBuilder<WorldUnitBaseAINodeSelectPerk>& type);

protected:
    void Awake() override;
    BehaviorTree::eNodeStatus OnEvaluate() override;

private:
    Ref<WorldUnitUser> _unit;
};

} // namespace sf
