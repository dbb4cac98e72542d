/*
 * Spends a bot's owed perk picks in one evaluation of the node. Awake finds the ship above the
 * node, and OnEvaluate goes from it to the user's perks, then draws and adds perks until no pick
 * is owed or nothing is offered.
 */
#include "game/world/perks/WorldUnitBaseAINodeSelectPerk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/world/perks/IWorldPerkUser.h"
#include "game/world/perks/PerkData.h"
#include "game/world/units/WorldUnitUser.h"

namespace sf
{

void WorldUnitBaseAINodeSelectPerk::RegisterType(TypeBuilder<WorldUnitBaseAINodeSelectPerk>& type)
{
    type.Inherits<BehaviorTree::Node>();
}

void WorldUnitBaseAINodeSelectPerk::Awake()
{
    Node::Awake();
    _unit = gameObject().GetComponentInParent<WorldUnitUser>();
}

BehaviorTree::eNodeStatus WorldUnitBaseAINodeSelectPerk::OnEvaluate()
{
    WorldUnitUser* unit = _unit.Get();
    std::shared_ptr<IWorldUnitUserPerks> perks = unit != nullptr ? unit->userData().perks.lock() : nullptr;
    // The cast of a null pointer gives null, so the one check below covers a missing ship, an
    // expired user and one without this interface. The local shared pointer keeps the user alive
    // through the loop.
    auto* user = dynamic_cast<IWorldPerkUser*>(perks.get());
    if (user == nullptr)
        return BehaviorTree::eNodeStatus::Success;
    Random& random = Random::Of(world());
    while (user->perkSelectableCount() > 0)
    {
        // Drawn anew for each pick, since the last one may have brought a perk to its maximum.
        const std::vector<std::shared_ptr<const PerkData>> offered = user->GenerateListOfRandomSelectablePerks(random);
        if (offered.empty())
            break;
        const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(offered.size())));
        user->TryAddActivePerk(*offered[pick], true);
    }
    return BehaviorTree::eNodeStatus::Success;
}

} // namespace sf
