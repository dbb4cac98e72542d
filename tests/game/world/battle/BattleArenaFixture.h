/*
 * Gives each battle test its own arena world and a set of small builders for users, spawn rules
 * and NPC data. Setup registers the analytics capture, loads the arena, runs the pending starts
 * and only then fetches the two controllers, which tests drive directly. Events sent through the
 * analytics service end up in the capture, where a test can read or count them. Teardown detaches
 * the capture before it destroys the world.
 */
#pragma once
// The battle tests' world: the real "LandJorosRest" arena, headless, with captured analytics.

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "game/services/BattleArenaWorld.h"
#include "game/units/UnitNpcInfo.h"
#include "game/world/battle/BattleAnalytics.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitBaseMovement.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sf
{

// Events are kept in sending order, repeats included, while a user property keeps just its latest
// value: setting one name to 4 and then 5 leaves 5.
struct CapturedAnalytics final : IBattleAnalytics
{
    void SendEvent(const std::string& eventName, const Json& properties) override
    {
        events.emplace_back(eventName, properties);
    }
    void SetUserProperty(const std::string& name, std::int32_t value) override { userProperties[name] = value; }
    void SendTutorialCompleted() override { ++tutorialsCompleted; }
    std::vector<std::pair<std::string, Json>> events;
    std::map<std::string, std::int32_t> userProperties;
    int tutorialsCompleted = 0;
};

// The "LandJorosRest" arena with its unit and item controllers and their spawn points.
class BattleArenaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        battle = std::make_unique<BattleArenaWorld>(7);
        // Set before the arena loads, so that anything sent during loading or the starts is
        // captured too.
        battle->world().SetService<IBattleAnalytics>(&analytics);
        battle->LoadArena();
        battle->world().RunPendingStarts();
        controller = battle->unitController();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use both
        // controllers without a null check. TearDown still runs.
        ASSERT_NE(controller, nullptr);
        items = battle->itemController();
        ASSERT_NE(items, nullptr);
    }
    void TearDown() override
    {
        battle->world().SetService<IBattleAnalytics>(nullptr);
        battle.reset();
    }

    // Users(3) gives user0, user1 and user2, with user0 as the local player. They share the same
    // hull, weapon and captain, so they differ only by id, ship name and that flag. A count of 0
    // gives an empty list.
    static std::vector<WorldUnitUserData> Users(int count)
    {
        std::vector<WorldUnitUserData> users;
        for (int i = 0; i < count; ++i)
        {
            WorldUnitUserData user;
            user.userId = "user" + std::to_string(i);
            user.isLocalPlayer = i == 0;
            user.loadout = UnitLoadout(
                "Ship " + std::to_string(i),
                UnitLoadoutComponents("UnitUserHullCaravel", "UnitUserWeaponCannon", "UnitUserCaptainBosun"));
            users.push_back(std::move(user));
        }
        return users;
    }
    // Only the respawn type and the countdown vary between tests; the other values are fixed here.
    static WorldUnitUserSpawnRules Rules(eUserRespawnType type, float countdown = 2.0f)
    {
        return WorldUnitUserSpawnRules{"BattleTest", type, countdown, 10.0f, 1.0f};
    }
    static void Kill(WorldUnit& unit) { unit.base()->health()->Kill(); }
    static std::shared_ptr<const UnitNpcInfo> TestNpc()
    {
        return std::make_shared<UnitNpcInfo>(
            Json{{"id", "TestNpc"}, {"rateOfFire", 1.4}, {"worldTemplateReference", "World/Units/TestShipRed"}}
                .get<UnitNpcInfo>());
    }
    // Matches the whole name and ignores the properties. Events are never cleared by the fixture,
    // so the count covers setup as well.
    int CountEvents(const std::string& name) const
    {
        int count = 0;
        for (const auto& [eventName, properties] : analytics.events)
            count += eventName == name ? 1 : 0;
        return count;
    }

    // Declared before battle so that it is destroyed after it, as the world holds a plain pointer
    // to it.
    CapturedAnalytics analytics;
    std::unique_ptr<BattleArenaWorld> battle;
    // Both controllers are borrowed from battle and must not be used once it is reset.
    ScreenWorldUnitController* controller = nullptr;
    ScreenWorldItemController* items = nullptr;
};

} // namespace sf
