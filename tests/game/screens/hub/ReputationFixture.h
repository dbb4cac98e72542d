/*
 * Runs the reputation screen against scripted server answers, on top of the hub fixture's world
 * and screen controller. The constructor swaps in the fake SDK and gives it the content a login
 * reads; LogInAt then sets the player's place and logs in, after which OpenReputation can show the
 * screen. Answers come back through the server's main thread queue, so nothing arrives until that
 * queue is drained, as LogInAt and Pump do. A claim has to be scripted with AnswerClaim before the
 * button is pressed.
 */
#pragma once
// The shipped reputation scene over the game's own road, catalog and texts, with the server controller on the
// fake SDK: a test sets the player's place on the road and the server's answer to a claim, opens the screen
// and presses its buttons as a player would.

#include "engine/core/GameObject.h"
#include "game/screens/hub/ScreenReputation.h"
#include "game/screens/hub/ScreenReputationSegment.h"
#include "game/screens/hub/ScreenReputationSegmentReward.h"
#include "game/screens/shared/ScreenSharedUITopBar.h"
#include "game/server/FakeServerSdk.h"
#include "tests/game/BackendContent.h"
#include "tests/game/screens/hub/HubFixture.h"

namespace sf::testing
{

// The base class depends on a template parameter, so its members are found only through this->,
// and a member template called on them needs the template keyword.
template <typename TestBase = ::testing::Test> class ReputationTestOn : public HubTestOn<TestBase>
{
protected:
    using Base = HubTestOn<TestBase>;
    using Answer = FakeServerSdk::Answer;

    ReputationTestOn()
    {
        // The new table replaces the one the hub fixture set, so the hub and the popup are listed
        // again beside the reputation scene.
        auto links = std::make_shared<ScreenSceneLinkInfo>();
        for (const auto& [type, key] :
             {std::pair{eScreenType::Hub, "Screens/Hub"}, std::pair{eScreenType::GenericPopup, "Screens/GenericPopup"},
              std::pair{eScreenType::Reputation, "Screens/Reputation"}})
            links->SetSceneReference(type, AssetKey{key});
        ScreenDefs::SetSceneLinkInfo(links);
        auto fake = std::make_unique<FakeServerSdk>(this->server->mainThreadQueue());
        // The raw pointer is taken before ownership moves to the server. It stays usable only as
        // long as the server keeps this SDK.
        sdk = fake.get();
        this->server->UseSdk(std::move(fake));
        this->server->SetCustomIdSource([] { return std::string("player-1"); });
        this->server->SetClientIdentity(0, "Android");
        StockTitleData(*sdk);
        // The shipped catalog is used, with each item's custom data turned back into text, the
        // form in which the SDK's catalog entries carry it.
        const Json catalogFile = Json::parse(BackendFile("catalog/Main.json"));
        for (const Json& item : catalogFile["items"])
            sdk->catalog.push_back({item["itemId"], item["itemClass"], {}, item["customData"].dump()});
        // The three items named by the loadout below. Only the hull has tokens, 30 at level 2.
        sdk->inventory.items = {{"UnitUserHullCaravel", "Hull", {{"level", "2"}, {"tokens", "30"}}},
                                {"UnitUserWeaponCannon", "Weapon", {{"level", "1"}, {"tokens", "0"}}},
                                {"UnitUserCaptainBosun", "Captain", {{"level", "1"}, {"tokens", "0"}}}};
        sdk->inventory.virtualCurrencies = {{"GD", 200}};
        sdk->SetFunctionAnswer("GetUnitLoadouts", Answer::Result(Json::parse(R"({"activeLoadoutKey": "1",
            "loadouts": {"1": {"name": "Captain", "components": {"hull": "UnitUserHullCaravel",
            "weapon": "UnitUserWeaponCannon", "captain": "UnitUserCaptainBosun"}}}})")));
        sdk->SetFunctionAnswer("GetUserStarSystem", Answer::Result(Json{{"slots", Json::array()}}));
        sdk->SetFunctionAnswer("GetUserBattles", Answer::Result(Json::parse(R"({"battlesCompleteCount": 2,
            "lands": {"LandJorosRest": {"reputationLock": 1}}, "availableBattles": {}})")));
        // Records the title id of each popup the server asks for, so a test can check errors
        // without a popup being drawn.
        popupConnection = this->server->popupRequestedEvent().Subscribe([this](const ServerPopupRequest& popup)
                                                                        { popups.push_back(popup.titleTextId); });
    }
    ~ReputationTestOn() override
    {
        // This data is static and would outlive the test; an animation left unplayed would
        // otherwise start in the next one.
        ScreenSharedUITopBarCurrencyGold::SetIconSpewData(std::nullopt);
        ScreenSharedUITopBarReputationBar::SetIconSpewData(std::nullopt);
    }

    // The player's place on the road as the server reports it; logs in again so the cache holds it.
    void LogInAt(int level, int xp, const std::vector<int>& claimed)
    {
        // Scripted before the login starts, since the login is what reads it into the cache.
        AnswerReputation(level, xp, claimed);
        Task<> login = this->server->Login();
        // Resuming advances the login to its next wait, and draining delivers the answer it waits
        // for. The limit of 100 rounds turns a login that never finishes into a failure instead of
        // a hang.
        for (int i = 0; i < 100 && login.Resume() != eTaskStatus::Done; ++i)
            this->server->mainThreadQueue().Drain();
        // A failed assertion leaves only this helper; the calling test carries on unless it checks
        // for the failure itself.
        ASSERT_TRUE(this->server->currentPlayer().has_value());
    }
    // Changes only what the server will say next. The cache keeps the old place until something
    // reads it again.
    void AnswerReputation(int level, int xp, const std::vector<int>& claimed)
    {
        sdk->SetFunctionAnswer(
            "GetUserReputationData",
            Answer::Result(Json{{"currentXp", xp}, {"currentLevel", level}, {"claimedLevels", claimed}}));
    }
    // The server grants the claim: these rewards, then the refreshed gold and road.
    void AnswerClaim(const std::string& actualRewards, int gold, int level, int xp, const std::vector<int>& claimed)
    {
        // The rewards are spliced in as raw JSON, so the argument must be a complete value such as
        // [].
        sdk->SetFunctionAnswer(
            "ClaimReputationLevel",
            Answer::Result(Json::parse(R"({"requestedRewards": [], "actualRewards": )" + actualRewards + "}")));
        // The balance and the road change at once, not when the claim arrives. Call this after
        // LogInAt, or the login would already read the state after the claim.
        sdk->inventory.virtualCurrencies = {{"GD", gold}};
        AnswerReputation(level, xp, claimed);
    }

    ScreenReputation* OpenReputation()
    {
        this->controller->QueueActivation(eScreenType::Reputation, {}, nullptr, nullptr, FadeEffect(0.05f),
                                          eScreenActivationTransitionType::DeactivateAll);
        Pump();
        return this->controller->template GetScreenFromHierarchy<ScreenReputation>(eScreenType::Reputation);
    }
    // Frames with the server's answers delivered, until the screens are still.
    void Pump(int frames = 30)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Drained before the tick, so the frame that follows already sees the answers.
            this->server->mainThreadQueue().Drain();
            this->Frames(1);
        }
        // Settle only ticks and does not drain, so answers that a screen still needs must have
        // arrived in the loop above; the default of 30 frames is one second.
        this->Settle();
    }
    // Counts the calls that reached the SDK, so a press that was blocked on the client leaves it
    // unchanged.
    int Claims() const { return sdk->CallCount("ClaimReputationLevel"); }

    FakeServerSdk* sdk = nullptr;
    std::vector<std::string> popups;
    // Declared after the list its callback writes to, so it is destroyed first and the callback
    // cannot reach a list that is gone.
    ScopedConnection popupConnection;
};

using ReputationTest = ReputationTestOn<>;

} // namespace sf::testing
