/*
 * Exercises a unit's hit points through the route a real attack takes. A ship is built from JSON,
 * a hit goes into the target component on its child object, and the health component on the root
 * decides what is lost and announces it. The fixture subscribes to those announcements and stores
 * them per ship, so a test can compare the exact order and values of events as well as the final
 * hit points. Effects and sounds are observed the same way, through request events rather than
 * anything drawn or played. Content has to be in place before a ship is made, and a ship has no
 * maximum until its health is set up for a level.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/audio/AudioController.h"
#include "game/ui/VfxController.h"
#include "game/units/UnitAssets.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitBaseTarget.h"
#include "game/world/units/WorldUnitsComponents.h"
#include "tests/game/LogCapture.h"
#include "tests/game/TempAssets.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace sf
{
namespace
{

using HpEvent = std::tuple<float, float, float>;

// One ship under test with the record of what its health announced. The callbacks write into this
// object by reference, so it must stay at one address while they are connected. The connections
// are declared last and so are destroyed first, before the list and counter that the callbacks
// write to.
struct Ship
{
    GameObject* root = nullptr;
    WorldUnitBaseHealth* health = nullptr;
    WorldUnitBaseTarget* target = nullptr;
    std::vector<HpEvent> hpEvents;
    int kills = 0;
    ScopedConnection hpConnection;
    ScopedConnection killConnection;
};

// Ships are built from a template document, as the game builds them: health on the root, the damage
// receiver one object down, tables and effects by catalog key.
class WorldUnitHealthTest : public ::testing::Test
{
protected:
    // The order matters: the files are written before the catalog is made from them, the unit
    // scope and the loader both need that catalog, and the component types are registered before
    // any document is instantiated.
    void SetUp() override
    {
        // No file is written for the two Vfx templates. The tests only compare the keys that are
        // requested, so nothing here loads them.
        assets.Write("catalog.json", R"({"assets": [
            {"key": "Hp", "path": "hp.json", "type": "Data", "labels": ["StatData"]},
            {"key": "Hp250", "path": "hp250.json", "type": "Data", "labels": ["StatData"]},
            {"key": "Hp1000", "path": "hp1000.json", "type": "Data", "labels": ["StatData"]},
            {"key": "Vfx/Hit", "path": "hit.json", "type": "Template", "labels": []},
            {"key": "Vfx/Kill", "path": "kill.json", "type": "Template", "labels": []}]})");
        // The rows are levels counted from 1: level 1 gives 100 hit points and level 2 gives 200.
        assets.Write("hp.json",
                     R"({"$type": "StatHealthData", "generalData": {}, "levelDatas": [{"hp": 100}, {"hp": 200}]})");
        assets.Write("hp250.json",
                     R"({"$type": "StatHealthData", "generalData": {}, "levelDatas": [{"hp": 100}, {"hp": 250}]})");
        assets.Write("hp1000.json", R"({"$type": "StatHealthData", "generalData": {}, "levelDatas": [{"hp": 1000}]})");
        catalog = assets.Catalog();
        unitScope.emplace(*catalog);
        RegisterWorldUnitsComponents(registry);
        RegisterUiComponents(registry);
        loader = std::make_unique<DocumentLoader>(world, registry, *catalog);
    }
    // Ends the scope while the world and the ships still exist. Left to the destructors it would
    // go after the world, because members are destroyed in reverse order of declaration.
    void TearDown() override { unitScope.reset(); }

    // The table key is pasted into the JSON text as it is, so it must not hold quotes or
    // backslashes. The root's position (3, 0, 4) is the place where the kill effect and the hit
    // sound are expected later.
    static Json ShipDocument(const std::string& table)
    {
        return Json::parse(R"({"objects": [{"id": "ship", "name": "Ship", "position": [3, 0, 4],
            "components": [{"type": "WorldUnitBaseHealth", "healthStatCalculator": {"statData": ")" +
                           table +
                           R"("}, "vfxKill": "Vfx/Kill"}],
            "children": [{"name": "Hull", "components": [
                {"type": "WorldUnitBaseTarget", "vfxHit": "Vfx/Hit", "targetGroup": "Default"}]}]}]})");
    }

    // Builds a ship and wires its recorders before the health is set up. With setUp false the ship
    // is handed over without a maximum, for a test that makes the SetUp call itself and wants to
    // see its events. The returned reference stays good when more ships are added, since the
    // vector moves only the owning pointers.
    Ship& MakeShip(eUnitTargetGroup group, const std::string& table = "Hp", bool setUp = true)
    {
        auto& ship = *ships.emplace_back(std::make_unique<Ship>());
        ship.root = loader->Instantiate(ShipDocument(table), "ship.json", nullptr, nullptr).front();
        ship.health = ship.root->GetComponent<WorldUnitBaseHealth>();
        ship.target = ship.root->GetComponentInChildren<WorldUnitBaseTarget>();
        ship.target->SetGroup(group);
        // The third value is the amount asked for, which can differ from the real change in hit
        // points, so it is kept beside the other two.
        ship.hpConnection = ship.health->hpChangedEvent().Subscribe(
            [&ship](float hp, float maxHp, float changed) { ship.hpEvents.emplace_back(hp, maxHp, changed); });
        ship.killConnection = ship.health->killedEvent().Subscribe([&ship] { ++ship.kills; });
        if (setUp)
            ship.health->SetUp(1);
        // Drops the events sent by SetUp, so that a test sees only what it causes itself.
        ship.hpEvents.clear();
        return ship;
    }

    // Adds the effects service to the world and records the key and position of each request,
    // leaving out the rotation. Tests call it only when they want the service there, because ships
    // must also work without it.
    void AddEffects()
    {
        auto* vfx = world.CreateObject("Effects")->AddComponent<VfxController>();
        vfxConnection = vfx->vfxRequestedEvent().Subscribe([this](const AssetKey& key, glm::vec3 position, glm::quat)
                                                           { effects.emplace_back(key.key, position); });
    }

    // Sends a hit from one ship to another at the fixed point (1, 2, 3), which is where the hit
    // effect is expected. A null attacker stands for damage from no unit. With the default
    // friendly amount of 0, a hit between ships of the same group is refused and returns false.
    static bool Hit(Ship& victim, const Ship* attacker, float opponent, float friendly = 0.0f, float self = 0.0f)
    {
        return victim.target->TryApplyDamage(attacker ? attacker->target : nullptr, {1.0f, 2.0f, 3.0f}, opponent,
                                             friendly, self);
    }

    TempAssets assets;
    std::unique_ptr<AssetCatalog> catalog;
    // Unit content is read through the world bound to the thread; this binds one over the catalog.
    std::optional<UnitCatalogScope> unitScope;
    World world;
    TypeRegistry registry;
    std::unique_ptr<DocumentLoader> loader;
    // Held by pointer so that growing the vector never moves a Ship that callbacks and test
    // references point to.
    std::vector<std::unique_ptr<Ship>> ships;
    std::vector<std::pair<std::string, glm::vec3>> effects;
    // Declared after the effects list, so it is destroyed before the list its callback fills.
    ScopedConnection vfxConnection;
};

// Level 2 of this table is 250. The first event carries the new maximum while hit points are still
// 0, the second the filled value. Both report a change of 0, so a listener does not take the
// initial fill for healing.
TEST_F(WorldUnitHealthTest, SetUpAnnouncesTheNewMaximumThenFillsToIt)
{
    Ship& ship = MakeShip(eUnitTargetGroup::Default, "Hp250", false);
    ship.health->SetUp(2);
    EXPECT_EQ(ship.hpEvents, (std::vector<HpEvent>{{0.0f, 250.0f, 0.0f}, {250.0f, 250.0f, 0.0f}}));
    EXPECT_EQ(ship.health->hp(), 250.0f);
}

// A half goes to the nearest even number: 0.5 becomes 0, 1.5 and 2.5 both become 2, 6.5 becomes 6
// and 7.5 becomes 8. A loss that rounds to 0 sends no event, yet the hit still counts as applied.
TEST_F(WorldUnitHealthTest, DamageRoundsHalfToEven)
{
    const std::vector<std::pair<float, float>> damageToLoss{{0.4f, 0.0f}, {0.5f, 0.0f}, {1.5f, 2.0f}, {2.5f, 2.0f},
                                                            {6.5f, 6.0f}, {7.5f, 8.0f}, {3.49f, 3.0f}};
    Ship& foe = MakeShip(eUnitTargetGroup::User);
    for (auto [damage, loss] : damageToLoss)
    {
        // A fresh ship for each case, so that every loss is measured from 100.
        Ship& ship = MakeShip(eUnitTargetGroup::Default);
        EXPECT_TRUE(Hit(ship, &foe, damage)) << damage; // applied, even when rounding leaves nothing
        EXPECT_EQ(ship.health->hp(), 100.0f - loss) << damage;
        EXPECT_EQ(ship.hpEvents.size(), loss > 0.0f ? 1u : 0u) << damage;
        EXPECT_EQ(ship.kills, 0) << damage;
    }
}

// The attack carries three amounts and the relation between the ships picks one. The victim is
// also in its own group, so the check for itself has to win over the one for a friend: 30 is lost,
// not 20.
TEST_F(WorldUnitHealthTest, TheAmountFollowsWhoHitsWhom)
{
    Ship& victim = MakeShip(eUnitTargetGroup::Default, "Hp1000");
    Ship& friendShip = MakeShip(eUnitTargetGroup::Default);
    Ship& foe = MakeShip(eUnitTargetGroup::User);

    struct Case
    {
        const char* what;
        const Ship* attacker;
        float expectedLoss;
    };
    // The three losses add up to 60 of 1000 hit points, so no clamp or death can disturb the
    // differences.
    const std::vector<Case> cases{{"itself", &victim, 30.0f}, {"a friend", &friendShip, 20.0f}, {"a foe", &foe, 10.0f}};
    for (const auto& c : cases)
    {
        const float before = victim.health->hp();
        EXPECT_TRUE(Hit(victim, c.attacker, 10.0f, 20.0f, 30.0f)) << c.what;
        EXPECT_EQ(before - victim.health->hp(), c.expectedLoss) << c.what;
    }

    // An attack without friendly damage never harms its own side.
    const float before = victim.health->hp();
    // The other two amounts are 50, which shows that a friendly amount of 0 or less refuses the
    // hit instead of falling back to one of them.
    EXPECT_FALSE(Hit(victim, &friendShip, 50.0f, 0.0f, 50.0f));
    EXPECT_FALSE(Hit(victim, &friendShip, 50.0f, -5.0f, 50.0f));
    EXPECT_EQ(victim.health->hp(), before);
}

TEST_F(WorldUnitHealthTest, AShotOutlivingItsShipKeepsTheShipsGroup)
{
    Ship& victim = MakeShip(eUnitTargetGroup::Default);
    Ship& shooter = MakeShip(eUnitTargetGroup::Default);
    // Has to be taken while the shooter still exists, since it keeps the group for later use.
    const WorldUnitDamageOrigin origin = WorldUnitDamageOrigin::Of(shooter.target);
    shooter.root->Destroy();
    world.RunDestructionPass();
    // Confirms that the shooter is really gone. Otherwise the check below could pass by asking a
    // living ship for its group.
    ASSERT_EQ(origin.target.Get(), nullptr);

    // The amounts tell the cases apart: opponent damage would leave 95, friendly 93 and self 91.
    EXPECT_TRUE(victim.target->TryApplyDamage(origin, {}, 5.0f, 7.0f, 9.0f));
    EXPECT_EQ(victim.health->hp(), 93.0f); // friendly: same group as the lost shooter
}

// With no attacker there is no group to compare, so the opponent amount of 5 is used and 100 drops
// to 95. The log must be captured before the hit for the error to be counted.
TEST_F(WorldUnitHealthTest, DamageFromNoUnitCountsAsAnEnemysAndIsReported)
{
    LogCapture log;
    Ship& victim = MakeShip(eUnitTargetGroup::Default);
    EXPECT_TRUE(Hit(victim, nullptr, 5.0f, 7.0f, 9.0f));
    EXPECT_EQ(victim.health->hp(), 95.0f);
    EXPECT_EQ(log.Errors("comes from no unit"), 1);
}

// Two calls with true and one with false leave a count of 1, so the ship is still protected.
// Overlapping sources of protection can therefore each switch their own on and off.
TEST_F(WorldUnitHealthTest, InvincibilityIsACounter)
{
    Ship& foe = MakeShip(eUnitTargetGroup::User);
    Ship& ship = MakeShip(eUnitTargetGroup::Default);
    ship.health->SetInvincibility(true);
    ship.health->SetInvincibility(true);
    ship.health->SetInvincibility(false);

    EXPECT_TRUE(Hit(ship, &foe, 40.0f)); // spent on the invincible ship, but nothing changes
    EXPECT_EQ(ship.health->hp(), 100.0f);
    EXPECT_TRUE(ship.hpEvents.empty());
    ship.health->ApplyHealth(-1000.0f);
    EXPECT_EQ(ship.kills, 0); // no death check while invincible

    ship.health->ApplyHealth(5.0f); // healing still gets through
    // The single event is the healing, which also proves that the two damage attempts before it
    // sent none.
    EXPECT_EQ(ship.hpEvents.size(), 1u);

    ship.health->SetInvincibility(false);
    EXPECT_TRUE(Hit(ship, &foe, 40.0f));
    EXPECT_EQ(ship.health->hp(), 60.0f);

    // Unpaired calls leave the counter below 0, where one true is not enough.
    ship.health->SetInvincibility(false);
    // The count goes from 0 to -1 and back to 0, which is not invincible, so the next hit takes 60
    // down to 50.
    ship.health->SetInvincibility(true);
    EXPECT_TRUE(Hit(ship, &foe, 10.0f));
    EXPECT_EQ(ship.health->hp(), 50.0f);
}

// Hit points stop at 0 while the event still carries the full -250, so a listener can show the
// damage that was dealt. A later hit returns false and adds neither a kill nor an event.
TEST_F(WorldUnitHealthTest, AnOverkillClampsReportsTheFullAmountAndKillsOnce)
{
    AddEffects();
    Ship& foe = MakeShip(eUnitTargetGroup::User);
    Ship& ship = MakeShip(eUnitTargetGroup::Default);

    EXPECT_TRUE(Hit(ship, &foe, 250.0f));
    EXPECT_EQ(ship.hpEvents, (std::vector<HpEvent>{{0.0f, 100.0f, -250.0f}}));
    EXPECT_EQ(ship.kills, 1);
    EXPECT_TRUE(ship.health->IsDead());

    effects.clear();
    EXPECT_FALSE(Hit(ship, &foe, 10.0f)); // already dead: nothing happens and nothing shows
    EXPECT_EQ(ship.kills, 1);
    EXPECT_EQ(ship.hpEvents.size(), 1u);
}

TEST_F(WorldUnitHealthTest, HealingAtFullReportsTheRequestedAmount)
{
    Ship& ship = MakeShip(eUnitTargetGroup::Default);
    ship.health->ApplyHealth(30.0f);
    // Hit points cannot pass the maximum of 100, but the event is sent anyway and carries the 30
    // that was asked for.
    EXPECT_EQ(ship.hpEvents, (std::vector<HpEvent>{{100.0f, 100.0f, 30.0f}}));

    ship.hpEvents.clear();
    ship.health->ApplyHealth(-40.0f);
    ship.health->FillHealth();
    // FillHealth reports what was missing: 100 - 60 = 40.
    EXPECT_EQ(ship.hpEvents, (std::vector<HpEvent>{{60.0f, 100.0f, -40.0f}, {100.0f, 100.0f, 40.0f}}));
}

TEST_F(WorldUnitHealthTest, ALoweredMaximumWaitsForTheNextChange)
{
    Ship& foe = MakeShip(eUnitTargetGroup::User);
    Ship& ship = MakeShip(eUnitTargetGroup::Default);
    // Multiplying by 50 percent turns the maximum of 100 into 50.
    auto halve = std::make_shared<const StatValueModifierFloatData>(
        StatValueModifierFloatData::eModifierType::Multiply, StatValueModifierFloatData::eValueType::Percentage, 50.0f);
    ship.health->healthStatCalculator().hpValue().AddModifierData(halve);
    // The new maximum is announced at once with a change of 0, while the current 100 is left above
    // it.
    EXPECT_EQ(ship.hpEvents, (std::vector<HpEvent>{{100.0f, 50.0f, 0.0f}}));
    EXPECT_EQ(ship.health->hp(), 100.0f);

    // Any change applies the clamp: 100 - 1 = 99 is cut to the maximum of 50, so a hit of 1 costs
    // 50 here.
    EXPECT_TRUE(Hit(ship, &foe, 1.0f));
    EXPECT_EQ(ship.health->hp(), 50.0f);
}

TEST_F(WorldUnitHealthTest, HitsAndKillsAskTheEffectsServiceWhenThereIsOne)
{
    Ship& foe = MakeShip(eUnitTargetGroup::User);
    Ship& bare = MakeShip(eUnitTargetGroup::Default);
    EXPECT_TRUE(Hit(bare, &foe, 500.0f)); // no effects service in this world: the hit still lands
    EXPECT_EQ(bare.kills, 1);

    AddEffects();
    Ship& ship = MakeShip(eUnitTargetGroup::Default);
    EXPECT_TRUE(Hit(ship, &foe, 0.4f)); // shown although rounding takes nothing
    EXPECT_EQ(effects, (std::vector<std::pair<std::string, glm::vec3>>{{"Vfx/Hit", {1.0f, 2.0f, 3.0f}}}));

    // Empties the list so that the kill effect is compared on its own.
    effects.clear();
    ship.health->Kill(); // spawn points remove a ship whatever its hit points
    // The kill effect appears at the ship's own position, unlike the hit effect, which appears
    // where the hit landed. Kill leaves the hit points at 100, so they do not tell whether a ship
    // was killed this way.
    EXPECT_EQ(effects, (std::vector<std::pair<std::string, glm::vec3>>{{"Vfx/Kill", {3.0f, 0.0f, 4.0f}}}));
    EXPECT_EQ(ship.kills, 1);
    EXPECT_EQ(ship.health->hp(), 100.0f);
}

TEST_F(WorldUnitHealthTest, OnlyHitsOnNonUserShipsMakeASound)
{
    // The ships find the audio among the world's services, where the App puts it in the game.
    auto* audio = world.CreateObject("AudioController")->AddComponent<AudioController>();
    world.SetService(audio);
    // Declared before the connection, so it outlives the callback that fills it.
    std::vector<std::tuple<eAudioSfxName, glm::vec3, float>> sounds;
    auto connection = audio->sfx3DRequestedEvent().Subscribe([&](eAudioSfxName name, glm::vec3 position, float volume)
                                                             { sounds.emplace_back(name, position, volume); });

    Ship& player = MakeShip(eUnitTargetGroup::User);
    Ship& npc = MakeShip(eUnitTargetGroup::Default);
    EXPECT_TRUE(Hit(player, &npc, 5.0f));
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(Hit(npc, &player, 5.0f));
    // Stops the test here if the list is empty, because the checks below index into it.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(std::get<0>(sounds[0]), eAudioSfxName::TargetHitSfx);
    // The sound comes from the ship's position, not from the hit point (1, 2, 3).
    EXPECT_EQ(std::get<1>(sounds[0]), glm::vec3(3.0f, 0.0f, 4.0f));
    EXPECT_EQ(std::get<2>(sounds[0]), 0.3f);
    world.SetService<AudioController>(nullptr);
}

// The error has to lead an editor of the content to the mistake, so its text must hold the
// document name given to Instantiate, the field and the unknown key.
TEST_F(WorldUnitHealthTest, ABadTableKeyNamesTheTemplateAndField)
{
    try
    {
        loader->Instantiate(ShipDocument("Nope"), "ship.json", nullptr, nullptr);
        // Reached only when Instantiate does not throw.
        FAIL() << "a ship with no health table was built";
    }
    catch (const ContentError& error)
    {
        const std::string message = error.what();
        EXPECT_NE(message.find("ship.json"), std::string::npos) << message;
        EXPECT_NE(message.find("healthStatCalculator"), std::string::npos) << message;
        EXPECT_NE(message.find("no asset has the key \"Nope\""), std::string::npos) << message;
    }
}

} // namespace
} // namespace sf
