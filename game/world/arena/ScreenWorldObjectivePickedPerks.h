#pragma once
// Met when the player picks a perk on the perk selector: the tutorial step that teaches perks. Without a
// selector of its own it watches the running world screen's.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/world/arena/ScreenWorldObjective.h"

namespace sf
{

class ScreenWorldUIPerkSelector;

class ScreenWorldObjectivePickedPerks final : public ScreenWorldObjective
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldObjectivePickedPerks>& type);

    // Subscribe and unsubscribe only; the active flag is left as it is.
    void Activate() override;
    void Deactivate() override;

    // Its own selector, else the running world screen's; null outside a battle.
    ScreenWorldUIPerkSelector* uiPerkSelector() const;
    // The selector named in content; null when it relies on the world screen's.
    ScreenWorldUIPerkSelector* ownPerkSelector() const;

private:
    Ref<ScreenWorldUIPerkSelector> _uiPerkSelector;
    ScopedConnection _perkSelectedConnection;
};

} // namespace sf
