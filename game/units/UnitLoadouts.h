#pragma once
// A user's loadouts as the server sends them: which hull, weapon and captain each named ship is made of,
// and which one is in use. Replaced whole whenever the server answers; nobody edits one in place.

#include "engine/core/Json.h"
#include "engine/core/RecordFields.h"
#include "game/units/UnitTypes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sf
{

// Immutable: built once from the server's JSON or by the bot users' set-up.
class UnitLoadoutComponents
{
public:
    UnitLoadoutComponents() = default;
    UnitLoadoutComponents(std::string hullId, std::string weaponId, std::string captainId)
        : _hullId(std::move(hullId)), _weaponId(std::move(weaponId)), _captainId(std::move(captainId))
    {
    }

    const std::string& hullId() const { return _hullId; }
    const std::string& weaponId() const { return _weaponId; }
    const std::string& captainId() const { return _captainId; }

    // Nothing for `None` and any value outside the three components.
    std::optional<std::string> GetComponentIdForType(eUnitUserComponentType type) const;
    bool IsComponentEquipped(const std::string& componentId) const;

    // {"hull": ..., "weapon": ..., "captain": ...}
    static void DeclareFields(RecordFields<UnitLoadoutComponents>& fields);
    friend void to_json(Json& json, const UnitLoadoutComponents& components);
    friend bool operator==(const UnitLoadoutComponents&, const UnitLoadoutComponents&) = default;

private:
    std::string _hullId;
    std::string _weaponId;
    std::string _captainId;
};

struct UnitLoadout
{
    UnitLoadout() = default;
    UnitLoadout(std::string name, UnitLoadoutComponents components)
        : name(std::move(name)), components(std::move(components))
    {
    }

    // The ship's name, shown over it in battle.
    std::string name;
    UnitLoadoutComponents components;

    static void DeclareFields(RecordFields<UnitLoadout>& fields);
    friend void to_json(Json& json, const UnitLoadout& loadout);
};

struct UnitLoadouts
{
    std::string activeLoadoutKey;
    // In the order the server sent them.
    std::vector<std::pair<std::string, UnitLoadout>> loadouts;

    // The loadout under `activeLoadoutKey`, or null; callers check.
    const UnitLoadout* GetActive() const { return Find(activeLoadoutKey); }
    const UnitLoadout* Find(const std::string& key) const;

    static void DeclareFields(RecordFields<UnitLoadouts>& fields);
    friend void to_json(Json& json, const UnitLoadouts& loadouts);
};

} // namespace sf
