/*
 * Checks the texts shown to players: countdowns, grouped numbers and the text tables loaded from
 * JSON. The first two are plain input and output tables. For the third, the fixture writes table
 * files into a throwaway folder, UseTables lists them in a catalog, and LoadInfos reads them
 * before GetText can find anything. The loaded tables are static state in TextDefs, so the fixture
 * clears them after each test.
 */
#include "game/content/AppDefs.h"
#include "game/content/TextDefs.h"
#include "tests/game/content/ContentTestFolder.h"
#include "tests/game/content/LogCapture.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

TEST(CountdownText, TwoLargestUnitsTheSecondOnlyWhenAboveZero)
{
    // The second unit is always the one right below the first, never the next one above zero: 3
    // days and 59 seconds is "3d", and 3659 seconds is "1h" because its minutes are 0. Anything
    // smaller is cut off, not rounded, so 1 day, 1 hour and 59 minutes stays "1d 1h".
    const std::vector<std::pair<int, std::string>> cases{
        {90000, "1d 1h"},
        {86400, "1d"},
        {86400 + 3600 + 59 * 60, "1d 1h"},
        {3 * 86400 + 59, "3d"},
        {3660, "1h 1m"},
        {3600, "1h"},
        {3599, "59m 59s"},
        {3659, "1h"},
        {61, "1m 1s"},
        {60, "1m"},
        {59, "59s"},
        {0, "0s"},
    };
    for (const auto& [seconds, expected] : cases)
    {
        EXPECT_EQ(TextDefs::GetCountdownText(seconds), expected) << seconds;
        // Part seconds are dropped: 3599.75 still reads "59m 59s" and does not round up to "1h".
        EXPECT_EQ(TextDefs::GetCountdownText(std::chrono::duration<double>(seconds + 0.75)), expected) << seconds;
    }
}

