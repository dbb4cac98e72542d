/*
 * Builds the state the menus read without a login: the constructor links the scenes, registers a
 * server controller as the world's service and writes a reputation level and a loadout straight
 * into its cache. A test then calls SetBattleList before it opens a screen, since OpenFindUsers
 * looks its battle up in that cached list. Opening goes through the screen controller's queue and
 * settles before the screen is returned. The test base is a template parameter, so the same set-up
 * also serves tests that need a real window.
 */
#pragma once
// The world screen's fixture with the menus before a battle: a server controller whose cache holds a battle
// list and a reputation level, and the battle-select, find-users and popup screens linked to their scenes.

#include "engine/core/Json.h"
#include "game/progression/ReputationRoad.h"
#include "game/progression/ServerCachedData.h"
#include "game/screens/battle/ScreenBattleSelect.h"
#include "game/screens/battle/ScreenBattleSelectUIBattleButton.h"
#include "game/screens/battle/ScreenFindUsers.h"
#include "game/server/ServerController.h"
#include "game/users/UserDefs.h"
#include "tests/game/screens/battle/ScreenWorldFixture.h"

#include <memory>
#include <string>

namespace sf::testing
{

// One battle entry: its land, its star requirements (none for a battle that is not plunder) and the
// reputation XP it shows (none when 0).
inline Json BattleEntry(const std::string& landId, const Json& starScoreRequirements, int reputationXp)
{
    // The 75 gold is in every entry and comes first; an XP of 80 makes a second reward, while 0 or
    // less leaves the gold alone.
    Json rewards = Json::array({Json{{"id", "CurrencyGold"}, {"type", "VirtualCurrency"}, {"amount", 75}}});
    if (reputationXp > 0)
        rewards.push_back(Json{{"id", "ReputationXp"}, {"type", "Xp"}, {"amount", reputationXp}});
    Json entry{{"landId", landId}, {"rewardsToDisplay", rewards}};
    // A null argument leaves the key out altogether instead of writing a null value under it.
    if (!starScoreRequirements.is_null())
        entry["starScoreRequirements"] = starScoreRequirements;
    return entry;
}

template <typename TestBase = ::testing::Test> class ScreenBattleMenuTestOn : public ScreenWorldTestOn<TestBase>
{
protected:
    ScreenBattleMenuTestOn()
    {
        auto links = std::make_shared<ScreenSceneLinkInfo>();
        links->SetSceneReference(eScreenType::BattleResults, AssetKey{"Screens/BattleResults"});
        links->SetSceneReference(eScreenType::BattleSelect, AssetKey{"Screens/BattleSelect"});
        links->SetSceneReference(eScreenType::FindUsers, AssetKey{"Screens/FindUsers"});
        links->SetSceneReference(eScreenType::GenericPopup, AssetKey{"Screens/GenericPopup"});
        ScreenDefs::SetSceneLinkInfo(links);
        UserDefs::LoadInfos();
        // The world comes from a base that depends on TestBase, hence this-> to find it and the
        // template keyword before the call. The server has to exist before SetReputationLevel
        // writes to its cache.
        server = this->world.CreateObject("Server")->template AddComponent<ServerController>();
        this->world.SetService(server);
        SetReputationLevel(1);
        auto loadouts = std::make_shared<UnitLoadouts>();
        loadouts->activeLoadoutKey = "1";
        loadouts->loadouts.push_back(
            {"1", UnitLoadout("Player", UnitLoadoutComponents("UnitUserHullCaravel", "UnitUserWeaponCannon",
                                                              "UnitUserCaptainBosun"))});
        server->cachedData().SetUnitLoadouts(loadouts);
    }

    // A list as "GetUserBattles" answers it, joined to the game's battle definitions.
    void SetBattleList(const Json& list)
    {
        server->cachedData().SetUserBattles(
            std::make_shared<const BattleSelectServerData>(BattleSelectServerData::Read(list, *this->defs)));
    }
    void SetReputationLevel(int level)
    {
        UserReputationDataResponse reputation;
        reputation.currentLevel = level;
        server->cachedData().SetUserReputationRoad(reputation);
    }
    // Replaces whatever screens are open, so a test can call it repeatedly. The result comes from
    // the hierarchy after settling and should be checked for null before use.
    template <typename TScreen> TScreen* OpenScreen(eScreenType type, std::shared_ptr<IScreenInitialiseData> data = {})
    {
        this->controller->QueueActivation(type, {}, std::move(data), nullptr, nullptr,
                                          eScreenActivationTransitionType::DeactivateAll);
        this->Settle();
        return this->controller->template GetScreenFromHierarchy<TScreen>(type);
    }
    ScreenBattleSelect* OpenBattleSelect() { return OpenScreen<ScreenBattleSelect>(eScreenType::BattleSelect); }
    ScreenFindUsers* OpenFindUsers(const std::string& battleId)
    {
        const auto& list = server->cachedData().battleSelectData();
        // With no list set, or an id that is not in it, the screen is still opened, with a null
        // battle in its data.
        const auto* battle = list ? FindInServerMap(list->availableBattles, battleId) : nullptr;
        return OpenScreen<ScreenFindUsers>(eScreenType::FindUsers, std::make_shared<ScreenFindUsersInitialiseData>(
                                                                       battle != nullptr ? *battle : nullptr));
    }
    bool IsTopScreen(eScreenType type) const
    {
        // The last screen in the list is the top one; the empty check has to come first because
        // back() needs an element.
        const auto screens = this->controller->screens();
        return !screens.empty() && screens.back()->screenType() == type;
    }

    // Runs while the base's world is still alive, and leaves it no service pointer for the rest of
    // its teardown.
    ~ScreenBattleMenuTestOn() { this->world.template SetService<ServerController>(nullptr); }

    ServerController* server = nullptr;
};

} // namespace sf::testing
