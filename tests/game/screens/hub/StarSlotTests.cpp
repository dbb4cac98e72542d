// The star slot popup and the chest screen over the hub, with the server controller on the fake SDK: the
// view each slot state shows, the unlock and its refusals, the reward lines, and the chest's claim when it
// grants nothing or fails.

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/screens/framework/ScreenGenericPopup.h"
#include "game/screens/hub/ScreenChestRewardInitialiseData.h"
#include "game/screens/hub/ScreenChestRewards.h"
#include "game/screens/hub/ScreenStarSlot.h"
#include "game/server/FakeServerSdk.h"
#include "tests/game/BackendContent.h"
#include "tests/game/LogCapture.h"
#include "tests/game/screens/hub/HubFixture.h"

namespace sf::testing
{
namespace
{

using namespace std::chrono_literals;
using Answer = FakeServerSdk::Answer;

// Drives the star slot popup and the chest screen against a fake server. The fixture links the
// four screens, logs a player in through the fake SDK and then puts its own chests and slot rules
// in the cache. A test sets the slots and the SDK's answers first, opens a screen, and then
// presses or taps. Answers wait in the server's main thread queue, so Run has to drain it between
// frames before a result can show. ChestRewardsTest builds on the same login and adds opening and
// tapping the chest.
class StarSlotTest : public HubTest
{
protected:
    // ChestStarter mixes two gold rewards, a star and two token drops, one certain and one at 50
    // percent; the reward line test's "150" and "10-34" are worked out from these numbers.
    // ChestSilver has no rewards, and its tests look at the timer alone.
    static constexpr const char* kChests = R"({"chests": {
        "ChestStarter": {"assetId": "ChestStarter", "rewards": [
            {"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 100},
            {"id": "", "type": "Star", "amount": 2},
            {"id": "", "type": "Droptable", "amount": 0, "metadata": {"id": "UnitUserHullCaravel", "type": "Token",
             "minPulls": 2, "maxPulls": 3, "chancePercentage": 100, "rarity": 1, "minTokens": 5, "maxTokens": 10}},
            {"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 50},
            {"id": "", "type": "Droptable", "amount": 0, "metadata": {"id": "UnitUserWeaponCannon", "type": "Token",
             "minPulls": 1, "maxPulls": 1, "chancePercentage": 50, "rarity": 1, "minTokens": 4, "maxTokens": 4}}]},
        "ChestWooden": {"assetId": "ChestWooden", "rewards": [
            {"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 40}]},
        "ChestSilver": {"assetId": "ChestSilver", "rewards": []}}})";

    StarSlotTest()
    {
        auto links = std::make_shared<ScreenSceneLinkInfo>();
        for (auto [type, key] : {std::pair{eScreenType::Hub, "Screens/Hub"},
                                 {eScreenType::GenericPopup, "Screens/GenericPopup"},
                                 {eScreenType::StarSlot, "Screens/StarSlot"},
                                 {eScreenType::ChestReward, "Screens/ChestReward"}})
            links->SetSceneReference(type, AssetKey{key});
        ScreenDefs::SetSceneLinkInfo(links);

        auto fake = std::make_unique<FakeServerSdk>(server->mainThreadQueue());
        // The plain pointer is taken before the move, because the server owns the fake from then
        // on. It is valid as long as the server keeps that SDK.
        sdk = fake.get();
        server->UseSdk(std::move(fake));
        server->SetCustomIdSource([] { return std::string("6f1c2a9e-0000-4000-8000-00000000c0de"); });
        server->SetClientIdentity(0, "Android");
        StockTitleData(*sdk);
        sdk->inventory.virtualCurrencies = {{"GD", 200}};
        sdk->SetFunctionAnswer("GetUnitLoadouts", Answer::Result(Json::parse(R"({"activeLoadoutKey": "1",
            "loadouts": {"1": {"name": "Captain", "components": {"hull": "UnitUserHullCaravel",
            "weapon": "UnitUserWeaponCannon", "captain": "UnitUserCaptainBosun"}}}})")));
        sdk->SetFunctionAnswer("GetUserReputationData",
                               Answer::Result(Json{{"currentXp", 0}, {"currentLevel", 1}, {"claimedLevels", {1}}}));
        sdk->SetFunctionAnswer("GetUserStarSystem", Answer::Result(Json::parse(R"({"slots": []})")));
        sdk->SetFunctionAnswer("GetUserBattles", Answer::Result(Json::parse(R"({"battlesCompleteCount": 1,
            "lands": {"LandJorosRest": {"reputationLock": 1}}, "availableBattles": {}})")));
        // The login is a coroutine stepped by hand: each round resumes it and, if it is not done,
        // drains the queue so that the answer it waits for can arrive. The limit of 100 rounds
        // turns a stuck login into a failure, not a hang.
        Task<> login = server->Login();
        for (int i = 0; i < 100 && login.Resume() != eTaskStatus::Done; ++i)
            server->mainThreadQueue().Drain();
        // EXPECT is needed here, since GoogleTest's ASSERT macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(server->currentPlayer().has_value());
        // Set after the login, so that these chests and the slot rules below replace whatever the
        // login put in the cache.
        cache().SetChestInfo(Read<ChestInfo>(kChests));
        cache().SetStarSystemInfo(Read<StarSystemInfo>(R"({"slotCount": 4, "slotChests": {
            "ChestStarter": {"requiredStars": 3, "unlockTimeSeconds": 10},
            "ChestWooden": {"requiredStars": 4, "unlockTimeSeconds": 900},
            "ChestSilver": {"requiredStars": 6, "unlockTimeSeconds": 3600}}})"));
        SetBattlesComplete(1);
        popupConnection = server->popupRequestedEvent().Subscribe([this](const ServerPopupRequest& popup)
                                                                  { popups.push_back(popup.titleTextId); });
        // Forgets the calls made by the login, so the counts in the tests start at zero.
        sdk->ClearCalls();
    }

    ScreenStarSlot* OpenSlot(int index)
    {
        hub = Open();
        EXPECT_NE(hub, nullptr);
        // CacheCurrent keeps the hub below the popup, which lets a test look at the hub's slots
        // while the popup is open and return to it.
        controller->QueueActivation(eScreenType::StarSlot, {}, std::make_shared<ScreenStarSlotInitialiseData>(index),
                                    nullptr, PlainEffect(), eScreenActivationTransitionType::CacheCurrent);
        Settle();
        return controller->GetScreenFromHierarchy<ScreenStarSlot>(eScreenType::StarSlot);
    }
    // Lets the server's answers in and the screens move.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Drained before the frame, so that an answer is already in place when the screens
            // update.
            server->mainThreadQueue().Drain();
            Frames(1);
        }
    }
    // The element at the end of a path of names ("StateLocked/Button") below the top screen.
    GameObject* At(const std::string& path)
    {
        ScreenBase* top = controller->GetScreenFromHierarchy<ScreenBase>(eScreenType::StarSlot);
        GameObject* object = top ? &top->gameObject() : nullptr;
        // Each name is looked up below the object found before it. For "StateLocked/Button" the
        // first round takes characters 0 to 10, the second starts at 12 and takes "Button", and
        // start then becomes 19, past the length of 18. A name that is not found ends the loop
        // with null.
        for (std::size_t start = 0; object != nullptr && start <= path.size();)
        {
            const std::size_t end = std::min(path.find('/', start), path.size());
            object = object->FindDescendant(path.substr(start, end - start));
            start = end + 1;
        }
        return object;
    }
    std::string TextAt(const std::string& path)
    {
        GameObject* object = At(path);
        return object && object->activeInHierarchy() ? ui::TextOf(*object).value_or("") : "<none>";
    }
    bool PressAt(const std::string& path)
    {
        GameObject* object = At(path);
        EXPECT_NE(object, nullptr) << path;
        // The press can land on something lying over the element; reached is then false and
        // hitName says what was hit. A missing element gets an empty result, so it is not
        // dereferenced.
        const ui::PressResult result = object ? ui::PressElement(*object) : ui::PressResult{};
        EXPECT_TRUE(result.reached) << path << " is covered by " << result.hitName;
        return result.reached;
    }
    std::string SlotsAnswer(int remainingUnlockTime)
    {
        // Doubled braces are how fmt writes a literal brace; the single pair takes the seconds.
        // Three stars are what ChestStarter requires.
        return fmt::format(R"({{"slots": [{{"chestId": "ChestStarter", "stars": 3, "remainingUnlockTime": {}}}]}})",
                           remainingUnlockTime);
    }

    FakeServerSdk* sdk = nullptr;
    ScreenHub* hub = nullptr;
    std::vector<std::string> popups;
    // Declared after popups, so it is destroyed before the list its handler appends to.
    ScopedConnection popupConnection;
};

TEST_F(StarSlotTest, ShowsExactlyTheViewOfTheSlotsStateWithItsNumbers)
{
    struct Case
    {
        // A slot is a chest, its stars and, once unlocking has begun, the seconds left. With no
        // third value a full slot is Locked; with 0 it is Ready.
        std::vector<TestSlot> slots;
        eStarSystemSlotState shown;
        std::string path;
        std::string text;
    };
    const std::vector<Case> cases{
        {{{"ChestWooden", 2}}, eStarSystemSlotState::Unacquired, "StateUnacquired/FillBar/Text", "2 / 4"},
        // The whole unlock time, not a running countdown.
        {{{"ChestWooden", 4}}, eStarSystemSlotState::Locked, "StateLocked/Pill/Countdown", "15m"},
        {{{"ChestSilver", 6, 125}}, eStarSystemSlotState::Unlocking, "StateUnlocking/Pill/Countdown", "2m 6s"},
        {{{"ChestSilver", 6, 0}}, eStarSystemSlotState::Ready, "StateOpen/Button", "Open"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        SetSlots(c.slots);
        ScreenStarSlot* popup = OpenSlot(0);
        ASSERT_NE(popup, nullptr);
        Frames(2);
        EXPECT_EQ(popup->shownState(), c.shown);
        EXPECT_EQ(TextAt(c.path), c.text);
        EXPECT_EQ(popup->chestIcon()->sprite(), c.slots.front().chestId + "ClosedLargeSprite");
        // The popup is closed before the next case, which sets other slots and opens it anew.
        controller->QueueDeactivation(*popup, PlainEffect(), nullptr);
        Settle();
    }
}

TEST_F(StarSlotTest, ACountdownThatRunsOutWhileOpenShowsTheOpenViewByItself)
{
    SetSlots({{"ChestSilver", 6, 5}});
    ScreenStarSlot* popup = OpenSlot(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shownState(), eStarSystemSlotState::Unlocking);
    // Moves the test's clock one second past the 5 that were left. No server answer is delivered,
    // so the popup has to notice the end by the time alone.
    now += 6s;
    Frames(2);
    EXPECT_EQ(popup->shownState(), eStarSystemSlotState::Ready);
}

TEST_F(StarSlotTest, TheRewardLinesSumGoldAndEveryComponentsTokensAndSkipOtherKinds)
{
    SetSlots({{"ChestStarter", 1}});
    LogCapture log;
    ScreenStarSlot* popup = OpenSlot(0);
    ASSERT_NE(popup, nullptr);
    std::vector<std::pair<std::string, std::string>> lines;
    // The two gold rewards stand apart in the chest and must still share one line. For the tokens
    // the low end is 10 + 0 and the high end 30 + 4.
    for (ScreenStarSlotReward* line : popup->rewardPanel()->rewards())
        lines.emplace_back(line->titleText(), line->valueText());
    // Gold 100 + 50; tokens 2x5..3x10 for one component and 0..4 for another (a 50% chance starts at 0).
    const std::vector<std::pair<std::string, std::string>> expected{{"Gold", "150"}, {"Component Tokens", "10-34"}};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(log.Warnings("Star reward has no line"), 1) << "the star reward is skipped with a warning";
    EXPECT_EQ(TextAt("Ribbon/Title"), "Starter Chest");
}

TEST_F(StarSlotTest, UnlockingStartsTheTimerAndRefreshesTheHubsSlots)
{
    SetSlots({{"ChestStarter", 3}});
    sdk->SetFunctionAnswer("UnlockStarSystemSlot", Answer::Result(Json::parse(SlotsAnswer(10))));
    ScreenStarSlot* popup = OpenSlot(0);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(PressAt("StateLocked/Button"));
    Run(5);
    EXPECT_EQ(sdk->CallCount("UnlockStarSystemSlot"), 1);
    EXPECT_EQ(popup->shownState(), eStarSystemSlotState::Unlocking);
    // The hub is only cached below the popup at this point, yet its slot has to show the new state
    // too.
    EXPECT_EQ(Slot(*hub, 0)->slotState(), eStarSystemSlotState::Unlocking) << "the hub below follows";
    EXPECT_TRUE(popup->isInputEnabled());
    EXPECT_TRUE(popups.empty());
}

TEST_F(StarSlotTest, WhileAnotherChestUnlocksTheUnlockIsRefusedWithoutACall)
{
    SetSlots({{"ChestStarter", 3}, {"ChestSilver", 6, 600}});
    ScreenStarSlot* popup = OpenSlot(0);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(PressAt("StateLocked/Button"));
    Run(5);
    // The other slot's 600 seconds are already known on the client, so the refusal must come
    // before the SDK is called.
    EXPECT_EQ(sdk->CallCount("UnlockStarSystemSlot"), 0);
    EXPECT_EQ(popups, std::vector<std::string>{"ServerStarSystemSlotAlreadyUnlockingTitle"});
    EXPECT_EQ(popup->shownState(), eStarSystemSlotState::Locked);
    EXPECT_TRUE(popup->isInputEnabled());
}

TEST_F(StarSlotTest, AFailedUnlockShowsItsPopupAndGivesTheButtonBack)
{
    SetSlots({{"ChestStarter", 3}});
    sdk->SetFunctionAnswer("UnlockStarSystemSlot", Answer::Error(500, "down"));
    ScreenStarSlot* popup = OpenSlot(0);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(PressAt("StateLocked/Button"));
    Run(5);
    EXPECT_EQ(popups, std::vector<std::string>{"ServerStarSystemSlotChestUnlockTitle"});
    EXPECT_EQ(popup->shownState(), eStarSystemSlotState::Locked);
    EXPECT_TRUE(popup->isInputEnabled());
    EXPECT_TRUE(popup->stateLocked()->button()->IsInteractable()) << "no longer loading";
}

TEST_F(StarSlotTest, TheHubsSlotsOpenThePopupForTheirSlotAndAReadyChestStraightAway)
{
    SetSlots({{"ChestWooden", 1}, {"ChestStarter", 3, 0}});
    sdk->SetFunctionAnswer("ClaimStarSystemChest",
                           Answer::Result(Json::parse(R"({"requestedRewards": [], "actualRewards": []})")));
    // Opens the hub without OpenSlot, because the way from a pressed slot to its popup is what is
    // tested here.
    hub = Open();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(PressChest(*hub, 0));
    Settle();
    auto* popup = controller->GetScreenFromHierarchy<ScreenStarSlot>(eScreenType::StarSlot);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->starSlotIndex(), 0);
    ASSERT_TRUE(PressAt("BackButton"));
    Settle();
    EXPECT_EQ(controller->currentScreen()->screenType(), eScreenType::Hub) << "the hub below is back";

    // Slot 1 has its stars and no time left, so the press skips the popup and claims at once; Run
    // delivers the claim's answer.
    ASSERT_TRUE(PressChest(*hub, 1));
    Run(10);
    Settle();
    EXPECT_EQ(sdk->CallCount("ClaimStarSystemChest"), 1);
    EXPECT_NE(controller->GetScreenFromHierarchy<ScreenChestRewards>(eScreenType::ChestReward), nullptr);
}

class ChestRewardsTest : public StarSlotTest
{
protected:
    ScreenChestRewards* OpenChest(std::shared_ptr<ScreenChestRewardInitialiseData> data)
    {
        // DeactivateAll leaves no hub below, so the chest screen has to bring it up again when it
        // is done. The data is shared, so a test can start a claim on it later.
        controller->QueueActivation(eScreenType::ChestReward, {}, data, nullptr, FadeEffect(0.05f),
                                    eScreenActivationTransitionType::DeactivateAll);
        Settle();
        return controller->GetScreenFromHierarchy<ScreenChestRewards>(eScreenType::ChestReward);
    }
    // The chest's tap: what a finger lifting or the space key gives.
    void Tap(ScreenChestRewards& screen)
    {
        // The opening view takes the tap for as long as it is active; after that taps go to the
        // rewards shown one at a time.
        if (auto* opening = screen.stateChestOpening(); opening->gameObject().activeSelf())
            opening->Tap();
        else
            screen.stateIndividualRewards()->Tap();
    }
    void WaitForOpening() { Run(FramesFor(2.0f)); }
};

TEST_F(ChestRewardsTest, AClaimThatGrantsNothingEndsOnTheEmptyAllRewardsViewAndLeadsBackToTheHub)
{
    ScreenChestRewards* screen =
        OpenChest(std::make_shared<ScreenChestRewardInitialiseData>("ChestStarter", RewardResults{}));
    ASSERT_NE(screen, nullptr);
    Run(FramesFor(0.8f));
    EXPECT_EQ(screen->stateChestOpening()->state(), ScreenChestRewardsStateChestOpening::eState::AwaitingInput);
    EXPECT_EQ(screen->stateChestOpening()->chestClosedImage()->sprite(), "ChestStarterClosedLargeSprite");
    Tap(*screen);
    WaitForOpening();
    ASSERT_TRUE(screen->stateAllRewards()->gameObject().activeSelf());
    EXPECT_FALSE(screen->stateIndividualRewards()->gameObject().activeSelf());
    EXPECT_TRUE(screen->stateAllRewards()->displayedEntries().empty());
    // PressAt looks below the star slot popup, which is not open here, so the fixture's general
    // Press is used.
    ASSERT_TRUE(Press("ContinueButton"));
    Settle();
    EXPECT_NE(controller->GetScreenFromHierarchy<ScreenHub>(eScreenType::Hub), nullptr);
}

TEST_F(ChestRewardsTest, RewardsRevealOneByOneThenAllTogether)
{
    SetSlots({{"ChestStarter", 3, 0}});
    sdk->SetFunctionAnswer("ClaimStarSystemChest", Answer::Result(Json::parse(R"({"requestedRewards": [],
        "actualRewards": [
            {"id": "CurrencyGold", "type": "VirtualCurrency", "amount": 30, "newBalance": 230},
            {"id": "", "type": "Star", "amount": 1, "newBalance": 1},
            {"id": "UnitUserHullCaravel", "type": "Token", "amount": 4, "newBalance": 4}]})")));
    auto data = std::make_shared<ScreenChestRewardInitialiseData>();
    ScreenChestRewards* screen = OpenChest(data);
    // The claim starts with the screen already open, so the chest has to be shown before the
    // rewards are known. They arrive while Run drains the queue.
    data->OpenStarSystemSlotChest(*server, 0);
    EXPECT_EQ(data->chestId(), "ChestStarter") << "known before the server answers";
    ASSERT_NE(screen, nullptr);
    Run(FramesFor(0.8f));
    Tap(*screen);
    WaitForOpening();
    ASSERT_TRUE(screen->stateIndividualRewards()->gameObject().activeSelf());
    ScreenChestRewardsStateIndividualRewards* individual = screen->stateIndividualRewards();
    EXPECT_EQ(individual->displayedEntry()->titleText(), "30x Gold");
    // The star reward has no entry, so the next tap goes straight to the component's card.
    Tap(*screen);
    Run(FramesFor(1.0f));
    auto* card = dynamic_cast<ScreenChestRewardsEntryUnitComponent*>(individual->displayedEntry());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->titleText(), "4x Caravel");
    EXPECT_EQ(card->levelText(), "Level 1");
    Tap(*screen);
    Run(FramesFor(1.0f));
    ASSERT_TRUE(screen->stateAllRewards()->gameObject().activeSelf());
    // Two of the three rewards granted have an entry, the gold and the hull's tokens.
    EXPECT_EQ(screen->stateAllRewards()->displayedEntries().size(), 2u);
    EXPECT_FALSE(screen->stateAllRewards()->scrollRect()->horizontal()) << "a short row stands centred";
}

TEST_F(ChestRewardsTest, AFailedClaimWaitsUnderTheRestartPopupWithoutCrashing)
{
    SetSlots({{"ChestStarter", 3, 0}});
    sdk->SetFunctionAnswer("ClaimStarSystemChest", Answer::Error(500, "down"));
    auto data = std::make_shared<ScreenChestRewardInitialiseData>();
    ScreenChestRewards* screen = OpenChest(data);
    data->OpenStarSystemSlotChest(*server, 0);
    ASSERT_NE(screen, nullptr);
    Run(FramesFor(0.8f));
    Tap(*screen);
    WaitForOpening();
    EXPECT_TRUE(data->isClaimFailed());
    EXPECT_EQ(popups, std::vector<std::string>{"ServerStarSystemSlotChestOpenTitle"});
    // With no rewards to show, the opening has to stay in its waiting state and not move on to a
    // rewards view.
    EXPECT_EQ(screen->stateChestOpening()->state(), ScreenChestRewardsStateChestOpening::eState::AwaitingRewards);
    EXPECT_FALSE(screen->isDisplayingRewards());
}

TEST_F(ChestRewardsTest, RewardsWaitForTheScreenToBeActive)
{
    ScreenChestRewards* screen =
        OpenChest(std::make_shared<ScreenChestRewardInitialiseData>("ChestStarter", RewardResults{}));
    ASSERT_NE(screen, nullptr);
    Run(FramesFor(0.8f));
    Tap(*screen);
    // A popup over it caches the screen before the opening has finished.
    controller->QueueActivation(
        eScreenType::GenericPopup, {},
        std::make_shared<ScreenGenericPopupInitialiseData>(eTextGeneral::Errors, "ServerLoginFailedTitle",
                                                           "ServerLoginFailedDescription", std::vector<std::string>{}),
        nullptr, PlainEffect(), eScreenActivationTransitionType::CacheCurrent);
    WaitForOpening();
    // The rewards were there from the start and the opening has had its two seconds, so being
    // cached is what must hold them back.
    EXPECT_EQ(screen->status(), eScreenStatus::Cached);
    EXPECT_FALSE(screen->isDisplayingRewards());
}

} // namespace
} // namespace sf::testing
