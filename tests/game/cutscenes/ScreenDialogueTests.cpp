// The dialogue screen opened through a screen controller: the shipped scene and art, over dialogues and
// texts of the test's own, with the keyboard, the mouse and the analytics queue as a player's session has them.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestHooks.h"
#include "game/analytics/AnalyticsController.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/DialogueComponents.h"
#include "game/cutscenes/DialogueDefs.h"
#include "game/cutscenes/ScreenDialogue.h"
#include "game/cutscenes/ScreenDialogueInitialiseData.h"
#include "game/input/InputComponents.h"
#include "game/input/InputController.h"
#include "game/screens/framework/ScreenController.h"
#include "game/users/CharacterDefs.h"
#include "game/users/UserInfoTypes.h"
#include "tests/game/LogCapture.h"
#include "tests/game/TempAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sf::testing
{
namespace
{

// Talk has one speaker twice, then another, then the first again, which gives the portrait test
// both a kept and a changed speaker. Silent exists but has no lines, and Stranger names a speaker
// without a character.
constexpr const char* kDialogues = R"([
  {"id": "Talk", "lineInfos": [{"characterId": "CharacterFirstMate", "textId": "Line1"},
                               {"characterId": "CharacterFirstMate", "textId": "Line2"},
                               {"characterId": "CharacterRaider", "textId": "Line3"},
                               {"characterId": "CharacterFirstMate", "textId": "Line4"}]},
  {"id": "Single", "lineInfos": [{"characterId": "CharacterCaptainIsolde", "textId": "Line1"}]},
  {"id": "Silent", "lineInfos": []},
  {"id": "Stranger", "lineInfos": [{"characterId": "CharacterNobody", "textId": "Line1"}]}
])";

// Talk's first line is long on purpose. Its 104 characters take 1.03 s at a hundredth of a second
// each, so it is still typing after the box has slid in and a further 0.4 s have passed, but done
// within the default Wait of 1.5 s.
constexpr const char* kDialogueTexts = R"({
  "Talk": {"Line1": "Raiders off the bow, Captain! Three sloops and a brig, all flying the red and all of them coming for us.", "Line2": "Steer with the left stick.",
           "Line3": "Take everything!", "Line4": "Charming."},
  "Single": {"Line1": "Fair winds."},
  "Stranger": {"Line1": "Who goes there?"}
})";

