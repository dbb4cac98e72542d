/*
 * Checks the text and type of log entries by catching them in a sink instead of printing them. The
 * fixture swaps its own sink into LogConsole and puts the former one back afterwards, because that
 * sink is shared by the whole program. Calls through ConsoleDebug or DebugEx end up in entries,
 * which the tests compare as a list. The last two tests check value formatting and terminal
 * colours directly.
 */
#include "engine/core/ConsoleDebug.h"
#include "engine/core/DebugEx.h"
#include "engine/core/LogConsole.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sf
{
namespace
{

struct Entry
{
    eLogEntryType type;
    std::string text;
    friend bool operator==(const Entry&, const Entry&) = default;
};

class LoggingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = LogConsole::SetSink(
            [this](eLogEntryType type, const std::string& text) {
                entries.push_back({type, text});
            });
    }
    // The sink's lambda holds this, so it must be taken out before the fixture is destroyed.
    void TearDown() override { LogConsole::SetSink(previous); }

    std::vector<Entry> entries;
    LogConsole::Sink previous;
};

TEST_F(LoggingTest, ConsoleTagsChannelsAndFiltersOnlyInformation)
{
    auto colours = std::make_shared<ChannelColourMap>(ChannelColourMap{{"Screen", "FFE4B5"}, {"Save Data", "FFE4B5"}});
    auto allowed = std::make_shared<ChannelSet>(ChannelSet{"Screen"});
    ConsoleDebug console(colours, allowed);

    console.Log("Save Data", "dropped");
    console.LogWarning("Save Data", "kept");
    console.Log("Screen", "shown");
    console.LogError("Nowhere", 3);
    console.Log("Screen", nullptr);
    console.Log("Screen", "");
    console.Log("untagged");
    console.LogException(std::runtime_error("bad thing"));

    // Eight calls give seven entries: "Save Data" is not an allowed channel, so its information is
    // dropped while its warning passes. "Nowhere" has no colour and falls back to ffffff. A null
    // value prints as "Null", but an empty string leaves just the tag and its space.
    const std::vector<Entry> expected{
        {eLogEntryType::Warning, " <color=#FFE4B5>[Save Data]</color> kept"},
        {eLogEntryType::Info, " <color=#FFE4B5>[Screen]</color> shown"},
        {eLogEntryType::Error, " <color=#ffffff>[Nowhere]</color> 3"},
        {eLogEntryType::Info, " <color=#FFE4B5>[Screen]</color> Null"},
        {eLogEntryType::Info, " <color=#FFE4B5>[Screen]</color> "},
        {eLogEntryType::Info, "untagged"},
        {eLogEntryType::Exception, "bad thing"},
    };
    EXPECT_EQ(entries, expected);
}

TEST_F(LoggingTest, ConsoleUsesTheGivenContainersWithoutCopying)
{
    auto colours = std::make_shared<ChannelColourMap>();
    auto allowed = std::make_shared<ChannelSet>();
    ConsoleDebug console(colours, allowed);
    console.Log("Quest", "before");
    // Changes the containers after the console was built. "before" was dropped under the empty
    // set, so the single entry shows that the console reads the shared objects at each call.
    allowed->push_back("Quest");
    colours->push_back({"Quest", "2391EF"});
    console.Log("Quest", "after");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, " <color=#2391EF>[Quest]</color> after");
}

TEST_F(LoggingTest, FallbackLoggerDropsChannelledInformationButNotUntagged)
{
    // The interface is global. Clearing it makes the calls below use the fallback, whatever was
    // set earlier.
    DebugEx::SetLoggingInterface(nullptr);
    // The notice about the absent interface is looked for on standard output, not among the
    // entries in the sink.
    testing::internal::CaptureStdout();
    DebugEx::Log("General", "dropped");
    DebugEx::Log("plain");
    DebugEx::LogWarning("General", "warned");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("no logging interface"), std::string::npos);
    const std::vector<Entry> expected{{eLogEntryType::Info, "plain"},
                                      {eLogEntryType::Warning, " <color=#ffffff>[General]</color> warned"}};
    EXPECT_EQ(entries, expected);
    DebugEx::SetLoggingInterface(nullptr);
}

TEST(LogValueTest, TextForms)
{
    EXPECT_EQ(LogValue(1.0f).text(), "1");
    EXPECT_EQ(LogValue(0.1).text(), "0.1");
    EXPECT_EQ(LogValue(true).text(), "True");
    EXPECT_EQ(LogValue(-12).text(), "-12");
    // The cast picks the const char* form, whose null prints as "Null", unlike the empty string
    // below.
    EXPECT_EQ(LogValue(static_cast<const char*>(nullptr)).text(), "Null");
    EXPECT_EQ(LogValue(std::string()).text(), "");
    EXPECT_EQ(LogValue(eLogEntryType::Warning).text(), "Warning");
}

TEST(LogConsoleTest, TerminalRenderingTurnsColourTagsIntoAnsi)
{
    // Each pair of hex digits becomes a decimal number, so ff0000 gives 255;0;0 in the 24-bit
    // foreground sequence. The closing tag becomes the reset sequence.
    EXPECT_EQ(LogConsole::RenderForTerminal(" <color=#ff0000>[A]</color> b"), " \x1b[38;2;255;0;0m[A]\x1b[0m b");
    EXPECT_EQ(LogConsole::RenderForTerminal("no tags"), "no tags");
}

} // namespace
} // namespace sf
