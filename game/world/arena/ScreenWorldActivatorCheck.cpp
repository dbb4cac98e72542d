/*
 * Walks one arena scene and reports each wiring mistake as a fault. CheckArenaActivators drives
 * it: groups first, then activators, then objectives, then the depletion and picked-perks
 * objectives, which have needs of their own. All<T> gathers the components for each step, and a
 * fault is named by the caller's where plus the object's path. No step returns early after a
 * fault, so one object can be reported for several reasons. The arena scene is only read; the
 * picked-perks step may build the battle HUD in a separate scene.
 */
#include "game/world/arena/ScreenWorldActivatorCheck.h"

#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/content/ContentCheck.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/world/arena/ScreenWorldActivatorGroup.h"
#include "game/world/arena/ScreenWorldComponentActivator.h"
#include "game/world/arena/ScreenWorldDialogueActivator.h"
#include "game/world/arena/ScreenWorldElementTransitionActivator.h"
#include "game/world/arena/ScreenWorldItemSpawnPointActivator.h"
#include "game/world/arena/ScreenWorldNpcSpawnPointActivator.h"
#include "game/world/arena/ScreenWorldObjectiveCompleteActivator.h"
#include "game/world/arena/ScreenWorldObjectiveDepleteItemSpawnPoint.h"
#include "game/world/arena/ScreenWorldObjectiveDepleteUnitNpcSpawnPoint.h"
#include "game/world/arena/ScreenWorldObjectivePickedPerks.h"
#include "game/world/arena/ScreenWorldOnboardingDialogueActivator.h"
#include "game/world/arena/ScreenWorldTimelineActivator.h"
#include "game/world/perks/ScreenWorldUIPerkSelector.h"

#include <vector>