class ScreenDialogueTest : public ::testing::Test
{
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    ScreenDialogueTest()
    {
        // The shipped scene and the art and tables it names; the dialogues and their lines are the test's.
        const std::filesystem::path shipped = AssetCatalog::FindDefaultRoot();
        for (const char* area : {"ui", "texts", "characters"})
            std::filesystem::copy(shipped / area, assets.root() / area, std::filesystem::copy_options::recursive);
        std::filesystem::copy(shipped / "screens" / "Dialogue.json", assets.root() / "Dialogue.json");
        // Written after the shipped texts are copied, so that the test's lines replace any file of
        // that name.
        assets.Write("texts/DialogueTextInfo.json", kDialogueTexts);
        assets.Write("dialogues.json", kDialogues);
        // The keys must match those used elsewhere: the scene link below asks for
        // "Screens/Dialogue". The included catalogs bring in the copied art, texts and characters.
        assets.Write("catalog.json", R"({"assets": [
            {"key": "Screens/Dialogue", "path": "Dialogue.json", "type": "Scene", "labels": ["Screen"]},
            {"key": "DialogueInfo", "path": "dialogues.json", "type": "Text"}],
            "includes": ["ui/catalog.json", "texts/catalog.json", "characters/catalog.json"]})");
        // The catalog is made only now, when the files it lists are in place; the loader and the
        // UI are then built on it.
        catalog = assets.Catalog();
        documents = std::make_unique<DocumentLoader>(world, registry, *catalog);
        world.SetService(documents.get());
        ui = std::make_unique<UISystem>(world, catalog.get());
        Display::Get().SetScreenSize({1920, 1080});
        ui->SetScreenSize(glm::vec2(1920, 1080));

        RegisterUserInfoTypes(InfoTypeRegistry::shared());
        RegisterScreenFrameworkComponents(registry);
        RegisterInputComponents(registry);
        RegisterDialogueComponents(registry);
        TextDefs::LoadInfos();
        CharacterDefs::LoadInfos();
        DialogueDefs::LoadInfos();
        // Ties the Dialogue screen type to the scene's asset key, so that the controller can find
        // the scene from the type alone.
        auto links = std::make_shared<ScreenSceneLinkInfo>();
        links->SetSceneReference(eScreenType::Dialogue, AssetKey{"Screens/Dialogue"});
        ScreenDefs::SetSceneLinkInfo(links);

        input = world.CreateObject("Input")->AddComponent<InputController>();
        // Input is connected to the UI's event system, so one mouse release can reach both a
        // button and the touch handling, which the skip test depends on.
        input->SetUp(0.0f, false, &ui->events());
        std::filesystem::create_directories(analyticsFolder);
        analytics = world.CreateObject("Analytics")->AddComponent<AnalyticsController>();
        analytics->UseFolder(analyticsFolder);
        analytics->IdentifyUser("dialogue-test");
        // Stands in for the network: the first function answers true, and the second reads each
        // batch and keeps the line-complete events in sent. Other events are passed over, so the
        // tests can count reports exactly.
        analytics->SetTransport({[] { return true; },
                                 [this](Json batch) -> Task<>
                                 {
                                     for (const Json& event : batch["events"])
                                         if (event["name"] == ScreenDialogue::kDialogueLineCompleteKey)
                                         {
                                             // The wire's [[name, value], ...], by name again.
                                             Json properties = Json::object();
                                             // Turns [["Dialogue Id", "Talk"], ...] into an
                                             // object, so that a test can look a property up by
                                             // name whatever its position.
                                             for (const Json& pair : event["properties"])
                                                 properties[pair[0].get<std::string>()] = pair[1];
                                             sent.push_back(std::move(properties));
                                         }
                                     // Makes the lambda a coroutine, as its Task<> return type
                                     // needs; nothing is awaited.
                                     co_return;
                                 }});
        world.SetService(analytics);
        controller = world.CreateObject("ScreenController")->AddComponent<ScreenController>();
    }
    // The display is shared by the whole process, so its size is reset for the tests that follow.
    // The analytics service is cleared while the world is still alive, since members are destroyed
    // after this body.
    ~ScreenDialogueTest() override
    {
        world.SetService<AnalyticsController>(nullptr);
        Display::Get().Reset();
    }

    // Queues the screen with plain effects and runs frames until the controller is at rest. The
    // callback counts completions. A dialogue that closes at once may be gone by then, so callers
    // that use the result check it for null first.
    ScreenDialogue* Open(const std::string& id)
    {
        controller->QueueActivation(eScreenType::Dialogue, {},
                                    std::make_shared<ScreenDialogueInitialiseData>(id, [this] { ++completions; }),
                                    PlainEffect(), PlainEffect(), eScreenActivationTransitionType::CacheCurrent);
        Settle();
        return controller->GetScreenFromHierarchy<ScreenDialogue>(eScreenType::Dialogue);
    }
    void Frames(int count, std::vector<PlatformEvent> events = {})
    {
        for (int i = 0; i < count; ++i)
        {
            input->ReadEvents(events, {1920, 1080});
            // The events belong to the first frame only; without this a key press would be read
            // again in the frames after it.
            events.clear();
            world.Tick(kFrame);
        }
    }
    void Settle()
    {
        // Also waits on the queue, because a queued activation may not have made the controller
        // busy yet. The limit of 300 frames, ten seconds of game time, lets a stuck transition end
        // in a failed check and not a hang.
        for (int i = 0; i < 300 && (controller->isBusy() || controller->queuedCount() > 0); ++i)
            Frames(1);
        Frames(1);
    }
    // Space goes down in one frame and up in the next, as a key press does.
    void PressSpace()
    {
        Frames(1, {PlatformEvent::MakeKey(true, eKey::Space)});
        Frames(1, {PlatformEvent::MakeKey(false, eKey::Space)});
    }
    // Lets every slide and the typing end.
    void Wait(float seconds = 1.5f) { Frames(static_cast<int>(seconds / kFrame)); }
    // The line-complete events the analytics controller has sent by now.
    const std::vector<Json>& Sent()
    {
        // Runs a little longer than the send interval, so that a waiting batch goes out. This
        // moves the game on by that time, so checks on typing or slides belong before the call.
        // The list is never emptied: it holds the reports since the test began.
        Frames(static_cast<int>((AnalyticsController::kSendIntervalSeconds + 0.2f) / kFrame));
        return sent;
    }
    bool IsShown() const { return controller->IsScreenInHierarchy(eScreenType::Dialogue); }
    std::string ShownLine(ScreenDialogue& screen) const { return screen.dialogueBox()->dialogueText()->text(); }

    // Declared first, so that it is there for messages logged while the other members and the
    // constructor body run.
    LogCapture log;
    World world;
    World::ThreadBinding binding{world};
    TweenManager tweens{world};
    TempAssets assets;
    TypeRegistry registry;
    // Held by pointer because the catalog can be made only after the constructor has written its
    // files. The loader and the UI are declared after it and so are destroyed before it.
    std::unique_ptr<AssetCatalog> catalog;
    std::unique_ptr<DocumentLoader> documents;
    std::unique_ptr<UISystem> ui;
    InputController* input = nullptr;
    AnalyticsController* analytics = nullptr;
    ScreenController* controller = nullptr;
    // Needs assets to be built already, so it must stay below it.
    std::filesystem::path analyticsFolder = assets.root() / "analytics";
    std::vector<Json> sent;
    int completions = 0;
};

