/*
 * Runs the plunder battle's rules on top of the base world screen: a killed NPC drops items,
 * collected items become score, score earns stars and perk picks, and an armed end condition
 * closes the battle. SetUp supplies the battle data, Load connects the unit, item and countdown
 * events to the handlers here, and Unload disconnects them. Score and the end condition are kept
 * in the shared battle data, while the screen's status flags say whether the battle has ended.
 * Each path to the end checks the Ended flag first, because SetWorldEndedStatus does not check it
 * itself.
 */
#include "game/screens/battle/ScreenWorldPlunder.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/content/AssetLoader.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/battle/ScreenBattleResults.h"
#include "game/screens/battle/ScreenWorldPlunderUIUserPanel.h"
#include "game/screens/battle/ScreenWorldUICountdownTimer.h"
#include "game/screens/battle/UIStarScoreBar.h"
#include "game/screens/framework/ScreenController.h"
#include "game/units/UnitNpcInfo.h"
#include "game/world/battle/BattleItemDropTables.h"
#include "game/world/battle/BattlePlunderData.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/units/WorldItemDispenser.h"
#include "game/world/units/WorldUnitNpc.h"
#include "game/world/units/WorldUnitUser.h"

#include <fmt/format.h>

namespace sf
{

namespace
{

// Null when the world has no battle definitions; callers must check the result.
const BattleModeRulesetPlunderData* PlunderRuleset(const World& world)
{
    const BattleDefs* defs = world.service<const BattleDefs>();
    return defs ? defs->GetRulesetInfo<BattleModeRulesetPlunderData>(eBattleType::Plunder).get() : nullptr;
}

const BattleItemDropTables* DropTables(const World& world)
{
    return world.service<const BattleItemDropTables>();
}

} // namespace

void ScreenWorldPlunder::RegisterType(TypeBuilder<ScreenWorldPlunder>& type)
{
    type.Inherits<ScreenWorld>();
}

UIStarScoreBar* ScreenWorldPlunder::starScoreBar() const
{
    return _starScoreBar.Get();
}
ScreenWorldPlunderUIUserPanel* ScreenWorldPlunder::uiUserPanel() const
{
    return _uiUserPanel.Get();
}
ScreenWorldUICountdownTimer* ScreenWorldPlunder::countdownTimer() const
{
    return _countdownTimer.Get();
}

// Null until SetUp has received plunder data, which the callers here treat as nothing to score or
// record.
BattlePlunderData* ScreenWorldPlunder::battleData() const
{
    return _plunderInitialiseData ? _plunderInitialiseData->plunderBattleData().get() : nullptr;
}

// The cast gives null both for a missing definition and for one of another battle kind.
const BattleModePlunderClientData* ScreenWorldPlunder::plunderClientData() const
{
    return dynamic_cast<const BattleModePlunderClientData*>(clientBattleData());
}

// End conditions are bits, so one battle can arm several: a value of 5 arms 1 and 4 (5 & 4 is 4)
// but not 2 (5 & 2 is 0). Without a plunder definition none is armed.
bool ScreenWorldPlunder::IsEndConditionArmed(eBattlePlunderEndCondition endCondition) const
{
    const BattleModePlunderClientData* battle = plunderClientData();
    return battle != nullptr && (static_cast<int>(battle->endCondition()) & static_cast<int>(endCondition)) != 0;
}

void ScreenWorldPlunder::Awake()
{
    ScreenWorld::Awake();
    // Looked up once here; a scene lacking one of these widgets leaves its reference null, and the
    // code below checks before using it.
    _starScoreBar = gameObject().GetComponentInChildren<UIStarScoreBar>(true);
    _uiUserPanel = gameObject().GetComponentInChildren<ScreenWorldPlunderUIUserPanel>(true);
    _countdownTimer = gameObject().GetComponentInChildren<ScreenWorldUICountdownTimer>(true);
}

void ScreenWorldPlunder::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    ScreenWorld::SetUp(initialiseData);
    // Null data passes without a message, while data of another kind is logged. In both cases the
    // pointer stays null and Load stops after the base part.
    _plunderInitialiseData = std::dynamic_pointer_cast<ScreenWorldPlunderInitialiseData>(initialiseData);
    if (initialiseData && !_plunderInitialiseData)
        DebugEx::LogError(DebugLoggerChannels::kScreen, "The plunder screen was given another battle kind's data");
}

