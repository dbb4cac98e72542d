// Keys held and gone down across frames: a system repeat is not a new press, a tap inside one frame still
// counts, and losing focus lets go of everything.

#include "engine/platform/KeyboardState.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

TEST(KeyboardStateTest, PressesRepeatsTapsAndFocusLoss)
{
    KeyboardState keys;
    keys.BeginFrame({PlatformEvent::MakeKey(true, eKey::LeftCtrl), PlatformEvent::MakeKey(true, eKey::D)});
    EXPECT_TRUE(keys.IsHeld(eKey::LeftCtrl));
    EXPECT_TRUE(keys.WentDown(eKey::D));

    keys.BeginFrame({PlatformEvent::MakeKey(true, eKey::D, true)});
    EXPECT_TRUE(keys.IsHeld(eKey::D));
    EXPECT_FALSE(keys.WentDown(eKey::D)) << "a repeat is not a press";

    keys.BeginFrame({PlatformEvent::MakeKey(true, eKey::Num1), PlatformEvent::MakeKey(false, eKey::Num1)});
    EXPECT_TRUE(keys.WentDown(eKey::Num1));
    EXPECT_FALSE(keys.IsHeld(eKey::Num1));

    keys.BeginFrame({PlatformEvent::MakeFocus(false)});
    EXPECT_FALSE(keys.IsHeld(eKey::LeftCtrl));
    EXPECT_FALSE(keys.IsHeld(eKey::D));
    keys.BeginFrame({});
    EXPECT_FALSE(keys.WentDown(eKey::Num1));
}

} // namespace
} // namespace sf