TEST(ScreenDialogueTyping, OneCharacterAtOnceThenOneMorePerHundredthOfASecond)
{
    // The count is one plus the whole hundredths that have passed: 0.005 s still gives 1, 0.099 s
    // gives 10 and 0.1 s gives 11. Values such as 0.03 and 0.07 have no exact binary form, so they
    // guard against a step lost to rounding.
    const std::vector<std::pair<double, int>> cases{{0.0, 1},  {0.005, 1},  {0.01, 2}, {0.03, 4}, {0.04, 5},
                                                    {0.07, 8}, {0.099, 10}, {0.1, 11}, {1.0, 101}};
    for (const auto& [elapsed, count] : cases)
        EXPECT_EQ(ScreenDialogueUIBox::TypedCharacterCount(elapsed), count) << elapsed << " s";
}

TEST_F(ScreenDialogueTest, ATapWhileTypingShowsTheLineWholeAndTheNextTapMovesOn)
{
    ScreenDialogue* screen = Open("Talk");
    ASSERT_NE(screen, nullptr);
    ScreenDialogueUIBox& box = *screen->dialogueBox();
    EXPECT_EQ(ShownLine(*screen).substr(0, 29), "Raiders off the bow, Captain!");
    EXPECT_EQ(box.nameText()->text(), "First Mate Brannock");
    // The checks below need a line that is still typing, so the test stops here if it is already
    // whole.
    ASSERT_TRUE(box.IsLineDisplaying()) << "the box slid in faster than the line types";
    EXPECT_GT(box.dialogueText()->maxVisibleCharacters(), 0);
    EXPECT_FALSE(box.progressableObj()->activeSelf());
    Wait(0.4f); // the portrait has slid in; the line is still typing at 0.01 s a character
    ASSERT_TRUE(box.IsLineDisplaying());

    // The first tap only completes the typing: the limit on visible characters becomes -1, the
    // continue sign appears and the line index stays at 0.
    PressSpace();
    EXPECT_FALSE(box.IsLineDisplaying());
    EXPECT_EQ(box.dialogueText()->maxVisibleCharacters(), -1);
    EXPECT_TRUE(box.progressableObj()->activeSelf());
    EXPECT_EQ(screen->currentLineIndex(), 0) << "completing the typing does not advance";

    PressSpace();
    EXPECT_EQ(screen->currentLineIndex(), 1);
    EXPECT_EQ(ShownLine(*screen), "Steer with the left stick.");
    // The sign is hidden again because the second line has just begun to type.
    EXPECT_FALSE(box.progressableObj()->activeSelf());
    const std::vector<Json>& events = Sent();
    // Two taps were made, but only the second left a line, so there is a single report and it
    // names Line1.
    ASSERT_EQ(events.size(), 1u) << "only the advance is reported";
    EXPECT_EQ(events[0]["Dialogue Id"], "Talk");
    EXPECT_EQ(events[0]["Dialogue Line Id"], "Line1");
    EXPECT_EQ(events[0]["Via Skip Button"], false);
    EXPECT_TRUE(events[0]["Display Duration"].is_number_float());
}

