/*
 * Runs each listed hull with each listed weapon, and each listed NPC kind, through the same short
 * battle. A ship is spawned from its template, an enemy is put ahead of it, and shared helpers
 * check that it deals damage, takes damage and then moves. The order of the steps matters: the
 * weapon is checked before the captain's ability is fired, and the sailing check comes last
 * because it removes the enemy. The cases come from the name arrays, so a name added there is
 * tested without further code.
 */
#include "engine/core/World.h"
#include "game/units/UnitDefs.h"
#include "game/world/units/WorldUnitUser.h"
#include "game/world/units/WorldUnitUserCaptain.h"
#include "game/world/units/WorldUnitWeapon.h"
#include "tests/game/world/units/WorldUnitArenaFixture.h"

#include <array>
#include <string>
#include <tuple>

namespace sf
{
namespace
{

// Positions in this array and the next are the test parameters. The entries must keep their common
// prefix, because the case names are made by cutting off a fixed number of characters.
const std::array<const char*, 6> kHulls{"UnitUserHullVikingLongship", "UnitUserHullCaravel", "UnitUserHullGalleon",
                                        "UnitUserHullFrigate",        "UnitUserHullJunk",    "UnitUserHullIronclad"};
const std::array<const char*, 6> kWeapons{"UnitUserWeaponCannon",    "UnitUserWeaponFlamethrower",
                                          "UnitUserWeaponMortar",    "UnitUserWeaponHarpoon",
                                          "UnitUserWeaponChainShot", "UnitUserWeaponRocketBattery"};
const std::array<const char*, 6> kCaptains{"UnitUserCaptainBosun",   "UnitUserCaptainCorsair",
                                           "UnitUserCaptainAdmiral", "UnitUserCaptainNavigator",
                                           "UnitUserCaptainGunner",  "UnitUserCaptainPowderMonkey"};
const std::array<const char*, 8> kNpcKinds{"Sloop",    "Cutter",      "Brig",     "Gunboat",
                                           "Fireship", "MortarBarge", "Schooner", "ManOWar"};

// Every kind is built from its own template and must fight: its AI finds a scripted enemy ahead and hurts it,
// the ship takes a hit, and it sails off under thrust.
class WorldUnitRosterTest : public WorldUnitArenaTest
{
protected:
    // A scripted target 10 m ahead of a ship at `at` facing +z: close enough for the flamethrower's reach.
    WorldUnitNpc* TargetAhead(const glm::vec3& at, eUnitTargetGroup group)
    {
        return Ship(at + glm::vec3(0.0f, 0.0f, 10.0f), group, 180.0f, kBlue);
    }

    // The target must belong to the opposing group. The hit on the unit carries only opponent
    // damage, so between friends it would be refused.
    void ExpectFights(WorldUnit& unit, WorldUnitNpc& target)
    {
        // On failure this leaves only the helper, and the calling test goes on.
        ASSERT_NE(unit.weapon(), nullptr);
        const float targetHp = Hp(&target);
        // Nothing is triggered by hand during these five seconds, so a loss has to come from the
        // unit finding and attacking the target by itself.
        arena->Seconds(5.0f);
        EXPECT_LT(Hp(&target), targetHp) << "its weapon hurts the enemy ahead";

        // Read again after the fight, so that the loss below belongs to the single hit of 10.
        const float hp = Hp(&unit);
        EXPECT_TRUE(unit.base()->target()->TryApplyDamage(target.base()->target(), unit.position(), 10.0f, 0.0f, 0.0f));
        EXPECT_LT(Hp(&unit), hp);
    }

