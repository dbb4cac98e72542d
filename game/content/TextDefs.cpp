/*
 * Turns JSON text assets into nested maps, looks texts up in them, and separately formats spans of
 * seconds as countdowns. A load runs from LoadInfos through ParseTables, which takes the text type
 * from the asset's name and lets ParseTable check the shape, to SetTables, which stores the result
 * in the bound world. The GetText overloads read that stored state, so they find nothing until a
 * load or SetTables has run on the same world. The countdown functions share no state: each
 * reduces its argument to whole seconds and hands a Span to one of two formatters.
 */
#include "game/content/TextDefs.h"

#include "engine/core/DebugEx.h"
#include "engine/core/EnumNames.h"
#include "engine/core/World.h"
#include "game/log/DebugLoggerChannels.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdlib>

namespace sf
{

namespace
{
// Listed in the order of the eTextType values, from None at 0 to Perk at 9; a new value needs its
// name at the matching place.
constexpr std::array<std::string_view, 10> kTextTypeNames{"None",     "General",   "Character", "Chest", "Dialogue",
                                                          "Currency", "UnlockTag", "Item",      "Land",  "Perk"};
// Same order as eTextGeneral. These names also serve as ids in the JSON tables, so renaming one
// here cuts it off from its texts.
constexpr std::array<std::string_view, 22> kTextGeneralNames{
    "None",
    "Shared",
    "Onboarding",
    "Notifications",
    "Errors",
    "UnitComponent",
    "UnitComponentCard",
    "ScreenAppLoading",
    "ScreenBattleResults",
    "ScreenBattleSelect",
    "ScreenChestRewards",
    "ScreenDialogue",
    "ScreenFindUsers",
    "ScreenHub",
    "ScreenPolicy",
    "ScreenReputation",
    "ScreenSettings",
    "ScreenShipyard",
    "ScreenShipyardComponent",
    "ScreenStarSlot",
    "ScreenWorld",
    "ScreenWorldPlunder",
};

// Whole days, hours, minutes and seconds of a span, each carrying the span's sign.
struct Span
{
    std::int64_t totalSeconds;
    // Integer division drops the fraction toward zero. For 93784 seconds the four parts are 1 day,
    // 2 hours, 3 minutes and 4 seconds.
    std::int64_t days() const { return totalSeconds / 86400; }
    std::int64_t hours() const { return totalSeconds / 3600 % 24; }
    std::int64_t minutes() const { return totalSeconds / 60 % 60; }
    std::int64_t seconds() const { return totalSeconds % 60; }
};

// Two digits with the sign in front, so a negative component reads "-01".
std::string Pad2(std::int64_t value)
{
    // The sign is written apart from the number because a width of 2 would count it as a digit
    // place, turning -1 into "-1" instead of "-01".
    return fmt::format("{}{:02}", value < 0 ? "-" : "", std::llabs(value));
}

// Picks the largest unit that fits and adds just the next one down. 88200 seconds, a day and a
// half hour, gives "1d", since the hours are 0 and minutes are not shown beside days.
std::string Countdown(Span span)
{
    if (span.totalSeconds >= 86400)
        return span.hours() > 0 ? fmt::format("{}d {}h", span.days(), span.hours()) : fmt::format("{}d", span.days());
    // Less than a day remains here, so dividing the total by 3600 gives 1 to 23 hours.
    if (span.totalSeconds >= 3600)
        return span.minutes() > 0 ? fmt::format("{}h {}m", span.totalSeconds / 3600, span.minutes())
                                  : fmt::format("{}h", span.totalSeconds / 3600);
    if (span.totalSeconds >= 60)
        return span.seconds() > 0 ? fmt::format("{}m {}s", span.totalSeconds / 60, span.seconds())
                                  : fmt::format("{}m", span.totalSeconds / 60);
    return fmt::format("{}s", span.seconds());
}

// Shows more parts the longer the span is: 245 seconds gives "4:05", 3909 gives "1:5:09" and 93784
// gives "1:02:03:04". The leading part is not padded.
std::string CountdownDigital(Span span)
{
    if (span.totalSeconds >= 86400)
        return fmt::format("{}:{}:{}:{}", span.days(), Pad2(span.hours()), Pad2(span.minutes()), Pad2(span.seconds()));
    if (span.totalSeconds >= 3600)
        return fmt::format("{}:{}:{}", span.hours(), span.minutes(), Pad2(span.seconds()));
    return fmt::format("{}:{}", span.totalSeconds / 60, Pad2(span.seconds()));
}

// Accepts exactly two levels, an object of ids that each hold an object of strings. Anything else
// throws ContentError with the asset's name and, below the top level, the id and sub-id at fault.
TextTable ParseTable(const TextAsset& asset)
{
    const std::string where = asset.name;
    Json document;
    try
    {
        document = Json::parse(asset.text);
    }
    catch (const Json::parse_error& e)
    {
        // Rethrown as ContentError so that callers handle one error type and the message names the
        // asset, which the parser does not know.
        throw ContentError(where + ": not valid JSON (" + e.what() + ")");
    }
    if (!document.is_object())
        throw ContentError(where + ": expected an object of ids, found " + DescribeJsonType(document));
    TextTable table;
    for (auto id = document.begin(); id != document.end(); ++id)
    {
        if (!id.value().is_object())
            throw ContentError(where + ": id '" + id.key() + "': expected an object of sub-ids, found " +
                               DescribeJsonType(id.value()));
        // The group is created even if the id's object is empty, so a later GetText on it warns
        // about the sub-id rather than the id.
        auto& group = table[id.key()];
        for (auto sub = id.value().begin(); sub != id.value().end(); ++sub)
        {
            // Numbers, booleans and null are rejected rather than converted to text.
            if (!sub.value().is_string())
                throw ContentError(where + ": id '" + id.key() + "': sub-id '" + sub.key() +
                                   "': expected a string, found " + DescribeJsonType(sub.value()));
            group[sub.key()] = sub.value().get<std::string>();
        }
    }
    return table;
}
} // namespace

std::string_view ToText(eTextType type)
{
    return NameOfEnum(kTextTypeNames, type);
}
bool EnumFromText(std::string_view text, eTextType& out)
{
    return EnumOfName(kTextTypeNames, text, out);
}
std::string_view ToText(eTextGeneral id)
{
    return NameOfEnum(kTextGeneralNames, id);
}
bool EnumFromText(std::string_view text, eTextGeneral& out)
{
    return EnumOfName(kTextGeneralNames, text, out);
}

TextTables TextDefs::ParseTables(const std::vector<std::shared_ptr<const TextAsset>>& assets)
{
    TextTables tables;
    for (const auto& asset : assets)
    {
        // The type is what remains of the asset's name once the label is cut out: "ItemTextInfo"
        // leaves "Item", which must be one of the text type names.
        std::string typeName = asset->name;
        // The search restarts from the beginning after each cut, so a label formed by the joined
        // remains is removed too.
        for (auto at = typeName.find(kTextInfoLabel); at != std::string::npos; at = typeName.find(kTextInfoLabel))
            typeName.erase(at, std::string_view(kTextInfoLabel).size());
        eTextType type = eTextType::None;
        if (!EnumFromText(typeName, type))
            throw ContentError(asset->name + ": \"" + typeName + "\" is not a text type");
        // Different asset names can reduce to one type, as "ItemTextInfo" and "TextInfoItem" both
        // do. Without this check the later table would silently replace the earlier one.
        if (tables.count(type) != 0)
            throw ContentError(asset->name + ": a second table for the text type " + typeName);
        tables[type] = ParseTable(*asset);
    }
    return tables;
}

namespace
{
// A type of its own gives the text tables their own slot among the values a world keeps by type.
struct LoadedTextTables
{
    TextTables tables;
};
} // namespace

void TextDefs::SetTables(TextTables tables)
{
    // The old maps go away here, so references into them obtained through textInfos() must not be
    // kept across a call.
    World::boundLocal<LoadedTextTables>().tables = std::move(tables);
}

const TextTables& TextDefs::textInfos()
{
    return World::boundLocal<LoadedTextTables>().tables;
}

void TextDefs::LoadInfos()
{
    // Cleared before the new assets are read, so a load that throws leaves the world with no
    // tables instead of the previous ones.
    SetTables({});
    SetTables(ParseTables(AssetLoader::LoadAssets<TextAsset>(kTextInfoLabel)));
}

// Searches table, then id, then sub-id, and stops at the first level that fails with a warning
// naming that level. The text is returned as a copy, so it outlives a later SetTables.
std::optional<std::string> TextDefs::GetText(eTextType type, const std::string& id, const std::string& subId)
{
    const TextTables& tables = textInfos();
    auto table = tables.find(type);
    if (table == tables.end())
    {
        DebugEx::LogWarning(DebugLoggerChannels::kText,
                            fmt::format("GetText: No table for text type - type: {}", ToText(type)));
        return std::nullopt;
    }
    auto group = table->second.find(id);
    if (group == table->second.end())
    {
        DebugEx::LogWarning(DebugLoggerChannels::kText, "GetText: Can't find text id - id: " + id);
        return std::nullopt;
    }
    auto text = group->second.find(subId);
    if (text == group->second.end())
    {
        DebugEx::LogWarning(DebugLoggerChannels::kText,
                            "GetText: Can't find text sub id - id: " + id + ", subId: " + subId);
        return std::nullopt;
    }
    return text->second;
}

std::optional<std::string> TextDefs::GetText(eTextType type, eTextGeneral id, const std::string& subId)
{
    // The enum's name is the id in the table: eTextGeneral::ScreenHub looks up "ScreenHub". The
    // type is passed on as given, not fixed to General.
    return GetText(type, std::string(ToText(id)), subId);
}

std::optional<std::string> TextDefs::GetText(eTextType type, eTextGeneral id)
{
    // With no sub-id given, the entry called "Text" in the id's group is used.
    return GetText(type, id, kSubIdDefault);
}

std::string TextDefs::GetCountdownText(int remainingSeconds)
{
    return Countdown(Span{remainingSeconds});
}

std::string TextDefs::GetCountdownText(std::chrono::duration<double> timeSpan)
{
    // The cast drops the fraction, so 59.9 seconds reads "59s".
    return Countdown(Span{static_cast<std::int64_t>(timeSpan.count())});
}

std::string TextDefs::GetCountdownDigitalText(float remainingSeconds)
{
    // Floor rounds down, so -0.5 becomes -1, while the cast in the duration overload makes it 0.
    // From zero up both give the same whole second.
    return CountdownDigital(Span{static_cast<std::int64_t>(std::floor(remainingSeconds))});
}

std::string TextDefs::GetCountdownDigitalText(std::chrono::duration<double> timeSpan)
{
    return CountdownDigital(Span{static_cast<std::int64_t>(timeSpan.count())});
}

} // namespace sf