TEST_F(ScreenDialogueTest, TheSameSpeakerKeepsThePortraitAndANewOneTakesTheOtherSlot)
{
    using eType = ScreenDialogueUIPortrait::ePortraitType;
    ScreenDialogue* screen = Open("Talk");
    ASSERT_NE(screen, nullptr);
    ScreenDialogueUIPortrait& portrait = *screen->portraitUi();
    // The first line must be typed and its portrait in place, or the first tap in the loop would
    // not advance.
    Wait();
    EXPECT_EQ(portrait.currentType(), eType::A) << "the first line loads into slot A";
    EXPECT_EQ(portrait.imageA()->sprite(), "Sprites/Characters/CharacterFirstMatePortrait");

    struct Step
    {
        const char* speaker;
        eType slot;
        const char* sprite;
    };
    const std::vector<Step> steps{
        {"CharacterFirstMate", eType::A, "Sprites/Characters/CharacterFirstMatePortrait"},
        {"CharacterRaider", eType::B, "Sprites/Characters/CharacterRaiderPortrait"},
        {"CharacterFirstMate", eType::A, "Sprites/Characters/CharacterFirstMatePortrait"},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.speaker);
        // Read before the tap, which changes the current speaker when the next line begins.
        const bool sameSpeaker = portrait.currentCharacterId() == step.speaker;
        const int line = screen->currentLineIndex();
        PressSpace();
        EXPECT_EQ(portrait.IsTransitioning(), !sameSpeaker) << "a line by the same speaker slides nothing";
        if (!sameSpeaker)
        {
            // A second tap in the middle of the slide. The index must have risen by one in total,
            // all of it from the first tap.
            PressSpace();
            EXPECT_EQ(screen->currentLineIndex(), line + 1) << "taps while the portraits slide are not read";
        }
        // Ends both the slide and the typing, so that the tap of the next round advances and does
        // not merely complete a line.
        Wait();
        EXPECT_FALSE(portrait.IsTransitioning());
        EXPECT_EQ(portrait.currentCharacterId(), step.speaker);
        EXPECT_EQ(portrait.currentType(), step.slot);
        const UIImage* shown = step.slot == eType::A ? portrait.imageA() : portrait.imageB();
        EXPECT_EQ(shown->sprite(), step.sprite);
    }
}

TEST_F(ScreenDialogueTest, TheSkipButtonOnTheFirstLineClosesWithOneReportAndTheTapUnderItIsNotCounted)
{
    ScreenDialogue* screen = Open("Talk");
    ASSERT_NE(screen, nullptr);
    Wait();
    EXPECT_EQ(screen->dialogueBox()->textButton()->text(), "Skip");
    // The mouse's press is both a click on the button and finger 0's touch ending, in one frame.
    GameObject& skip = screen->dialogueBox()->textButton()->gameObject();
    // Finds a point on the button that a touch can reach. It is dereferenced below only after the
    // assertion has confirmed the hit.
    const ui::PressResult aim = ui::AimAt(skip);
    ASSERT_TRUE(aim.reached) << "covered by " << aim.hitPath;
    Frames(1, {PlatformEvent::MakeMouseButton(true, eMouseButton::Left, *aim.at)});
    Frames(1, {PlatformEvent::MakeMouseButton(false, eMouseButton::Left, *aim.at)});
    // Checked before Settle: the dialogue counts as finished in the frame of the click, ahead of
    // the closing transition.
    EXPECT_TRUE(screen->isFinished());
    // If the tap under the button were counted as well, the index would be 1 and Line2 could be
    // reported.
    EXPECT_EQ(screen->currentLineIndex(), 0);
    Settle();

    EXPECT_FALSE(IsShown());
    EXPECT_EQ(completions, 1);
    const std::vector<Json>& events = Sent();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["Dialogue Line Id"], "Line1");
    EXPECT_EQ(events[0]["Via Skip Button"], true);
}