Task<> ScreenWorldPlunder::Load()
{
    // The base load finds the arena's unit and item controllers, so the subscriptions below have
    // to wait for it.
    Task<> baseLoad = ScreenWorld::Load();
    co_await std::move(baseLoad);
    BattlePlunderData* data = battleData();
    // Without plunder data the base screen is still loaded, but no plunder rule is connected.
    if (data == nullptr)
        co_return;

    // The handlers capture this screen, so their connections are kept in a list that Unload
    // clears.
    if (ScreenWorldUnitController* units = unitController())
        _plunderConnections.push_back(
            units->npcKilledEvent().Subscribe([this](WorldUnitNpc& npc) { UnitControllerNpcKilledHandler(npc); }));
    if (ScreenWorldItemController* items = itemController())
        _plunderConnections.push_back(items->itemCollectedEvent().Subscribe(
            [this](WorldUnitUser& user, const ItemInfo& item) { ItemControllerItemCollectedHandler(user, item); }));
    if (ScreenWorldUICountdownTimer* countdown = _countdownTimer.Get())
        _plunderConnections.push_back(countdown->expiredEvent().Subscribe([this] { CountdownExpiredHandler(); }));

    const std::vector<std::int32_t>& requirements = data->plunderServerData().starScoreRequirements;
    if (requirements.empty())
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("The battle {} has no star requirements: it gives no stars",
                                        data->plunderServerData().battleId));
    if (UIStarScoreBar* bar = _starScoreBar.Get())
        bar->SetUpMarkers(std::vector<int>(requirements.begin(), requirements.end()));
    if (ScreenWorldPlunderUIUserPanel* panel = _uiUserPanel.Get())
        for (const auto& user : data->userDatas())
            panel->AddUser(*user);
    // The time is set whether or not expiry is an armed end condition; CountdownExpiredHandler
    // makes that check. Without a plunder definition the timer gets 0.
    if (ScreenWorldUICountdownTimer* countdown = _countdownTimer.Get())
        countdown->SetTimer(static_cast<float>(plunderClientData() ? plunderClientData()->countdownTimer() : 0));
}

Task<> ScreenWorldPlunder::Unload()
{
    // Disconnected before the base unloads, so events raised during the teardown no longer reach
    // the plunder handlers.
    _plunderConnections.clear();
    Task<> baseUnload = ScreenWorld::Unload();
    co_await std::move(baseUnload);
}

// Goes from the NPC's id to a drop table id, then to the table itself, and spawns its items
// through the dispenser on the sunk ship.
void ScreenWorldPlunder::UnitControllerNpcKilledHandler(WorldUnitNpc& npcUnit)
{
    const UnitNpcInfo* info = npcUnit.info();
    const BattleModeRulesetPlunderData* ruleset = PlunderRuleset(world());
    ScreenWorldItemController* items = itemController();
    if (info == nullptr || ruleset == nullptr || items == nullptr)
        return;
    const std::optional<std::string> tableId = ruleset->GetDropTable(info->id());
    // An NPC the ruleset gives no table is a normal case and drops nothing without a warning; a
    // table id that leads nowhere is reported below.
    if (!tableId)
        return;
    const BattleItemDropTables* tables = DropTables(world());
    const ItemDropTableInfo* table = tables ? tables->Find(*tableId) : nullptr;
    const auto* dispenser = npcUnit.gameObject().GetComponentInChildren<WorldItemDispenser>(true);
    // When both are missing, the warning names the table.
    if (table == nullptr || dispenser == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("{} drops nothing: {}", npcUnit.gameObject().Path(),
                                        table == nullptr ? fmt::format("no drop table \"{}\"", *tableId)
                                                         : std::string("its ship has no WorldItemDispenser")));
        return;
    }
    items->CreateFromDispenser(*dispenser, *table);
}

void ScreenWorldPlunder::ItemControllerItemCollectedHandler(WorldUnitUser& userUnit, const ItemInfo& itemInfo)
{
    BattlePlunderData* data = battleData();
    if (data == nullptr)
        return;
    const BattleModeRulesetPlunderData* ruleset = PlunderRuleset(world());
    // Must be read before the score is added, as the star check compares the team's score on both
    // sides of the pickup. With stars at 100 and 250, going from 90 to 110 changes the star count
    // and earns one, while going from 110 to 130 does not.
    const int teamScoreBefore = data->teamScore();
    const std::string& userId = userUnit.userData().userId;
    // An item collected without a ruleset scores 0, but the refresh still runs.
    data->AddScoreForUser(userId, ruleset ? ruleset->GetScoreCountForItem(itemInfo.id) : 0);
    const BattleModePlunderServerData& server = data->plunderServerData();
    const bool isStarEarned =
        server.GetStarCountForScore(teamScoreBefore) != server.GetStarCountForScore(data->teamScore());
    RefreshScoreGiven(userId, isStarEarned);
}