    // Clears the way first, so nothing stops the ship.
    void ExpectSails(WorldUnit& unit, WorldUnitNpc& target)
    {
        // The target must not be used after this call.
        target.gameObject().Destroy();
        const glm::vec3 start = unit.position();
        Movement(&unit)->SetDefaultPositionMovement(1.0f);
        arena->Seconds(2.0f);
        EXPECT_GT(glm::length(unit.position() - start), 3.0f) << "it sails under thrust";
    }
};

// Uses WithParamInterface because the arena fixture is already a test class; TestWithParam would
// bring in a second test base.
class WorldUnitUserRosterTest : public WorldUnitRosterTest,
                                public ::testing::WithParamInterface<std::tuple<std::size_t, std::size_t>>
{
};

TEST_P(WorldUnitUserRosterTest, EveryHullWithEveryWeaponFights)
{
    const auto [hullIndex, weaponIndex] = GetParam();
    // Walks through the captains without multiplying the number of cases. Hull 2 with weapon 5
    // gives 7 % 6 = 1, the Corsair. Over its six weapons a hull meets each of the six captains
    // once.
    const std::string captainId = kCaptains[(hullIndex + weaponIndex) % kCaptains.size()];
    const ClientItemUnitUserHull* hull = UnitDefs::info()->user().hull().GetInfo(kHulls[hullIndex]);
    // Stops here on an unknown id, as the next lines read the template key from this entry.
    ASSERT_NE(hull, nullptr);
    const glm::vec3 at{-40.0f, 0.0f, -60.0f};
    GameObject* object = arena->Spawn(hull->battleTemplateReference().key, at);
    ASSERT_NE(object, nullptr) << hull->battleTemplateReference().key;
    auto* user = object->GetComponent<WorldUnitUser>();
    ASSERT_NE(user, nullptr);
    WorldUnitUserData data;
    data.userId = "bot";
    data.loadout = UnitLoadout("Roster", UnitLoadoutComponents(kHulls[hullIndex], kWeapons[weaponIndex], captainId));
    // The ship gets its hull, weapon and captain here, so this must come before the fight.
    user->SetUp(std::move(data));
    WorldUnitNpc* target = TargetAhead(at, eUnitTargetGroup::Default);

    ExpectFights(*user, *target);
    // The captain comes after the weapon, so its ability cannot stand in for the weapon's hits.
    ASSERT_NE(user->captain(), nullptr) << captainId;
    // Without this check, a captain with no triggers would pass the loop below without testing
    // anything.
    ASSERT_FALSE(user->captain()->attackTriggers().empty());
    user->captain()->TryActivate();
    // A count of exactly 1 also shows that no ability trigger had fired during the weapon check.
    for (const auto& trigger : user->captain()->attackTriggers())
        EXPECT_EQ(trigger->triggerCount(), 1) << captainId << " fires every one of its ability triggers";
    ExpectSails(*user, *target);
}

// Test names may hold only letters, digits and underscores, hence the underscore as separator. The
// numbers 12 and 14 are the lengths of the two prefixes.
std::string RosterCaseName(const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info)
{
    // "UnitUserHull" and "UnitUserWeapon" dropped: "Caravel_Cannon".
    return std::string(kHulls[std::get<0>(info.param)]).substr(12) + "_" +
           std::string(kWeapons[std::get<1>(info.param)]).substr(14);
}

// Six hulls times six weapons make 36 cases.
INSTANTIATE_TEST_SUITE_P(Roster, WorldUnitUserRosterTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, kHulls.size()),
                                            ::testing::Range<std::size_t>(0, kWeapons.size())),
                         RosterCaseName);

class WorldUnitNpcRosterTest : public WorldUnitRosterTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(WorldUnitNpcRosterTest, EveryNpcKindFights)
{
    // The parameter is the last part of the template's key, so the names in the array must match
    // the catalog.
    const std::string key = std::string("Units/Templates/Npc/") + GetParam();
    const glm::vec3 at{-40.0f, 0.0f, -60.0f};
    WorldUnitNpc* npc = arena->SpawnNpc(key, at, 0.0f, eUnitTargetGroup::Default, 1, 1.0f);
    ASSERT_NE(npc, nullptr) << key;
    // The NPC is in the Default group, so its enemy has to be in User.
    WorldUnitNpc* target = TargetAhead(at, eUnitTargetGroup::User);
    ExpectFights(*npc, *target);
    ExpectSails(*npc, *target);
}

INSTANTIATE_TEST_SUITE_P(Roster, WorldUnitNpcRosterTest, ::testing::ValuesIn(kNpcKinds));

} // namespace
} // namespace sf
