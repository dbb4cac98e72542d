#pragma once
// What the arena script asks of the battle screen. The screen is this world service while its battle is
// loaded, so the script reaches it without depending on the screen's area.

#include "engine/core/Event.h"
#include "game/world/battle/ScreenWorldStatus.h"

#include <optional>
#include <string>

namespace sf
{

class ScreenWorldUIPerkSelector;

class IBattleScreen
{
public:
    virtual ~IBattleScreen() = default;

    // The running battle's id as the backend named it; empty before a battle is set up.
    virtual std::string battleId() const = 0;
    virtual void SwapWorldStatus(eScreenWorldStatus addStatus, eScreenWorldStatus removeStatus) = 0;
    // Null when the screen has no perk selector.
    virtual ScreenWorldUIPerkSelector* uiPerkSelector() const = 0;
    // The new team score after every scoring; none for a battle mode that keeps no team score.
    virtual std::optional<EventSink<int>> teamScoreChangedEvent() { return std::nullopt; }
};

} // namespace sf