TEST(CountdownText, DigitalFormPadsSecondsAndNeverRunsDaysIntoHours)
{
    // Without days, only the seconds are padded: 3909 = 3600 + 5 * 60 + 9 gives "1:5:09". Once
    // there are days, hours and minutes get two digits too, so 90061 gives "1:01:01:01".
    const std::vector<std::pair<float, std::string>> cases{
        {59.9f, "0:59"},     {245.0f, "4:05"},       {0.0f, "0:00"},           {600.0f, "10:00"}, {3909.0f, "1:5:09"},
        {3600.0f, "1:0:00"}, {86399.0f, "23:59:59"}, {90061.0f, "1:01:01:01"}, {-0.5f, "0:-01"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(TextDefs::GetCountdownDigitalText(seconds), expected) << seconds;
    EXPECT_EQ(TextDefs::GetCountdownDigitalText(std::chrono::duration<double>(3909.9)), "1:5:09");
}

TEST(NumberFormatting, OwnEnglishGroupingWhateverTheSystemLocale)
{
    struct Case
    {
        int value;
        eCultureNumberType type;
        bool hasDecimal;
        std::string expected;
    };
    // The cases include both sides of the first separator, 999 and 1,000, and the largest 32-bit
    // int. The values are whole numbers, so asking for decimals just adds ".00".
    const std::vector<Case> cases{
        {1234567, eCultureNumberType::Number, false, "1,234,567"},
        {12345, eCultureNumberType::Number, false, "12,345"},
        {999, eCultureNumberType::Number, false, "999"},
        {1000, eCultureNumberType::Number, false, "1,000"},
        {0, eCultureNumberType::Number, false, "0"},
        {-1234, eCultureNumberType::Number, false, "-1,234"},
        {2147483647, eCultureNumberType::Number, false, "2,147,483,647"},
        {1234, eCultureNumberType::Number, true, "1,234.00"},
        {1234, eCultureNumberType::Currency, false, "$1,234"},
        {1234567, eCultureNumberType::Currency, true, "$1,234,567.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppDefs::GetCultureTypeForNumber(c.value, c.type, c.hasDecimal), c.expected) << c.value;
}

TEST(NumberFormatting, NoTypeWarnsOnTheConsoleAndGivesPlainDigits)
{
    LogCapture log;
    EXPECT_EQ(AppDefs::GetCultureTypeForNumber(1234567, eCultureNumberType::None, false), "1234567");
    // LogCapture files the console entry type under channel, which is why "Warning" is the second
    // argument here.
    EXPECT_TRUE(log.Has("Console", "Warning", "Value is not bound to a culture"));
    EXPECT_EQ(log.Count("Warning"), 0u) << "an untagged engine warning, not a channel";
}

class TextDefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.Write("GeneralTextInfo.json", R"({"ScreenAppLoading": {"Text": "Loading", "Title": "Raising sails"}})");
        folder.Write("ItemTextInfo.json", R"({"HullSloop": {"Name": "Sloop"}})");
    }
    // The extra entries are JSON text placed right after the Item entry, so they must begin with a
    // comma. Each call builds a new catalog and loader, so a test can call this again to change
    // the listed files.
    void UseTables(const std::string& extraEntries = {})
    {
        folder.Use(R"([
            {"key": "Texts/General", "path": "GeneralTextInfo.json", "type": "Text", "labels": ["TextInfo"]},
            {"key": "Texts/Item", "path": "ItemTextInfo.json", "type": "Text", "labels": ["TextInfo"]})" +
                   extraEntries + "]");
    }
    void TearDown() override { TextDefs::SetTables({}); }

    ContentTestFolder folder;
    LogCapture log;
};

TEST_F(TextDefsTest, LooksUpByTypeIdAndSubId)
{
    UseTables();
    TextDefs::LoadInfos();
    // Without a sub-id the lookup uses "Text", which holds "Loading"; "Title" has to be asked for
    // by name.
    EXPECT_EQ(TextDefs::GetText(eTextType::General, eTextGeneral::ScreenAppLoading), "Loading");
    EXPECT_EQ(TextDefs::GetText(eTextType::General, eTextGeneral::ScreenAppLoading, "Title"), "Raising sails");
    EXPECT_EQ(TextDefs::GetText(eTextType::Item, "HullSloop", "Name"), "Sloop");
    EXPECT_EQ(log.Count("Warning"), 0u);
}

TEST_F(TextDefsTest, MissingTextsGiveNothingWithAWarningOnText)
{
    UseTables();
    TextDefs::LoadInfos();
    EXPECT_EQ(TextDefs::GetText(eTextType::Item, "HullGalleon", "Name"), std::nullopt);
    EXPECT_TRUE(log.Has("Warning", "Text", "GetText: Can't find text id - id: HullGalleon"));
    EXPECT_EQ(TextDefs::GetText(eTextType::Item, "HullSloop", "Description"), std::nullopt);
    EXPECT_EQ(TextDefs::GetText(eTextType::Perk, "PerkSpeed", "Name"), std::nullopt);
    // One warning for each kind of gap: an unknown id, a known id without that sub-id, and a text
    // type with no table loaded.
    EXPECT_EQ(log.Count("Warning"), 3u);
}

TEST_F(TextDefsTest, BadTableNamesStopTheLoadAndAReloadStartsAfresh)
{
    UseTables();
    // No file supplies a Perk table, so it can only disappear if loading discards what was there.
    // The second load would fail on a repeated Item table if the first load's tables were kept.
    TextDefs::SetTables({{eTextType::Perk, TextTable{{"PerkSpeed", {{"Name", "Speed"}}}}}});
    TextDefs::LoadInfos();
    TextDefs::LoadInfos();
    EXPECT_EQ(TextDefs::textInfos().count(eTextType::Perk), 0u) << "a load replaces every table";
    EXPECT_EQ(TextDefs::textInfos().size(), 2u);

    folder.Write("ShipTextInfo.json", "{}");
    UseTables(R"(, {"key": "Texts/Ship", "path": "ShipTextInfo.json", "type": "Text", "labels": ["TextInfo"]})");
    EXPECT_THROW(TextDefs::LoadInfos(), ContentError);

    // This file has its own folder and catalog key, yet it still counts as a second Item table,
    // because the text type comes from the file name.
    folder.Write("more/ItemTextInfo.json", "{}");
    UseTables(R"(, {"key": "Texts/Item2", "path": "more/ItemTextInfo.json", "type": "Text", "labels": ["TextInfo"]})");
    try
    {
        TextDefs::LoadInfos();
        FAIL() << "a second Item table must stop the load";
    }
    catch (const ContentError& e)
    {
        EXPECT_STREQ(e.what(), "ItemTextInfo: a second table for the text type Item");
    }

    // The Item file is overwritten with a bad value, and UseTables is called without extras to
    // drop the second Item table, which would otherwise stop the load with a different error.
    folder.Write("ItemTextInfo.json", R"({"HullSloop": {"Name": 3}})");
    UseTables();
    try
    {
        TextDefs::LoadInfos();
        FAIL() << "a number is not a text";
    }
    catch (const ContentError& e)
    {
        EXPECT_STREQ(e.what(), "ItemTextInfo: id 'HullSloop': sub-id 'Name': expected a string, found an integer");
    }
}

} // namespace
} // namespace sf
