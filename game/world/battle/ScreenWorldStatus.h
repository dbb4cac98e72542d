#pragma once
// What a battle is doing, as flags: they decide which HUD elements show and whether gameplay is paused.
// Tests of a mask are "every bit set", so None always passes.

#include "engine/core/Event.h"
#include "engine/core/Json.h"

#include <string>
#include <string_view>

namespace sf
{

class LoadContext;

enum class eScreenWorldStatus : int
{
    None = 0,
    Ended = 2,
    Cutscene = 4,
    Cached = 8,
    SelectPerk = 16,
    Respawn = 32,
    Revive = 64,
    Playing = 128,
    ActivePerk = 256
};

constexpr eScreenWorldStatus operator|(eScreenWorldStatus a, eScreenWorldStatus b)
{
    return static_cast<eScreenWorldStatus>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasAllFlags(eScreenWorldStatus value, eScreenWorldStatus mask)
{
    return (static_cast<int>(value) & static_cast<int>(mask)) == static_cast<int>(mask);
}
// "Playing|Respawn", or "None".
std::string ToText(eScreenWorldStatus status);
// One flag by name ("Playing"), for masks authored as lists of names.
bool EnumFromText(std::string_view text, eScreenWorldStatus& out);
// A mask as content writes it: a number, one flag name, or a list of flag names.
eScreenWorldStatus ReadStatusMask(const Json& value, LoadContext& ctx);

// The status of a running battle. Every change that alters the value raises `statusChangedEvent` once
// with the new value (the element organizer refreshes the HUD from it).
class ScreenWorldStatus
{
public:
    eScreenWorldStatus worldStatus() const { return _worldStatus; }

    // Nothing when every bit of `addStatus` is already set.
    void AddWorldStatus(eScreenWorldStatus addStatus);
    // Only when every bit of `removeStatus` is set; a partly set mask is left alone.
    void RemoveWorldStatus(eScreenWorldStatus removeStatus);
    // Both steps, then one refresh when the value changed.
    void SwapWorldStatus(eScreenWorldStatus addStatus, eScreenWorldStatus removeStatus);
    // Ended, Cached or Cutscene.
    bool IsGameplayPaused() const;

    EventSink<eScreenWorldStatus> statusChangedEvent() { return _statusChangedEvent.sink(); }

private:
    eScreenWorldStatus _worldStatus = eScreenWorldStatus::None;
    Event<eScreenWorldStatus> _statusChangedEvent;
};

} // namespace sf
