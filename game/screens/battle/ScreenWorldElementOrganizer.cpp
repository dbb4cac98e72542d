/*
 * Turns the battle's status flags into calls that bring HUD elements in or take them out. Content
 * fills the show and hide lists, Awake flattens both into one list without duplicates, and
 * RefreshStatus walks that list, comparing where each element is heading with what
 * WantedTransitions works out for the flags it is given. No earlier status is remembered here.
 * Awake has to run before the first refresh, since until then the flattened list is empty and
 * nothing moves.
 */
#include "game/screens/battle/ScreenWorldElementOrganizer.h"

#include "engine/core/TypeRegistry.h"
#include "game/screens/framework/ScreenElementTransition.h"

#include <algorithm>
#include <string>

namespace sf
{
namespace
{

// Reads one of the two lists from content. A bad entry is reported but keeps its slot with status
// None and no transitions, so it matches yet contributes nothing, and the later entries keep their
// index.
void ReadStatusTransitions(std::vector<ScreenWorldElementOrganizer::StatusTransitions>& out, const Json& value,
                           LoadContext& ctx)
{
    if (!value.is_array())
    {
        ctx.Fail("expected a list of {\"status\", \"transitions\"} entries");
        return;
    }
    out.clear();
    // Sized first: the transitions' references are resolved after the read and must not move.
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
    {
        const Json& entry = value[i];
        if (!entry.is_object() || !entry.contains("status") || !entry.contains("transitions"))
        {
            ctx.Fail("entry " + std::to_string(i) + " needs a \"status\" and a \"transitions\" list");
            continue;
        }
        out[i].status = ReadStatusMask(entry["status"], ctx);
        FieldCodec<std::vector<Ref<ScreenElementTransition>>>::Read(out[i].transitions, entry["transitions"], ctx);
    }
}

// Skips null references and keeps first-seen order, so an element named under several statuses
// gets one call per refresh.
void AddOnce(std::vector<ScreenElementTransition*>& list, ScreenElementTransition* transition)
{
    if (transition != nullptr && std::find(list.begin(), list.end(), transition) == list.end())
        list.push_back(transition);
}

// An entry for Playing and Respawn together applies while both are set; Playing alone does not
// match it, and extra active flags do no harm.
std::vector<ScreenElementTransition*>
Collect(const std::vector<ScreenWorldElementOrganizer::StatusTransitions>& entries, eScreenWorldStatus activeStatus)
{
    std::vector<ScreenElementTransition*> found;
    for (const auto& entry : entries)
        if (HasAllFlags(activeStatus, entry.status))
            for (const Ref<ScreenElementTransition>& transition : entry.transitions)
                AddOnce(found, transition.Get());
    return found;
}

} // namespace

void ScreenWorldElementOrganizer::RegisterType(TypeBuilder<ScreenWorldElementOrganizer>& type)
{
    type.Field(
            "_showStatusTransitions",
            [](ScreenWorldElementOrganizer& o, const Json& v, LoadContext& ctx)
            { ReadStatusTransitions(o._showStatusTransitions, v, ctx); },
            "[{status, transitions}]: elements shown while every flag of the status is set")
        .Field(
            "_hideStatusTransitions",
            [](ScreenWorldElementOrganizer& o, const Json& v, LoadContext& ctx)
            { ReadStatusTransitions(o._hideStatusTransitions, v, ctx); },
            "[{status, transitions}]: elements hidden while every flag of the status is set, over any show");
}

void ScreenWorldElementOrganizer::Awake()
{
    std::vector<ScreenElementTransition*> all;
    for (const auto* entries : {&_showStatusTransitions, &_hideStatusTransitions})
        for (const auto& entry : *entries)
            for (const Ref<ScreenElementTransition>& transition : entry.transitions)
                AddOnce(all, transition.Get());
    // Kept as Refs rather than plain pointers, so that a destroyed element reads as null in
    // RefreshStatus.
    _allTransitions.assign(all.begin(), all.end());
}

std::vector<ScreenElementTransition*>
ScreenWorldElementOrganizer::WantedTransitions(eScreenWorldStatus activeStatus) const
{
    std::vector<ScreenElementTransition*> wanted = Collect(_showStatusTransitions, activeStatus);
    // Hiding wins whatever the list order: an element shown on Playing and hidden on Respawn is
    // collected in both lists while both flags are set, and is then erased from the wanted ones.
    const std::vector<ScreenElementTransition*> hidden = Collect(_hideStatusTransitions, activeStatus);
    std::erase_if(wanted, [&](ScreenElementTransition* t)
                  { return std::find(hidden.begin(), hidden.end(), t) != hidden.end(); });
    return wanted;
}

// An element named just in the hide list is never wanted, so a refresh takes it out even when its
// hide status is not set.
void ScreenWorldElementOrganizer::RefreshStatus(eScreenWorldStatus activeStatus)
{
    const std::vector<ScreenElementTransition*> wanted = WantedTransitions(activeStatus);
    for (const Ref<ScreenElementTransition>& ref : _allTransitions)
    {
        ScreenElementTransition* transition = ref.Get();
        if (transition == nullptr)
            continue; // its element was destroyed
        const bool isWanted = std::find(wanted.begin(), wanted.end(), transition) != wanted.end();
        // The direction it is heading, not whether it moves: a panel sliding out counts as out.
        const bool isIn = transition->currentDirection() == eScreenElementTransitionDirection::In;
        if (isWanted && !isIn)
            transition->TransitionIn();
        else if (!isWanted && isIn)
            transition->TransitionOut();
    }
}

} // namespace sf
