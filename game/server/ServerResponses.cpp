/*
 * Fills typed records from the JSON the service returns, using the ServerJson helpers for lookups,
 * shape checks and error paths. Nested records are read by their own readers and attached to the
 * outer one. Optional parts keep their null or unset state when the key is not found, so callers
 * must test for them before use.
 */
#include "game/server/ServerResponses.h"

namespace sf
{

// Unlike the other readers here, this one does not insist on an object: any other value leaves out
// untouched, so customErrorCode stays unset on a fresh record.
void ReadServerValue(const Json& value, ErrorResponse& out)
{
    if (!value.is_object())
        return;
    // A code that is not a string is kept as its JSON text, so the number 12 becomes "12".
    if (const Json* code = ServerJson::Find(value, "CustomErrorCode"))
        out.customErrorCode = code->is_string() ? code->get<std::string>() : code->dump();
    if (const Json* message = ServerJson::Find(value, "CustomErrorMessage"))
        out.customErrorMessage = message->is_string() ? message->get<std::string>() : message->dump();
}

CompleteBattleResponse CompleteBattleResponse::Read(const Json& value, const IBattleClientDefinitions& definitions)
{
    ServerJson::ExpectObject(value);
    CompleteBattleResponse out;
    if (const Json* rewards = ServerJson::Find(value, "rewardsResponse"))
    {
        auto read = std::make_shared<RewardsResponse>();
        ServerJson::ReadAt(*rewards, "rewardsResponse", *read);
        out.rewardsResponse = std::move(read);
    }
    if (const Json* battles = ServerJson::Find(value, "battlesUpdateResponse"))
    {
        // The nested reader knows only its own part of the answer, so its error is rethrown with
        // "battlesUpdateResponse" joined in front.
        try
        {
            out.battlesUpdateResponse =
                std::make_shared<const BattleSelectServerData>(BattleSelectServerData::Read(*battles, definitions));
        }
        catch (const ServerDataError& error)
        {
            throw ServerDataError(ServerJson::JoinPath("battlesUpdateResponse", error.what()));
        }
    }
    return out;
}

void ReadServerValue(const Json& value, StartUpConfig& out)
{
    ServerJson::ExpectObject(value);
    if (ServerJson::Find(value, "supportedClientVersions") != nullptr)
    {
        // The optional is set before the map is read, which keeps a present but empty map distinct
        // from a key that was not found.
        out.supportedClientVersions.emplace();
        ServerJson::Read(value, "supportedClientVersions", *out.supportedClientVersions);
    }
}

namespace
{

struct LoadoutRecord
{
    std::string name;
    std::string hull;
    std::string weapon;
    std::string captain;
};

void ReadServerValue(const Json& value, LoadoutRecord& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "name", out.name);
    // Without "components" the three part names stay empty, and the loadout is still added to the
    // list.
    if (const Json* components = ServerJson::Find(value, "components"))
    {
        ServerJson::ExpectObject(*components);
        ServerJson::Read(*components, "hull", out.hull);
        ServerJson::Read(*components, "weapon", out.weapon);
        ServerJson::Read(*components, "captain", out.captain);
    }
}

} // namespace

void ReadServerValue(const Json& value, UnitLoadouts& out)
{
    ServerJson::ExpectObject(value);
    ServerJson::Read(value, "activeLoadoutKey", out.activeLoadoutKey);
    ServerMap<LoadoutRecord> loadouts;
    ServerJson::Read(value, "loadouts", loadouts);
    // Cleared only after the local map has been read, so an exception there keeps the previous
    // loadouts, and a repeated read replaces entries instead of appending to them.
    out.loadouts.clear();
    for (auto& [key, record] : loadouts)
        out.loadouts.emplace_back(
            key, UnitLoadout(record.name, UnitLoadoutComponents(record.hull, record.weapon, record.captain)));
}

} // namespace sf
