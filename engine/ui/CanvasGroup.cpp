/*
 * Answers what the groups above an object do to its alpha and input, and tells the UI system when
 * a group changes. The three static queries share WalkGroups, which climbs from the object to the
 * root and hands each enabled group to a visitor. Nothing is cached here, so a query costs a walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UISystem.h"

#include <vector>

namespace sf
{

void CanvasGroup::RegisterType(TypeBuilder<CanvasGroup>& type)
{
    type.Field("alpha", &CanvasGroup::_alpha, "multiplies the alpha of everything below")
        .Field("interactable", &CanvasGroup::_interactable, "false silences every control below")
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts, "false lets touches pass through everything below")
        .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups, "groups above this one are not consulted");
}

void CanvasGroup::SetAlpha(float alpha)
{
    // Setting the value it already has announces nothing, so listeners are not woken for no
    // change.
    if (_alpha == alpha)
        return;
    _alpha = alpha;
    Changed();
}

void CanvasGroup::SetInteractable(bool value)
{
    if (_interactable == value)
        return;
    _interactable = value;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool value)
{
    if (_blocksRaycasts == value)
        return;
    _blocksRaycasts = value;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool value)
{
    if (_ignoreParentGroups == value)
        return;
    _ignoreParentGroups = value;
    Changed();
}

void CanvasGroup::Changed()
{
    // A world without a UI system has nobody to tell, and the new value is simply kept.
    if (UISystem* ui = UISystem::Find(world()))
        ui->NotifyCanvasGroupChanged(*this);
}

namespace
{
// Starts at `object` itself, so its own groups count too. The walk ends early when `visit` answers
// false.
template <typename Fn> void WalkGroups(const GameObject& object, Fn&& visit)
{
    std::vector<CanvasGroup*> groups;
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
    {
        groups.clear();
        o->GetComponents(groups);
        bool stop = false;
        for (CanvasGroup* group : groups)
        {
            if (!group->isActiveAndEnabled())
                continue;
            if (!visit(*group))
                return;
            // Noted rather than acted on at once: the other groups on this same object are still
            // visited, and only the parents are skipped.
            stop |= group->ignoreParentGroups();
        }
        if (stop)
            return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object)
{
    float alpha = 1.0f;
    WalkGroups(object,
               [&alpha](const CanvasGroup& g)
               {
                   // Groups of 0.5 and 0.5 above one another give 0.25; with no groups the answer
                   // stays 1.
                   alpha *= g.alpha();
                   return true;
               });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    bool allowed = true;
    WalkGroups(object,
               [&allowed](const CanvasGroup& g)
               {
                   // The first group that refuses settles it, since returning false stops the
                   // walk.
                   allowed = g.interactable();
                   return allowed;
               });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object)
{
    bool blocks = true;
    WalkGroups(object,
               [&blocks](const CanvasGroup& g)
               {
                   blocks = g.blocksRaycasts();
                   return blocks;
               });
    return blocks;
}

} // namespace sf
