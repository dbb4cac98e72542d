/*
 * Keeps the battle's status as a bit mask, converts it to and from text and reads masks out of
 * JSON content. One name table serves both directions of the conversion, and the JSON reader
 * resolves its names through the same lookup. The methods that change the status store the new
 * mask before raising the event, so a listener can already read it from the object.
 */
#include "game/world/battle/ScreenWorldStatus.h"

#include "engine/core/LoadContext.h"

namespace sf
{

namespace
{

// The order here is the order of names in ToText. None is left out because a zero mask passes
// HasAllFlags for every status and would be printed each time.
constexpr std::pair<eScreenWorldStatus, const char*> kNames[] = {
    {eScreenWorldStatus::Ended, "Ended"},     {eScreenWorldStatus::Cutscene, "Cutscene"},
    {eScreenWorldStatus::Cached, "Cached"},   {eScreenWorldStatus::SelectPerk, "SelectPerk"},
    {eScreenWorldStatus::Respawn, "Respawn"}, {eScreenWorldStatus::Revive, "Revive"},
    {eScreenWorldStatus::Playing, "Playing"}, {eScreenWorldStatus::ActivePerk, "ActivePerk"},
};

} // namespace

bool EnumFromText(std::string_view text, eScreenWorldStatus& out)
{
    if (text == "None")
    {
        out = eScreenWorldStatus::None;
        return true;
    }
    for (const auto& [flag, name] : kNames)
        if (text == name)
        {
            out = flag;
            return true;
        }
    return false;
}

std::string ToText(eScreenWorldStatus status)
{
    std::string text;
    // For 160 (128 + 32) this gives "Respawn|Playing", since Respawn comes first in the table.
    // Bits without a name are skipped, so a value of 1 gives "None".
    for (const auto& [flag, name] : kNames)
        if (HasAllFlags(status, flag))
        {
            if (!text.empty())
                text.push_back('|');
            text.append(name);
        }
    return text.empty() ? "None" : text;
}

void ScreenWorldStatus::AddWorldStatus(eScreenWorldStatus addStatus)
{
    if (HasAllFlags(_worldStatus, addStatus))
        return;
    _worldStatus = _worldStatus | addStatus;
    _statusChangedEvent.Raise(_worldStatus);
}

void ScreenWorldStatus::RemoveWorldStatus(eScreenWorldStatus removeStatus)
{
    if (!HasAllFlags(_worldStatus, removeStatus))
        return;
    // Clears just the given bits: removing Respawn (32) from 160 leaves 128.
    _worldStatus = static_cast<eScreenWorldStatus>(static_cast<int>(_worldStatus) & ~static_cast<int>(removeStatus));
    _statusChangedEvent.Raise(_worldStatus);
}

void ScreenWorldStatus::SwapWorldStatus(eScreenWorldStatus addStatus, eScreenWorldStatus removeStatus)
{
    const eScreenWorldStatus before = _worldStatus;
    int value = static_cast<int>(_worldStatus);
    if (!HasAllFlags(_worldStatus, addStatus))
        value |= static_cast<int>(addStatus);
    // Tested against the value after the add, so a flag named in both masks ends up cleared.
    // Status 128 with add 4 and remove 128 goes to 132, then 4, and listeners hear only of the 4.
    if (HasAllFlags(static_cast<eScreenWorldStatus>(value), removeStatus))
        value &= ~static_cast<int>(removeStatus);
    _worldStatus = static_cast<eScreenWorldStatus>(value);
    if (_worldStatus != before)
        _statusChangedEvent.Raise(_worldStatus);
}

bool ScreenWorldStatus::IsGameplayPaused() const
{
    const int paused = static_cast<int>(eScreenWorldStatus::Ended) | static_cast<int>(eScreenWorldStatus::Cached) |
                       static_cast<int>(eScreenWorldStatus::Cutscene);
    return (static_cast<int>(_worldStatus) & paused) != 0;
}

eScreenWorldStatus ReadStatusMask(const Json& value, LoadContext& ctx)
{
    // A number is taken as the mask itself, without a check that its bits have names.
    if (value.is_number_integer())
        return static_cast<eScreenWorldStatus>(value.get<int>());
    // A single name becomes a list of one, so the loop below handles both forms.
    const Json names = value.is_string() ? Json::array({value}) : value;
    if (!names.is_array())
    {
        ctx.Fail("a status is a number, a flag name or a list of flag names");
        return eScreenWorldStatus::None;
    }
    eScreenWorldStatus mask = eScreenWorldStatus::None;
    for (const Json& name : names)
    {
        eScreenWorldStatus flag = eScreenWorldStatus::None;
        // A name that does not resolve leaves the flag at None, so it adds no bits to the mask.
        if (!name.is_string() || !EnumFromText(name.get<std::string>(), flag))
            ctx.Fail("unknown status flag " + name.dump());
        mask = mask | flag;
    }
    return mask;
}

} // namespace sf
