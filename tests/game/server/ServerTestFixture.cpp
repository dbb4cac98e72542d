/*
 * Sets up a ServerController on a FakeServerSdk that answers as the backend would for a starting
 * player. SetUp() wires the fake, the identity, the battle definitions and the event subscriptions
 * but does not log in, so a test can still change answers first. The subscriptions append to the
 * popups, reports and restarts that tests read, and TearDown() ends them before it releases the
 * unit data. StockNewPlayer() touches only the fake it is given.
 */
#include "tests/game/server/ServerTestFixture.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlatformPaths.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "tests/game/BackendContent.h"

namespace sf::testing
{
namespace
{

// Knows a battle by the prefix of its id: the stocked BattlePlunderJorosRestOnboarding1Info is a
// Plunder battle, while BattleRaidX has no type and so counts as undefined.
class OnboardingBattles final : public IBattleClientDefinitions
{
public:
    std::optional<eBattleType> GetBattleType(const std::string& battleId) const override
    {
        if (battleId.starts_with("BattlePlunder"))
            return eBattleType::Plunder;
        return std::nullopt;
    }
};

} // namespace

void ServerFixture::StockNewPlayer(FakeServerSdk& sdk)
{
    StockTitleData(sdk);
    const Json catalogFile = Json::parse(BackendFile("catalog/Main.json"));
    for (const Json& item : catalogFile["items"])
    {
        // The custom data is passed on as JSON text, not as an object. The four keys are read
        // without a fallback, so each item of the file must have them.
        SdkCatalogItem catalogItem{item["itemId"], item["itemClass"], {}, item["customData"].dump()};
        for (const Json& tag : item["tags"])
            catalogItem.tags.push_back(tag);
        sdk.catalog.push_back(std::move(catalogItem));
    }
    // Levels and tokens are strings here. The item ids must match those in StarterLoadouts().
    sdk.inventory.items = {{"UnitUserHullVikingLongship", "Hull", {{"level", "1"}, {"tokens", "12"}}},
                           {"UnitUserWeaponCannon", "Weapon", {{"level", "1"}, {"tokens", "0"}}},
                           {"UnitUserCaptainBosun", "Captain", {{"level", "1"}, {"tokens", "0"}}}};
    sdk.inventory.virtualCurrencies = {{"GD", 200}};

    sdk.SetFunctionAnswer("GetUnitLoadouts", FakeServerSdk::Answer::Result(StarterLoadouts()));
    sdk.SetFunctionAnswer("GetUserReputationData", FakeServerSdk::Answer::Result(Json{
                                                       {"currentXp", 0}, {"currentLevel", 1}, {"claimedLevels", {1}}}));
    sdk.SetFunctionAnswer("GetUserStarSystem", FakeServerSdk::Answer::Result(Json{{"slots", Json::array()}}));
    sdk.SetFunctionAnswer("GetUserBattles", FakeServerSdk::Answer::Result(Json::parse(R"({
        "battlesCompleteCount": 0, "lands": {"LandJorosRest": {"reputationLock": 1}},
        "availableBattles": {"BattlePlunderJorosRestOnboarding1Info": {"battleId": "BattlePlunderJorosRestOnboarding1Info",
            "landId": "LandJorosRest", "rewardsToDisplay": [], "starScoreRequirements": [40, 90, 140]}}})")));
}

std::string ServerFixture::BackendFile(const std::string& relativePath)
{
    // Without the full qualification the name would find this member and call itself without end.
    return ::sf::testing::BackendFile(relativePath);
}

Json ServerFixture::StarterLoadouts()
{
    return Json::parse(R"({"activeLoadoutKey": "1", "loadouts": {"1": {"name": "Captain", "components":
        {"hull": "UnitUserHullVikingLongship", "weapon": "UnitUserWeaponCannon", "captain": "UnitUserCaptainBosun"}}}})");
}

void ServerFixture::SetUp()
{
    // The order matters: the scope binds a world over the catalog, and LoadInfos() reads unit
    // content through that binding.
    catalog = std::make_unique<AssetCatalog>(AssetCatalog::FindDefaultRoot());
    unitScope.emplace(*catalog);
    UnitDefs::LoadInfos();

    server = world.CreateObject("Server")->AddComponent<ServerController>();
    // The fake needs the controller's queue, so the controller comes first. The raw pointer is
    // taken before the move, after which the server owns the fake.
    auto fake = std::make_unique<FakeServerSdk>(server->mainThreadQueue());
    sdk = fake.get();
    server->UseSdk(std::move(fake));
    server->SetCustomIdSource([] { return std::string(kCustomId); });
    server->SetClientIdentity(49, "Android");
    server->SetBattleClientDefinitions(std::make_shared<OnboardingBattles>());

    StockNewPlayer(*sdk);

    _connections.push_back(
        server->popupRequestedEvent().Subscribe([this](const ServerPopupRequest& popup) { popups.push_back(popup); }));
    _connections.push_back(server->analyticsReportedEvent().Subscribe([this](const ServerAnalyticsReport& report)
                                                                      { reports.push_back(report); }));
    _connections.push_back(server->restartRequestedEvent().Subscribe([this] { ++restarts; }));
}

void ServerFixture::TearDown()
{
    // The handlers write to this fixture, so they are disconnected before anything else is taken
    // down.
    _connections.clear();
    UnitDefs::SetInfo(nullptr);
    unitScope.reset();
}

int ServerFixture::CountReports(const std::string& name) const
{
    int count = 0;
    for (const auto& report : reports)
        count += report.name == name ? 1 : 0;
    return count;
}

const ServerAnalyticsReport* ServerFixture::LastReport(const std::string& name) const
{
    // Searches from the newest report back. The pointer refers into the vector, so it is valid
    // only until another report is added.
    for (auto it = reports.rbegin(); it != reports.rend(); ++it)
        if (it->name == name)
            return &*it;
    return nullptr;
}

} // namespace sf::testing
