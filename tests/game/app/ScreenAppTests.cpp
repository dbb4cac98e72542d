// The framework's own screens as the game shows them: the real assets, an App with its services, and
// presses through the event system by element name.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Image.h"
#include "engine/platform/PlatformPaths.h"
#include "engine/ui/UITestHooks.h"
#include "game/app/App.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/save/SaveDataController.h"
#include "game/save/SettingsSaveData.h"
#include "game/save/UserSaveData.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenGenericPopup.h"
#include "game/screens/framework/ScreenLinks.h"
#include "game/screens/framework/ScreensCommand.h"
#include "game/ui/ButtonGenericImage.h"
#include "tests/game/app/ShippedAppWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace sf::testing
{
namespace
{

namespace fs = std::filesystem;

// Opens the policy, popup and settings screens over the real assets, presses their buttons by
// element name and checks the text shown, the save files and the links opened. The fixture takes
// its world, data folder and screen controller from ShippedAppWorld and replaces the link opener,
// so a pressed link is recorded instead of followed. A press changes the save in memory at once
// but the file only when a frame runs, so tests tick before they read it. The last test runs the
// screens command instead and examines the pictures it writes.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScreenAppTest : public ::testing::Test, protected ShippedAppWorld
{
protected:
    ScreenAppTest() : ShippedAppWorld("saltfire-screens-")
    {
        // The opener is shared beyond this fixture and the lambda captures this, so the destructor
        // has to put the previous one back before the object is gone. Returning true reports the
        // link as opened.
        previousOpener = ScreenLinks::SetOpenerForTesting(
            [this](const std::string& url)
            {
                opened.push_back(url);
                return true;
            });
    }
    ~ScreenAppTest() override { ScreenLinks::SetOpenerForTesting(previousOpener); }
    bool Press(const std::string& name)
    {
        const ui::PressResult result = ui::Press(world, name);
        // Found and reached are checked apart, so a failure tells a wrong or missing name from a
        // button that lies under something else.
        EXPECT_TRUE(result.found) << name;
        EXPECT_TRUE(result.reached) << name << " is covered by " << result.hitName;
        return result.reached;
    }
    // Gives an empty string both for a missing element and for one without text.
    std::string TextOf(const std::string& name)
    {
        GameObject* element = ui::FindElement(world, name);
        return element ? ui::TextOf(*element).value_or("") : "";
    }

    std::vector<std::string> opened;
    ScreenLinks::Opener previousOpener;
};

TEST_F(ScreenAppTest, AcceptOnThePolicyScreenClosesItAndWritesTheUserSaveOnce)
{
    Open(eScreenType::Policy);
    EXPECT_EQ(TextOf("Description"), "Before you set sail, please read and accept our Privacy Policy.");
    EXPECT_EQ(TextOf("AcceptButton"), "Accept");

    Press("PrivacyPolicyButton");
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // without fixing the rest of the address.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_EQ(controller->currentScreen()->screenType(), eScreenType::Policy) << "the screen stays";

    const fs::path userFile = data / UserSaveData::kFileName;
    // ReadFile returns an empty string for a missing file, so the comparisons below work whether
    // or not a save exists yet.
    const std::string before = ReadFile(userFile);
    Press("AcceptButton");
    EXPECT_TRUE(App::saveData()->user()->IsPolicyAccepted(eUserPolicyType::PrivacyPolicy));
    EXPECT_EQ(ReadFile(userFile), before) << "written at the end of the frame, not at once";
    Frames(1);
    const std::string after = ReadFile(userFile);
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("policyAcceptance"), std::string::npos);
    // Two simulated stages are kept apart here: one frame is enough for the save, while the
    // closing screen needs time to leave the hierarchy.
    Frames(60);
    EXPECT_FALSE(controller->IsScreenInHierarchy(eScreenType::Policy));
    EXPECT_EQ(ui::FindElement(world, "AcceptButton"), nullptr);
}

TEST_F(ScreenAppTest, APopupWithThreeButtonsReportsTheirIndexesAndClose)
{
    std::vector<int> pressed;
    // With a callback the popup only reports presses and does not close itself, which lets one
    // popup take all three presses below.
    Open(eScreenType::GenericPopup,
         std::make_shared<ScreenGenericPopupInitialiseData>(
             [&](int index) { pressed.push_back(index); }, eTextGeneral::Errors, "ServerLoginFailedTitle",
             "ServerLoginFailedDescription",
             std::vector<std::string>{"ServerLoginFailedButton", "ServerLoginFailedTitle", "ClientNotSupportedTitle"}));
    EXPECT_EQ(TextOf("Title"), "Connection Lost");
    EXPECT_EQ(TextOf("ActionButton0"), "Retry");
    EXPECT_EQ(TextOf("ActionButton2"), "Update Required");
    // They sit side by side in the order of their ids.
    const auto first = ui::ScreenCenterOf(*ui::FindElement(world, "ActionButton0"));
    const auto third = ui::ScreenCenterOf(*ui::FindElement(world, "ActionButton2"));
    EXPECT_LT(first->x, third->x);
    // Half a unit of tolerance allows for layout rounding while still proving that the buttons
    // share a row.
    EXPECT_NEAR(first->y, third->y, 0.5f);

    Press("ActionButton2");
    Press("CloseButton");
    Frames(2);
    Press("ActionButton0");
    // A button reports its place in the list of ids and the close button reports -1, so pressing
    // the third, the close button and the first gives 2, -1, 0.
    EXPECT_EQ(pressed, (std::vector<int>{2, -1, 0}));
    Frames(30);
    EXPECT_EQ(controller->currentScreen()->screenType(), eScreenType::GenericPopup) << "a popup with a callback stays";
}

TEST_F(ScreenAppTest, APopupWithoutACallbackClosesOnAnyButtonAndHidesAnUnusedOne)
{
    // Each pass opens its own popup, because without a callback the press closes it. Nothing lies
    // under it, so the current screen is null afterwards.
    for (const char* button : {"ActionButton0", "CloseButton"})
    {
        Open(eScreenType::GenericPopup,
             std::make_shared<ScreenGenericPopupInitialiseData>(eTextGeneral::Errors, "ClientNotSupportedTitle",
                                                                "ClientNotSupportedDescription",
                                                                std::vector<std::string>{"ServerLoginFailedButton"}));
        Press(button);
        Frames(30);
        EXPECT_EQ(controller->currentScreen(), nullptr) << button;
    }
    Open(eScreenType::GenericPopup, std::make_shared<ScreenGenericPopupInitialiseData>(
                                        eTextGeneral::Errors, "ClientNotSupportedTitle",
                                        "ClientNotSupportedDescription", std::vector<std::string>{}));
    GameObject* authored = ui::FindElement(world, "ActionButton0");
    // With no ids the button may be missing altogether or present but hidden; both count as
    // unused. The close button must remain, as it is the only way out.
    EXPECT_TRUE(authored == nullptr || !ui::IsVisible(*authored));
    EXPECT_NE(ui::FindElement(world, "CloseButton"), nullptr);
}

TEST_F(ScreenAppTest, TheSoundToggleFlipsBackAndWritesOncePerFrame)
{
    Open(eScreenType::Settings);
    EXPECT_EQ(TextOf("Title"), "Settings");
    EXPECT_EQ(TextOf("UserId").rfind("Player ID: ", 0), 0u);
    const fs::path file = data / SettingsSaveData::kFileName;
    // The component is kept across the presses below, which holds as long as the settings screen
    // stays open.
    auto* sfx = ui::FindElement(world, "AudioSfxButton")->GetComponent<ButtonGenericImage>();
    EXPECT_TRUE(sfx->isActive());

    Press("AudioSfxButton");
    EXPECT_TRUE(App::saveData()->settings()->IsSfxMuted());
    EXPECT_FALSE(sfx->isActive());
    EXPECT_EQ(sfx->currentSprite(), "UI/Common/ToggleSoundOff");
    Frames(1);
    // Comparing the whole file shows that muting effects sets their volume to 0.0 and leaves the
    // soundtrack's alone.
    EXPECT_EQ(ReadFile(file), R"({"soundtrackVolume":1.0,"sfxVolume":0.0})");

    // Muted, the toggle still takes the press that unmutes it.
    Press("AudioSfxButton");
    Frames(1);
    EXPECT_EQ(ReadFile(file), R"({"soundtrackVolume":1.0,"sfxVolume":1.0})");
    EXPECT_EQ(sfx->currentSprite(), "UI/Common/ToggleSoundOn");

    Press("AudioSoundtrackButton");
    Frames(1);
    EXPECT_TRUE(App::saveData()->settings()->IsSoundtrackMuted());
    Press("DiscordButton");
    ASSERT_EQ(opened.size(), 1u);
    Press("CloseButton");
    Frames(30);
    EXPECT_EQ(controller->currentScreen(), nullptr);
}

TEST(ScreensCommandTest, WritesAPictureOfEachScreen)
{
    const fs::path out = fs::temp_directory_path() / ("saltfire-screens-out-" + std::to_string(std::random_device{}()));
    std::ostringstream log;
    const std::vector<std::string> args{"--out", out.string(), "--width", "960", "--height", "540"};
    // An exit code of 0 is needed before the pictures are read; on failure the command's own
    // output is shown.
    ASSERT_EQ(RunScreensCommand(args, log), 0) << log.str();
    for (const char* name : {"policy.png", "popup.png", "settings.png"})
    {
        std::string error;
        const Image image = ReadImage(out / name, error);
        ASSERT_FALSE(image.empty()) << name << ": " << error;
        EXPECT_EQ(image.width, 960);
        // Not one flat colour: panels, buttons and text were drawn.
        std::set<std::uint32_t> colours;
        // Samples every 97th pixel at four bytes each, about 5,345 of the 518,400 in a 960 by 540
        // picture. As 97 does not divide 960, the samples shift from column to column between
        // rows. Alpha is left out, so only visible colour counts.
        for (std::size_t i = 0; i < image.rgba.size(); i += 4 * 97)
            colours.insert(
                static_cast<std::uint32_t>(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]));
        EXPECT_GT(colours.size(), 50u) << name;
    }
    EXPECT_NE(log.str().find("draw calls"), std::string::npos);
    std::ostringstream usage;
    // An option without its value must be refused with exit code 2, distinct from the 0 of a
    // successful run.
    EXPECT_EQ(RunScreensCommand(std::vector<std::string>{"--out"}, usage), 2);
    fs::remove_all(out);
}

} // namespace
} // namespace sf::testing
