// A battle user's perks without ships: what is offered, what a pick spends and what is reported.

#include "engine/core/LoadContext.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/world/battle/BattleAnalytics.h"
#include "game/world/battle/BattleData.h"
#include "game/world/perks/PerkDatas.h"
#include "game/world/perks/PerkDefs.h"
#include "game/world/perks/WorldPerk.h"
#include "tests/game/world/battle/BattleArenaFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sf
{
namespace
{

// Runs the perk rules on battle user data alone. Each test installs its own perk definitions with
// UsePerks before it creates offers or picks.
class PerkUserTest : public ::testing::Test
{
protected:
    // Perk below reads its data by the "$type" name, which has to be registered first.
    void SetUp() override { RegisterPerkInfoTypes(InfoTypeRegistry::shared()); }

    // Builds the perk by reading JSON as the content loader would; only the id and the maximum
    // count differ between the test perks.
    static std::shared_ptr<const PerkData> Perk(const std::string& id, int maxCount)
    {
        LoadContext ctx("test " + id, nullptr);
        return InfoTypeRegistry::shared().ReadShared<PerkData>(
            Json{{"$type", "PerkDamageIncreaseData"},
                 {"id", id},
                 {"activeMaxCount", maxCount},
                 {"damageModifier", {{"modifierType", "Add"}, {"valueType", "Percentage"}, {"value", 10}}}},
            ctx);
    }
    void UsePerks(std::vector<std::shared_ptr<const PerkData>> datas)
    {
        // The world receives a bare pointer, so this member has to keep the definitions alive. A
        // second call replaces both the definitions and the service.
        perks = PerkDefs::Make(std::move(datas));
        world.SetService<const PerkDefs>(perks.get());
    }
    static std::shared_ptr<BattleUserData> User(const std::string& id)
    {
        return std::make_shared<BattleUserData>(
            id, UnitLoadout(id, UnitLoadoutComponents("NoHull", "NoWeapon", "NoCaptain")));
    }
    // A set loses order and duplicates, so tests that care about duplicates must check the size of
    // the offer as well.
    static std::set<std::string> Ids(const std::vector<std::shared_ptr<const PerkData>>& perks)
    {
        std::set<std::string> ids;
        for (const auto& perk : perks)
            ids.insert(perk->id());
        return ids;
    }
    // Spends one owed pick on the perk, the way the selector does.
    static void Pick(BattleUserData& user, const PerkData& perk)
    {
        // The pick has to be owed before it is spent, because adding the perk as selected takes
        // one off the owed count.
        user.IncrementPerkSelectableCount();
        user.TryAddActivePerk(perk, true);
    }

    // The perk definitions are a service of the world bound to the thread.
    World world;
    World::ThreadBinding binding{world};
    std::shared_ptr<const PerkDefs> perks;
};

TEST_F(PerkUserTest, APerkIsOfferedUntilItsMaximumIsHeld)
{
    for (int maxCount : {1, 2, 3})
    {
        UsePerks({Perk("PerkMany", maxCount)});
        auto user = User("user");
        Random random(3);
        // With a maximum of 2 the perk is offered at 0 held and again at 1 held, and the offer
        // after the loop, at 2 held, is empty.
        for (int held = 0; held < maxCount; ++held)
        {
            ASSERT_EQ(user->GenerateListOfRandomSelectablePerks(random).size(), 1u)
                << maxCount << " max, " << held << " held";
            Pick(*user, *perks->perkDatas()[0]);
        }
        EXPECT_TRUE(user->GenerateListOfRandomSelectablePerks(random).empty()) << maxCount << " max, all held";
        EXPECT_EQ(user->GetActivePerkCountForId("PerkMany"), maxCount);
    }
}

TEST_F(PerkUserTest, AnOfferHoldsOnlyDistinctPerksBelowTheirMaximum)
{
    UsePerks({Perk("A", 1), Perk("B", 1), Perk("C", 2), Perk("D", 1), Perk("E", 1)});
    auto user = User("user");
    const auto& perks = this->perks->perkDatas();
    // Indexes follow the order given to UsePerks: 0, 3 and 4 are A, D and E. Each is then at its
    // maximum of 1, which leaves B and C.
    user->TryAddActivePerk(*perks[0], false);
    user->TryAddActivePerk(*perks[3], false);
    user->TryAddActivePerk(*perks[4], false);
    Random random(11);
    // Offers are random, so one correct draw would prove little. Nothing is picked in between, so
    // each of the 20 must give the same two perks.
    for (int draw = 0; draw < 20; ++draw)
    {
        const auto offered = user->GenerateListOfRandomSelectablePerks(random);
        // The size is checked apart from the ids because a set would hide a perk offered twice.
        EXPECT_EQ(offered.size(), 2u);
        EXPECT_EQ(Ids(offered), (std::set<std::string>{"B", "C"}));
    }
    UsePerks({Perk("A", 1), Perk("B", 1), Perk("C", 1), Perk("D", 1), Perk("E", 1)});
    // Five perks are open to a fresh user, so here the selector's limit decides the size and not
    // the supply.
    EXPECT_EQ(User("fresh")->GenerateListOfRandomSelectablePerks(random).size(),
              static_cast<std::size_t>(kPerkSelectorCount));
}

TEST_F(PerkUserTest, TheSameSeedOffersTheSamePerks)
{
    UsePerks({Perk("A", 1), Perk("B", 1), Perk("C", 1), Perk("D", 1), Perk("E", 1), Perk("F", 1)});
    auto offers = [](std::uint64_t seed)
    {
        // This world supplies the seeded generator; the perk definitions still come from the
        // fixture's world, which is bound to the thread.
        World world;
        Random random(seed);
        world.SetService(&random);
        auto user = User("user");
        user->SetBattleWorld(&world, "player");
        std::vector<std::string> ids;
        // Eight offers in a row compare the generator's whole sequence, and make it very unlikely
        // that two seeds agree by chance.
        for (int i = 0; i < 8; ++i)
            for (const auto& perk : user->GenerateListOfRandomSelectablePerks())
                ids.push_back(perk->id());
        // The generator was declared after the world and is destroyed before it, so the world must
        // let go of it first.
        world.SetService<Random>(nullptr);
        return ids;
    };
    EXPECT_EQ(offers(42), offers(42));
    EXPECT_NE(offers(42), offers(43)) << "the draw follows the battle's seed";
}

TEST_F(PerkUserTest, APickSpendsOneOwedPickAndOnlyThePlayersIsReported)
{
    UsePerks({Perk("Start", 1), Perk("Picked", 2)});
    const auto& perks = this->perks->perkDatas();
    World world;
    CapturedAnalytics analytics;
    world.SetService<IBattleAnalytics>(&analytics);
    auto player = User("player");
    auto bot = User("bot");
    // Both users are told that "player" is the player's id; this is how the bot's pick can be told
    // from the player's.
    player->SetBattleWorld(&world, "player");
    bot->SetBattleWorld(&world, "player");

    std::vector<std::tuple<int, int, bool>> seen; // selected count, owed, isSelected at the event
    auto connection = player->perkActiveEvent().Subscribe(
        [&](BattleUserData& user, IWorldPerk& perk, bool isSelected)
        {
            EXPECT_EQ(&perk, user.activePerks().back().get()) << "raised after the perk is in the list";
            seen.emplace_back(user.perkActiveSelectedCount(), user.perkSelectableCount(), isSelected);
        });
    player->TryAddActivePerk(*perks[0], false);
    player->IncrementPerkSelectableCount();
    player->IncrementPerkSelectableCount();
    player->TryAddActivePerk(*perks[1], true);
    // The bot makes a genuine pick of the same perk, so the single report below cannot be
    // explained by the bot having picked nothing.
    Pick(*bot, *perks[1]);

    EXPECT_EQ(player->perkActiveSelectedCount(), 1);
    EXPECT_EQ(player->perkSelectableCount(), 1);
    // The starting perk leaves both counts at 0. The pick then moves one of the two owed picks to
    // the selected count, giving 1 and 1, and the counts are already updated when the event fires.
    EXPECT_EQ(seen, (std::vector<std::tuple<int, int, bool>>{{0, 0, false}, {1, 1, true}}));
    ASSERT_EQ(analytics.events.size(), 1u) << "starting perks and bots' picks are not reported";
    EXPECT_EQ(analytics.events[0].first, "Battle Perk Selected");
    // The report keeps the two kinds apart: "Start" makes the starting count 1 and "Picked" the
    // selected count 1.
    EXPECT_EQ(analytics.events[0].second,
              (Json{{"Perk Id", "Picked"}, {"Battle Perk Starting Count", 1}, {"Battle Perk Selected Count", 1}}));
    world.SetService<IBattleAnalytics>(nullptr);
}

TEST_F(PerkUserTest, PerkDefsRefusesTwoPerksWithOneId)
{
    // The maximum counts differ, so sharing the id is enough for a refusal even when the perks are
    // not identical.
    EXPECT_THROW(PerkDefs::Make({Perk("Same", 1), Perk("Same", 2)}), ContentError);
}

} // namespace
} // namespace sf
