/*
 * Checks the two-way mapping between key values and their names, and how touch events are built.
 * KeyName and TryParseKey must undo each other for the whole enum, because text that names a key
 * has to lead back to the same key.
 */
#include "engine/platform/PlatformEvent.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace sf
{
namespace
{

TEST(KeyNameTest, EveryKeyHasADistinctNameThatParsesBack)
{
    std::set<std::string> seen;
    // Walks the enum by number, so it relies on the values running from 0 to Count without gaps. A
    // key added without its own name fails here.
    for (int i = 0; i < static_cast<int>(eKey::Count); ++i)
    {
        const auto key = static_cast<eKey>(i);
        const std::string name(KeyName(key));
        EXPECT_TRUE(seen.insert(name).second) << "two keys are named " << name;
        // TryParseKey returns an optional. An empty one never equals a key, so a name that fails
        // to parse fails this line as well.
        EXPECT_EQ(TryParseKey(name), key) << name;
    }
}

// The round trip above would still pass if a key were renamed. This table pins the actual
// spelling.
TEST(KeyNameTest, NamesContentReliesOnStayPut)
{
    const struct
    {
        eKey key;
        const char* name;
    } cases[] = {
        {eKey::A, "A"},           {eKey::Z, "Z"},         {eKey::Num0, "Num0"},       {eKey::Num9, "Num9"},
        {eKey::Escape, "Escape"}, {eKey::Space, "Space"}, {eKey::F12, "F12"},         {eKey::LeftShift, "LeftShift"},
        {eKey::Back, "Back"},     {eKey::Up, "Up"},       {eKey::Unknown, "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyName(c.key), c.name);
}

TEST(KeyNameTest, UnknownTextAndOutOfRangeValues)
{
    EXPECT_FALSE(TryParseKey("a").has_value()) << "names are case-sensitive";
    EXPECT_FALSE(TryParseKey("").has_value());
    EXPECT_FALSE(TryParseKey("Count").has_value());
    // Values outside the enum, above or below, fall back to a name instead of reading past a
    // table.
    EXPECT_EQ(KeyName(eKey::Count), "Unknown");
    EXPECT_EQ(KeyName(static_cast<eKey>(-1)), "Unknown");
}

TEST(PlatformEventTest, TouchEventsKeepTheirFingerAndRefuseOtherTypes)
{
    const PlatformEvent touch = PlatformEvent::MakeTouch(ePlatformEventType::TouchMove, 7, {10, 20}, {1, -2});
    EXPECT_EQ(touch.type, ePlatformEventType::TouchMove);
    EXPECT_EQ(touch.fingerId, 7);
    EXPECT_EQ(touch.position, glm::vec2(10, 20));
    EXPECT_EQ(touch.delta, glm::vec2(1, -2));
    EXPECT_THROW(PlatformEvent::MakeTouch(ePlatformEventType::KeyDown, 0, {0, 0}), std::invalid_argument);
}

} // namespace
} // namespace sf