namespace sf
{

namespace
{

// Collects in root order. The same vector goes into each call, so this relies on
// GetComponentsInChildren adding to it; a call that cleared it would leave only the last root's
// components.
template <typename T> std::vector<T*> All(const Scene& scene)
{
    std::vector<T*> found;
    for (GameObject* root : scene.roots())
        root->GetComponentsInChildren(found, true);
    return found;
}

// Reports one fault per empty entry: a list of three groups with two empty references gives two
// faults. A list with no entries passes.
void CheckGroupList(ContentCheckContext& ctx, const std::string& node, const char* field,
                    const std::vector<Ref<ScreenWorldActivatorGroup>>& groups)
{
    for (const Ref<ScreenWorldActivatorGroup>& group : groups)
        if (!group)
            ctx.Fault(node, std::string(field) + " has an empty group reference");
}

// The tests are separate rather than an else-if chain because one activator can match several. A
// dialogue activator is also a progression activator, so with an empty _dialogueId and one empty
// entry in its groups to activate it gets two faults, or three if it has no group either.
void CheckActivator(ContentCheckContext& ctx, const std::string& node, const ScreenWorldActivator& activator)
{
    if (activator.group() == nullptr)
        ctx.Fault(node, activator.typeName() + " is on no activator group: nothing switches it");
    if (const auto* progression = dynamic_cast<const ScreenWorldProgressionActivator*>(&activator))
    {
        CheckGroupList(ctx, node, "_completeActivateGroups", progression->completeActivateGroups());
        CheckGroupList(ctx, node, "_completeDeactivateGroups", progression->completeDeactivateGroups());
    }
    if (const auto* complete = dynamic_cast<const ScreenWorldObjectiveCompleteActivator*>(&activator);
        complete != nullptr && complete->objectives().empty())
        ctx.Fault(node, "an objective-complete activator without objectives never completes");
    if (const auto* npc = dynamic_cast<const ScreenWorldNpcSpawnPointActivator*>(&activator);
        npc != nullptr && npc->spawnPoints().empty())
        ctx.Fault(node, "an NPC spawn-point activator needs NPC spawn points under it");
    if (const auto* item = dynamic_cast<const ScreenWorldItemSpawnPointActivator*>(&activator);
        item != nullptr && item->spawnPoints().empty())
        ctx.Fault(node, "an item spawn-point activator needs item spawn points under it");
    if (const auto* component = dynamic_cast<const ScreenWorldComponentActivator*>(&activator);
        component != nullptr && component->component() == nullptr)
        ctx.Fault(node, "a component activator needs its _component");
    // Looked up on the activator's own object because the activator itself searches there and no
    // further.
    if (dynamic_cast<const ScreenWorldElementTransitionActivator*>(&activator) != nullptr &&
        activator.gameObject().GetComponent<ScreenElementTransition>() == nullptr)
        ctx.Fault(node, "an element-transition activator needs an element transition on its object");
    if (dynamic_cast<const ScreenWorldTimelineActivator*>(&activator) != nullptr &&
        activator.gameObject().GetComponent<TimelineDirector>() == nullptr)
        ctx.Fault(node, "a timeline activator needs a TimelineDirector on its object");
    if (const auto* dialogue = dynamic_cast<const ScreenWorldDialogueActivator*>(&activator);
        dialogue != nullptr && dialogue->dialogueId().empty())
        ctx.Fault(node, "a dialogue activator needs its _dialogueId");
    if (const auto* onboarding = dynamic_cast<const ScreenWorldOnboardingDialogueActivator*>(&activator);
        onboarding != nullptr && onboarding->dialogueText() == nullptr)
        ctx.Fault(node, "an onboarding dialogue activator needs its _dialogueText");
}

// One body serves the NPC and item kinds. The two tests are independent, so an objective with
// neither spawn points nor a controller gets two faults.
template <typename TObjective>
void CheckDepletion(ContentCheckContext& ctx, const Scene& scene, const std::string& where)
{
    for (TObjective* objective : All<TObjective>(scene))
    {
        const std::string node = where + ": " + objective->gameObject().Path();
        if (objective->spawnPoints().empty())
            ctx.Fault(node, "a depletion objective needs spawn points under it");
        if (objective->controller() == nullptr)
            ctx.Fault(node, "a depletion objective needs its controller above it");
    }
}

// The HUD every arena's content section places; a picked-perks objective without a selector of its own
// watches the one in it.
constexpr const char* kBattleHudTemplate = "World/Hud/BattleHud";

// Builds the HUD template in a scratch scene and looks for a selector in it. False covers a
// missing template and one that fails to load as well as a HUD without a selector.
bool BattleHudHasPerkSelector(ContentCheckContext& ctx)
{
    if (!ctx.catalog().Contains(kBattleHudTemplate))
        return false;
    World& world = ctx.documents().world();
    Scene& scratch = world.CreateScene("ContentCheck BattleHud");
    bool found = false;
    try
    {
        if (GameObject* hud = ctx.documents().InstantiateTemplate(kBattleHudTemplate, nullptr, &scratch))
            found = hud->GetComponentInChildren<ScreenWorldUIPerkSelector>(true) != nullptr;
    }
    catch (const ContentError&)
    {
        // The template's own check reports why it does not load.
    }
    // Reached after a failed load too, since the catch falls through, so the scratch scene does
    // not stay in the world. The answer is already held as a bool and does not depend on the HUD
    // any more.
    world.UnloadScene(scratch);
    world.RunDestructionPass();
    return found;
}

// Goes over the objectives twice so that the HUD is built at most once per call, and not at all
// when each objective has its own selector. With three objectives, two of them without one, and no
// selector in the HUD, it builds the HUD once and reports two faults.
void CheckPickedPerks(ContentCheckContext& ctx, const Scene& scene, const std::string& where)
{
    const std::vector<ScreenWorldObjectivePickedPerks*> objectives = All<ScreenWorldObjectivePickedPerks>(scene);
    bool reliesOnHud = false;
    for (ScreenWorldObjectivePickedPerks* objective : objectives)
    {
        reliesOnHud = reliesOnHud || objective->ownPerkSelector() == nullptr;
        ctx.Count("picked-perks objectives");
    }
    if (reliesOnHud && !BattleHudHasPerkSelector(ctx))
        for (ScreenWorldObjectivePickedPerks* objective : objectives)
            if (objective->ownPerkSelector() == nullptr)
                ctx.Fault(where + ": " + objective->gameObject().Path(),
                          std::string("a picked-perks objective needs its _uiPerkSelector, or a perk selector in ") +
                              kBattleHudTemplate);
}

} // namespace

void CheckArenaActivators(ContentCheckContext& ctx, const Scene& scene, const std::string& where)
{
    for (ScreenWorldActivatorGroup* group : All<ScreenWorldActivatorGroup>(scene))
    {
        // The list is read from the group's own object, so a group whose activators all sit on
        // child objects is reported too.
        if (group->activators().empty())
            ctx.Fault(where + ": " + group->gameObject().Path(), "an activator group without activators does nothing");
        ctx.Count("activator groups");
    }
    for (ScreenWorldActivator* activator : All<ScreenWorldActivator>(scene))
        CheckActivator(ctx, where + ": " + activator->gameObject().Path(), *activator);
    // Only the objective's own object is searched; an objective-complete activator on a parent
    // does not count.
    for (ScreenWorldObjective* objective : All<ScreenWorldObjective>(scene))
        if (objective->gameObject().GetComponent<ScreenWorldObjectiveCompleteActivator>() == nullptr)
            ctx.Fault(where + ": " + objective->gameObject().Path(),
                      "an objective needs an objective-complete activator on its object to switch it");
    CheckDepletion<ScreenWorldObjectiveDepleteUnitNpcSpawnPoint>(ctx, scene, where);
    CheckDepletion<ScreenWorldObjectiveDepleteItemSpawnPoint>(ctx, scene, where);
    CheckPickedPerks(ctx, scene, where);
}

} // namespace sf
