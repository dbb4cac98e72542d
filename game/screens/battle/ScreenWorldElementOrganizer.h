#pragma once
// Decides which HUD elements of the world screen are shown for the battle's status: content lists, per
// status mask, the element transitions to show and to hide; every status change brings the elements in or
// out to match.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/world/battle/ScreenWorldStatus.h"

#include <vector>

namespace sf
{

class ScreenElementTransition;

class ScreenWorldElementOrganizer final : public Component
{
public:
    // The transitions that apply while every bit of `status` is set (None: always).
    struct StatusTransitions
    {
        eScreenWorldStatus status = eScreenWorldStatus::None;
        std::vector<Ref<ScreenElementTransition>> transitions;
    };

    static void RegisterType(TypeBuilder<ScreenWorldElementOrganizer>& type);

    // Brings in what the status wants and is out, takes out what it does not want and is in.
    void RefreshStatus(eScreenWorldStatus activeStatus);
    // Shown minus hidden, in the order of the show lists.
    std::vector<ScreenElementTransition*> WantedTransitions(eScreenWorldStatus activeStatus) const;

    const std::vector<StatusTransitions>& showStatusTransitions() const { return _showStatusTransitions; }
    const std::vector<StatusTransitions>& hideStatusTransitions() const { return _hideStatusTransitions; }
    // Every transition named in either list, once: the show lists' first.
    const std::vector<Ref<ScreenElementTransition>>& allTransitions() const { return _allTransitions; }

protected:
    void Awake() override;

private:
    std::vector<StatusTransitions> _showStatusTransitions;
    std::vector<StatusTransitions> _hideStatusTransitions;
    std::vector<Ref<ScreenElementTransition>> _allTransitions;
};

} // namespace sf