TEST_F(ScreenDialogueTest, AOneLineDialogueClosesOnOneTapOnceTyped)
{
    ScreenDialogue* screen = Open("Single");
    ASSERT_NE(screen, nullptr);
    // "Fair winds." has 11 characters and is typed after 0.1 s, so the single tap below is free to
    // finish the line.
    Wait();
    EXPECT_FALSE(screen->dialogueBox()->IsLineDisplaying());
    EXPECT_EQ(screen->dialogueBox()->nameText()->text(), "Captain Isolde");
    // There is no line to move to, so this tap closes the screen and still reports the line as
    // read, not skipped.
    PressSpace();
    Settle();

    EXPECT_FALSE(IsShown());
    EXPECT_EQ(completions, 1);
    const std::vector<Json>& events = Sent();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["Dialogue Id"], "Single");
    EXPECT_EQ(events[0]["Dialogue Line Id"], "Line1");
    EXPECT_EQ(events[0]["Via Skip Button"], false);
}

TEST_F(ScreenDialogueTest, ADialogueThatCannotBeShownClosesAtOnceAsRead)
{
    // The first id is not in the table; the second is there but has no lines. Both must end the
    // same way.
    for (const char* id : {"NoSuchDialogue", "Silent"})
    {
        SCOPED_TRACE(id);
        // Both counts are taken anew in each round, since the fixture and its log serve the whole
        // loop.
        const int before = completions;
        const int warnings = log.Warnings(id);
        // The returned pointer is ignored, because this screen is expected to close by itself.
        Open(id);
        Settle();
        EXPECT_FALSE(IsShown());
        EXPECT_EQ(completions, before + 1) << "whoever waits on it goes on";
        EXPECT_EQ(log.Warnings(id), warnings + 1);
    }
    EXPECT_TRUE(Sent().empty()) << "no line was read";
}

TEST_F(ScreenDialogueTest, FinishingTwiceInOneFrameClosesAndReportsOnce)
{
    ScreenDialogue* screen = Open("Talk");
    ASSERT_NE(screen, nullptr);
    Wait();
    // Three calls with no frame between them, so the closing can't have run yet. The first one
    // decides: its true is what the report must carry, and the later two must add neither a report
    // nor a completion.
    screen->FinishedDisplaying(true);
    screen->FinishedDisplaying(false);
    screen->CompleteLine();
    Settle();

    EXPECT_FALSE(IsShown());
    EXPECT_EQ(completions, 1);
    // A second close of the same screen must not show up as a logged error either.
    EXPECT_EQ(log.Errors(), 0);
    const std::vector<Json>& events = Sent();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["Via Skip Button"], true);
}

TEST_F(ScreenDialogueTest, ASpeakerWithNoCharacterHasNoNameAndNoPortrait)
{
    ScreenDialogue* screen = Open("Stranger");
    ASSERT_NE(screen, nullptr);
    Wait();
    EXPECT_EQ(ShownLine(*screen), "Who goes there?");
    EXPECT_EQ(screen->dialogueBox()->nameText()->text(), "");
    // The portrait image is switched off, so no picture is shown for a speaker who has none.
    EXPECT_FALSE(screen->portraitUi()->imageA()->enabled());
    // At least one, as the test doesn't fix how many lookups of the missing character give a
    // warning.
    EXPECT_GE(log.Warnings("CharacterNobody"), 1);
    PressSpace();
    Settle();
    EXPECT_FALSE(IsShown()) << "the line can still be read and closed";
}

} // namespace
} // namespace sf::testing
