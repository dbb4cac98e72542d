/*
 * Switches the activators on a group's object on and off, and finds the group a battle opens with.
 * The context group passed in goes unchanged to each activator. The group keeps no active flag
 * itself, so a second Activate reaches the activators again and it is up to them to ignore it.
 * Both directions run through ForEachActivator, which has to cope with the arena being torn down
 * midway.
 */
#include "game/world/arena/ScreenWorldActivatorGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/world/arena/ScreenWorldActivator.h"
#include "game/world/battle/BattleAnalytics.h"
#include "game/world/battle/IBattleScreen.h"

namespace sf
{

namespace
{

// Searches depth first, each object before its children. An object with the right name but no
// group component does not end the search, which goes on into its children and then its siblings.
ScreenWorldActivatorGroup* FindNamedGroup(const GameObject& object)
{
    if (object.name() == ScreenWorldActivatorGroup::kStartingGroupName)
        if (auto* group = object.GetComponent<ScreenWorldActivatorGroup>())
            return group;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (ScreenWorldActivatorGroup* found = FindNamedGroup(*object.child(i)))
            return found;
    return nullptr;
}

} // namespace

void ScreenWorldActivatorGroup::RegisterType(TypeBuilder<ScreenWorldActivatorGroup>& type)
{
    type.Field("_analyticsReferenceId", &ScreenWorldActivatorGroup::_analyticsReferenceId,
               "sent with each activation as \"Battle Activator Id\"; empty sends nothing");
}

std::vector<ScreenWorldActivator*> ScreenWorldActivatorGroup::activators() const
{
    std::vector<ScreenWorldActivator*> found;
    gameObject().GetComponents(found);
    return found;
}

IBattleScreen* ScreenWorldActivatorGroup::battleScreen() const
{
    return FindBattleScreen(gameObject());
}

IBattleScreen* ScreenWorldActivatorGroup::FindBattleScreen(const GameObject& object)
{
    if (auto* above = object.GetComponentInParent<IBattleScreen>())
        return above;
    return object.world().service<IBattleScreen>();
}

void ScreenWorldActivatorGroup::Activate(ScreenWorldActivatorGroup& contextGroup)
{
    if (!_analyticsReferenceId.empty())
    {
        // The screen may be null, and the event then still goes out with an empty Battle Id. It is
        // sent before the activators run, since one of them may end the battle.
        const IBattleScreen* screen = battleScreen();
        SendBattleAnalyticsEvent(world(), "Battle Progressive Activator Activated",
                                 Json{{"Battle Id", screen != nullptr ? screen->battleId() : std::string()},
                                      {"Battle Activator Id", _analyticsReferenceId}});
    }
    ForEachActivator([&contextGroup](ScreenWorldActivator& activator) { activator.Activate(contextGroup); });
}

void ScreenWorldActivatorGroup::Deactivate(ScreenWorldActivatorGroup& contextGroup)
{
    ForEachActivator([&contextGroup](ScreenWorldActivator& activator) { activator.Deactivate(contextGroup); });
}

void ScreenWorldActivatorGroup::ForEachActivator(const std::function<void(ScreenWorldActivator&)>& action) const
{
    // Held weakly: an activator may end the battle, and with it this arena, while the group runs.
    std::vector<Ref<ScreenWorldActivator>> ordered;
    for (ScreenWorldActivator* activator : activators())
        ordered.emplace_back(activator);
    // Each reference is resolved just before its turn, so activators destroyed by an earlier one
    // are skipped. The loop uses only the local list and not the group's members, as the group may
    // be gone as well.
    for (const Ref<ScreenWorldActivator>& activator : ordered)
        if (ScreenWorldActivator* live = activator.Get())
            action(*live);
}

ScreenWorldActivatorGroup* ScreenWorldActivatorGroup::FindStartingGroup(const GameObject* startingGroupObject,
                                                                        const Scene* artScene)
{
    if (startingGroupObject != nullptr)
        if (auto* own = startingGroupObject->GetComponent<ScreenWorldActivatorGroup>())
            return own;
    if (artScene == nullptr)
        return nullptr;
    for (GameObject* root : artScene->roots())
        if (ScreenWorldActivatorGroup* found = FindNamedGroup(*root))
            return found;
    return nullptr;
}

} // namespace sf