// Brings the HUD up to date, then checks for the end, then hands out picks, and raises the score
// event last, so listeners already see the resulting status.
void ScreenWorldPlunder::RefreshScoreGiven(const std::string& userId, bool isStarEarned)
{
    BattlePlunderData* data = battleData();
    if (data == nullptr)
        return;
    const int teamScore = data->teamScore();
    if (UIStarScoreBar* bar = _starScoreBar.Get())
        bar->SetScore(teamScore);
    if (ScreenWorldPlunderUIUserPanel* panel = _uiUserPanel.Get())
        if (const BattlePlunderUserScoreData* user = data->GetScoreDataForUser(userId))
            panel->SetUserCount(userId, user->score());

    // The end check comes before the picks: the star that ends the battle owes none.
    const BattleModePlunderServerData& server = data->plunderServerData();
    // The star count check keeps a battle without star requirements from ending on this condition.
    // With stars at 100 and 250, a team score of 110 plays on and 260 ends it.
    if (!HasAllFlags(worldStatus(), eScreenWorldStatus::Ended) &&
        IsEndConditionArmed(eBattlePlunderEndCondition::CollectedAllStars) && server.GetStarCount() > 0 &&
        teamScore >= server.GetBiggestStarScoreRequirement())
        SetWorldEndedStatus(eBattlePlunderEndCondition::CollectedAllStars);
    // The status is read again because the step above may just have set Ended. Stars belong to the
    // team, so each user in the battle is owed a pick, not just the collector.
    if (!HasAllFlags(worldStatus(), eScreenWorldStatus::Ended) && isStarEarned)
        for (const auto& user : data->userDatas())
            user->IncrementPerkSelectableCount();
    _scoreChangedEvent.Raise(teamScore);
}

void ScreenWorldPlunder::UnitControllerUserCreatedHandler(WorldUnitUser& unitUser)
{
    ScreenWorld::UnitControllerUserCreatedHandler(unitUser);
    // A respawned ship comes through here too, which undoes the mark set when the user's last ship
    // was sunk.
    if (ScreenWorldPlunderUIUserPanel* panel = _uiUserPanel.Get())
        panel->SetUserAlive(unitUser.userData().userId, true);
}

void ScreenWorldPlunder::UnitControllerUserKilledHandler(WorldUnitUser& unitUser)
{
    ScreenWorld::UnitControllerUserKilledHandler(unitUser);
    BattlePlunderData* data = battleData();
    const std::string& userId = unitUser.userData().userId;
    if (data != nullptr)
        data->SetDeathsForUser(userId, 1);
    if (ScreenWorldPlunderUIUserPanel* panel = _uiUserPanel.Get())
        panel->SetUserAlive(userId, false);
    // Without a unit controller there is no count of ships afloat, and this condition cannot end
    // the battle.
    const ScreenWorldUnitController* units = unitController();
    // Pending respawns do not save the battle: it ends once no user ship is afloat.
    if (!HasAllFlags(worldStatus(), eScreenWorldStatus::Ended) &&
        IsEndConditionArmed(eBattlePlunderEndCondition::AllUsersKilled) && units != nullptr &&
        units->userUnitCount() <= 0)
        SetWorldEndedStatus(eBattlePlunderEndCondition::AllUsersKilled);
}

// Expiry is ignored when the battle does not arm it, and also after another condition has ended
// the battle, so the recorded condition is not overwritten.
void ScreenWorldPlunder::CountdownExpiredHandler()
{
    if (!HasAllFlags(worldStatus(), eScreenWorldStatus::Ended) &&
        IsEndConditionArmed(eBattlePlunderEndCondition::CountdownTimerExpired))
        SetWorldEndedStatus(eBattlePlunderEndCondition::CountdownTimerExpired);
}

void ScreenWorldPlunder::SetWorldEndedStatus(eBattlePlunderEndCondition endCondition)
{
    // Set before anything else, so a handler that runs from here on finds the battle ended and
    // does not end it a second time.
    SwapWorldStatus(eScreenWorldStatus::Ended, eScreenWorldStatus::Playing);
    BattlePlunderData* data = battleData();
    // Stored before the results are queued, since the results screen is handed this same battle
    // data.
    if (data != nullptr)
        data->SetEndCondition(endCondition);
    DebugEx::Log(DebugLoggerChannels::kScreen,
                 fmt::format("The battle ended: end condition {}", static_cast<int>(endCondition)));
    // The results still open when there is no plunder data, with null in its place. A missing
    // controller is logged, and the closing effect plays regardless.
    if (ScreenController* controller = world().service<ScreenController>())
        controller->QueueActivation(eScreenType::BattleResults, {},
                                    std::make_shared<ScreenBattleResultsInitialiseData>(
                                        this, _plunderInitialiseData ? _plunderInitialiseData->battleData() : nullptr),
                                    nullptr, nullptr, eScreenActivationTransitionType::CacheCurrent);
    else
        DebugEx::LogError(DebugLoggerChannels::kScreen, "No screen controller: the battle results cannot open");
    PlayTransitionEffect(PlainEffect(), eScreenElementTransitionDirection::Out);
}

} // namespace sf
