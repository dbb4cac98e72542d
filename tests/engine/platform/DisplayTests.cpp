/*
 * Checks how screen insets are parsed from text and how the display subtracts them from the screen
 * to get the usable area.
 */
#include "engine/platform/Display.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

TEST(DisplaySafeAreaTest, InsetsReadFromTheCommandLineForm)
{
    struct Case
    {
        const char* text;
        glm::ivec2 screen;
        // Empty when the text must be refused.
        std::optional<SafeAreaInsets> insets;
    };
    // The notch insets scale with the screen: 132 * 1280 / 2400 = 70.4, stored as 70, and 63 * 720
    // / 1080 = 42. Refused texts include too few or too many numbers, a negative one and a gap
    // between commas.
    const Case cases[] = {
        {"132,0,132,63", {2400, 1080}, SafeAreaInsets{132, 0, 132, 63}},
        {"0,0,0,0", {1280, 720}, SafeAreaInsets{}},
        // The notch follows the screen it is asked for: a phone's, then a desktop window's.
        {"notch", {2400, 1080}, SafeAreaInsets{132, 0, 132, 63}},
        {"notch", {1280, 720}, SafeAreaInsets{70, 0, 70, 42}},
        {"132,0,132", {2400, 1080}, std::nullopt},
        {"132,0,132,63,1", {2400, 1080}, std::nullopt},
        {"132,0,-1,63", {2400, 1080}, std::nullopt},
        {"132,,132,63", {2400, 1080}, std::nullopt},
        {"left", {2400, 1080}, std::nullopt},
        {"", {2400, 1080}, std::nullopt},
    };
    for (const Case& c : cases)
    {
        std::string error;
        const std::optional<SafeAreaInsets> insets = ParseSafeAreaInsets(c.text, c.screen, error);
        EXPECT_EQ(insets, c.insets) << c.text;
        // An error message is set exactly when parsing fails, and it must quote the refused text.
        EXPECT_EQ(error.empty(), c.insets.has_value()) << c.text;
        if (!c.insets)
        {
            EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << error;
        }
    }
}

TEST(DisplaySafeAreaTest, TheSafeAreaIsTheScreenLessItsInsetsAndNeverEmpty)
{
    Display display;
    display.SetScreenSize({2400, 1080});
    EXPECT_EQ(display.safeArea().min, glm::ivec2(0, 0));
    EXPECT_EQ(display.safeArea().max, glm::ivec2(2400, 1080));

    display.SetSafeAreaInsets({132, 0, 132, 63});
    EXPECT_EQ(display.safeArea().min, glm::ivec2(132, 0));
    // 2400 - 132 - 132 = 2136 and 1080 - 63 = 1017.
    EXPECT_EQ(display.safeArea().size(), glm::ivec2(2136, 1017));

    // A window made smaller than its insets keeps one pixel in the middle rather than a negative area.
    display.SetScreenSize({200, 50});
    // The insets outlast the resize and would leave 200 - 264 = -64 by 50 - 63 = -13.
    EXPECT_EQ(display.safeArea().size(), glm::ivec2(1, 1));
    EXPECT_EQ(display.safeArea().min, glm::ivec2(100, 25));
}

} // namespace
} // namespace sf
