#pragma once
// The game's text tables (one per text type, addressed by id and sub-id) and the short countdown texts.
// Every text a player reads comes from here.

#include "game/content/AssetLoader.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf
{

enum class eTextType
{
    None = 0,
    General = 1,
    Character = 2,
    Chest = 3,
    Dialogue = 4,
    Currency = 5,
    UnlockTag = 6,
    Item = 7,
    Land = 8,
    Perk = 9,
};

// The ids of the General table, used by name.
enum class eTextGeneral
{
    None = 0,
    Shared = 1,
    Onboarding = 2,
    Notifications = 3,
    Errors = 4,
    UnitComponent = 5,
    UnitComponentCard = 6,
    ScreenAppLoading = 7,
    ScreenBattleResults = 8,
    ScreenBattleSelect = 9,
    ScreenChestRewards = 10,
    ScreenDialogue = 11,
    ScreenFindUsers = 12,
    ScreenHub = 13,
    ScreenPolicy = 14,
    ScreenReputation = 15,
    ScreenSettings = 16,
    ScreenShipyard = 17,
    ScreenShipyardComponent = 18,
    ScreenStarSlot = 19,
    ScreenWorld = 20,
    ScreenWorldPlunder = 21,
};

std::string_view ToText(eTextType type);
bool EnumFromText(std::string_view text, eTextType& out);
std::string_view ToText(eTextGeneral id);
bool EnumFromText(std::string_view text, eTextGeneral& out);

// id -> (sub-id -> text)
using TextTable = std::map<std::string, std::map<std::string, std::string>>;
using TextTables = std::map<eTextType, TextTable>;

struct TextDefs
{
    static constexpr const char* kSubIdDefault = "Text";
    static constexpr const char* kTextInfoLabel = "TextInfo";

    // Replaces every table with the "TextInfo" assets of the catalog. A table whose name is no text type,
    // or a second table for one type, stops the load with ContentError.
    static void LoadInfos();
    // The tables of the given text assets, each named "<type>TextInfo"; throws ContentError naming the
    // asset and the place on a bad one. The content check reads the tables through this too.
    static TextTables ParseTables(const std::vector<std::shared_ptr<const TextAsset>>& assets);
    // The tables are kept per world, for the world bound to the calling thread (see World::bound).
    // Replaces the tables (tests, tools).
    static void SetTables(TextTables tables);
    static const TextTables& textInfos();

    // The text, or nothing (and a warning on the "Text" channel) when the table, id or sub-id is missing.
    static std::optional<std::string> GetText(eTextType type, const std::string& id,
                                              const std::string& subId = kSubIdDefault);
    static std::optional<std::string> GetText(eTextType type, eTextGeneral id, const std::string& subId);
    static std::optional<std::string> GetText(eTextType type, eTextGeneral id);

    // "1d 1h", "1h", "59m 59s", "0s": the two largest units, the second only when above zero.
    static std::string GetCountdownText(int remainingSeconds);
    static std::string GetCountdownText(std::chrono::duration<double> timeSpan);
    // "4:05", "1:5:09" under a day (minutes unpadded once hours show), "1:02:03:04" from a day on.
    static std::string GetCountdownDigitalText(float remainingSeconds);
    static std::string GetCountdownDigitalText(std::chrono::duration<double> timeSpan);
};

} // namespace sf
