// The player's battle user from what the backend client has cached after a login.

#include "game/users/UserDefs.h"
#include "tests/game/server/ServerTestFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>

namespace sf::testing
{
namespace
{

class PlayerUserDataTest : public ServerFixture
{
};

TEST_F(PlayerUserDataTest, TheActiveLoadoutSailsAtTheInventorysLevels)
{
    // Set before LogIn, since the user is built from what the server object has cached and not
    // from sdk itself.
    sdk->inventory.items[0].customData["level"] = "4";
    sdk->inventory.items[2].customData["level"] = "2";
    LogIn();
    const std::optional<PlayerUserData> player = UserDefs::GetPlayerUserData(server->cachedData(), kCustomId);
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->userId, kCustomId);
    EXPECT_EQ(player->unitLoadout.name, "Captain");
    EXPECT_EQ(player->unitLoadout.components.weaponId(), "UnitUserWeaponCannon");
    // Item 1, the weapon, gets no level from this test and comes out at 1; the 4 and the 2 come
    // from items 0 and 2.
    EXPECT_EQ((std::array{player->hullLevel, player->weaponLevel, player->captainLevel}), (std::array{4, 1, 2}));
}

TEST_F(PlayerUserDataTest, AComponentTheInventoryLacksSailsAtLevelOneAndNoLoadoutGivesNothing)
{
    // Item 1 is the cannon, which the active loadout still names: the player is built all the
    // same, with a warning that carries the missing id.
    sdk->inventory.items.erase(sdk->inventory.items.begin() + 1);
    LogIn();
    LogCapture log;
    const std::optional<PlayerUserData> player = UserDefs::GetPlayerUserData(server->cachedData(), kCustomId);
    ASSERT_TRUE(player.has_value());
    EXPECT_EQ(player->weaponLevel, 1);
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "UnitUserWeaponCannon"));

    // Key 2 is active but the loadouts are empty, so it leads nowhere. The refresh must finish
    // before the cache is read again.
    sdk->SetFunctionAnswer("GetUnitLoadouts",
                           FakeServerSdk::Answer::Result(Json::parse(R"({"activeLoadoutKey": "2", "loadouts": {}})")));
    Finish(server->RefreshUnitLoadouts());
    EXPECT_EQ(UserDefs::GetPlayerUserData(server->cachedData(), kCustomId), std::nullopt);
    EXPECT_TRUE(log.Contains(eLogEntryType::Error, "no active loadout"));
}

} // namespace
} // namespace sf::testing
