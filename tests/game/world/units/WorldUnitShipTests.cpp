/*
 * Puts user ships, NPC ships and small JSON-built objects into a test arena and checks what a
 * player sees and controls on them. User() spawns a hull, mounts a loadout and runs pending
 * starts, so a test gets a ship that is ready to read. A test then changes state through a
 * component or the arena's input, advances simulated time where the effect needs it, and reads the
 * result back. The last test builds its own arena from broken content instead.
 */
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MaterialPropertyOverrides.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/AssetLoader.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "game/world/units/WorldUnitCaptainPlayerInput.h"
#include "game/world/units/WorldUnitComponentModel.h"
#include "game/world/units/WorldUnitControl.h"
#include "game/world/units/WorldUnitControlTrigger.h"
#include "game/world/units/WorldUnitPlayerCompass.h"
#include "game/world/units/WorldUnitUI.h"
#include "game/world/units/WorldUnitUIBars.h"
#include "game/world/units/WorldUnitUser.h"
#include "game/world/units/WorldUnitUserCaptain.h"
#include "game/world/units/WorldUnitUserReviveArea.h"
#include "game/world/units/WorldUnitWeapon.h"
#include "game/world/units/WorldUnitWeaponPlayerAimerVisuals.h"
#include "game/world/units/WorldUnitWeaponReloader.h"
#include "tests/game/TempAssets.h"
#include "tests/game/world/units/WorldUnitArenaFixture.h"

#include <vector>

namespace sf
{
namespace
{

class WorldUnitShipTest : public WorldUnitArenaTest
{
protected:
    // The weapon and captain ids go into the loadout unchecked, so a test may pass one that names
    // nothing. Users that are not local share the id "bot", so two bots in one arena differ only
    // by object and position.
    WorldUnitUser* User(const glm::vec3& position, bool isLocalPlayer, const std::string& weaponId,
                        const std::string& captainId = "UnitUserCaptainBosun")
    {
        GameObject* object = arena->Spawn("Units/Templates/Hulls/CaravelBattle", position);
        auto* user = object->GetComponent<WorldUnitUser>();
        WorldUnitUserData data;
        data.userId = isLocalPlayer ? "me" : "bot";
        data.isLocalPlayer = isLocalPlayer;
        data.loadout = UnitLoadout("Sea Wolf", UnitLoadoutComponents("UnitUserHullCaravel", weaponId, captainId));
        // The data is moved from here and must not be read afterwards. No frame has run yet, so
        // starts are run by hand before callers look at the weapon, captain and UI.
        user->SetUp(std::move(data));
        arena->world().RunPendingStarts();
        return user;
    }
};

TEST_F(WorldUnitShipTest, UserShipMountsItsLoadoutAndJoinsTheUserGroup)
{
    WorldUnitUser* player = User({-40.0f, 0.0f, -40.0f}, true, "UnitUserWeaponCannon");
    ASSERT_NE(player->weapon(), nullptr);
    ASSERT_NE(player->captain(), nullptr);
    EXPECT_EQ(player->base()->target()->targetGroup(), eUnitTargetGroup::User);
    EXPECT_EQ(player->ui()->usernameText(), "Sea Wolf");
    // The cannon holds four shots, and the player's reload bar follows them.
    WorldUnitWeaponReloader* reloader = player->weapon()->reloader();
    ASSERT_NE(reloader, nullptr);
    EXPECT_FLOAT_EQ(reloader->ammoCount(), 4.0f);
    WorldUnitUIUserReloadBar* bar = player->ui()->reloadBar();
    EXPECT_TRUE(bar->gameObject().activeSelf());
    player->weapon()->SetActive();
    // SetActive fires one shot at once, without a frame: 4 - 1 = 3 shots left, and 3 / 4 = 0.75.
    EXPECT_FLOAT_EQ(bar->fill(), 0.75f);
    // Player control objects on, AI ones off, for the hull, the weapon and the captain.
    EXPECT_TRUE(player->base()->control()->controlPlayerTrigger()->isActive());
    EXPECT_FALSE(player->weapon()->control()->controlAITrigger()->isActive());
    EXPECT_FALSE(player->captain()->control()->controlAITrigger()->isActive());

    // The bot carries the same cannon, so its bar is off because it is not the local player, not
    // for lack of a reloader.
    WorldUnitUser* bot = User({-20.0f, 0.0f, -40.0f}, false, "UnitUserWeaponCannon");
    EXPECT_FALSE(bot->ui()->reloadBar()->gameObject().activeSelf()) << "only the player sees a reload bar";
    EXPECT_TRUE(bot->weapon()->control()->controlAITrigger()->isActive());
}

TEST_F(WorldUnitShipTest, WeaponWithoutReloaderOrUnknownIdMountsSafely)
{
    WorldUnitUser* flames = User({-40.0f, 0.0f, -40.0f}, true, "UnitUserWeaponFlamethrower");
    ASSERT_NE(flames->weapon(), nullptr);
    EXPECT_EQ(flames->weapon()->reloader(), nullptr);
    EXPECT_FALSE(flames->ui()->reloadBar()->gameObject().activeSelf());
    flames->weapon()->SetActive();
    arena->Frames(2);

    // Neither id resolves: both pointers stay null while the hull is still set up and grouped.
    // Code that uses a user's weapon or captain has to allow for null.
    WorldUnitUser* unarmed = User({-20.0f, 0.0f, -40.0f}, true, "NoSuchWeapon", "NoSuchCaptain");
    EXPECT_EQ(unarmed->weapon(), nullptr);
    EXPECT_EQ(unarmed->captain(), nullptr);
    EXPECT_EQ(unarmed->base()->target()->targetGroup(), eUnitTargetGroup::User);
}

TEST_F(WorldUnitShipTest, CaptainStartsChargedFiresOnTheButtonAndRechargesInItsTime)
{
    WorldUnitUser* player = User({-40.0f, 0.0f, -40.0f}, true, "UnitUserWeaponCannon", "UnitUserCaptainCorsair");
    WorldUnitUserCaptain* captain = player->captain();
    // Declared before the connection so that it outlives it, since the handler writes to it by
    // reference.
    std::vector<float> charges;
    ScopedConnection connection = captain->attackChargeChangedEvent().Subscribe([&](float c) { charges.push_back(c); });
    EXPECT_FLOAT_EQ(captain->attackChargeAmount(), 1.0f);
    // The battle HUD's special button drives the same name.
    arena->input().SetButton(WorldUnitCaptainPlayerInput::kButton, true);
    // One frame with the button down is enough to fire. Releasing it right after keeps the press
    // out of the recharge checked below.
    arena->Frames(1);
    arena->input().SetButton(WorldUnitCaptainPlayerInput::kButton, false);
    EXPECT_EQ(captain->attackTriggers().front()->triggerCount(), 1);
    ASSERT_FALSE(charges.empty());
    EXPECT_FLOAT_EQ(charges.front(), 0.0f);
    // Corsair: 15 s from empty to full.
    arena->Seconds(7.5f);
    // 7.5 / 15 = 0.5. The 0.01 margin is worth 0.15 s of recharging, which covers the frame
    // already run.
    EXPECT_NEAR(captain->attackChargeAmount(), 0.5f, 0.01f);
    captain->TryActivate();
    EXPECT_EQ(captain->attackTriggers().front()->triggerCount(), 1) << "not charged: nothing happens";
    // 7.5 + 7.6 = 15.1 s in all, just past the 15 s needed. Had the refused attempt spent any
    // charge, the amount would still be below 1 here.
    arena->Seconds(7.6f);
    EXPECT_FLOAT_EQ(captain->attackChargeAmount(), 1.0f);
    captain->TryActivate();
    EXPECT_EQ(captain->attackTriggers().front()->triggerCount(), 2);
}

TEST_F(WorldUnitShipTest, ReviveAreaFillsFasterWithMoreUsersInside)
{
    // Builds a fresh area with the given number of users, ticks until it requests a spawn and
    // returns the simulated seconds that took. It gives up near 30 s, a value that fails both
    // checks below, so a request that never comes is still caught.
    auto fillSeconds = [this](int usersInside)
    {
        GameObject* object = arena->Spawn("UnitUserReviveAreaTemplate", {40.0f, 0.0f, -40.0f});
        auto* area = object->GetComponent<WorldUnitUserReviveArea>();
        // With these rates one user needs 10 s and two need 10 / 2 = 5 s.
        area->SetRates(10.0f, 1.0f);
        int requests = 0;
        ScopedConnection connection = area->requestSpawnEvent().Subscribe([&requests] { ++requests; });
        std::vector<WorldUnitUser*> users;
        // Users stand at x = 38 and x = 42, each 2 units from the area's centre at x = 40.
        for (int i = 0; i < usersInside; ++i)
            users.push_back(User({38.0f + 4.0f * static_cast<float>(i), 0.0f, -40.0f}, false, "NoSuchWeapon"));
        float seconds = 0.0f;
        while (requests == 0 && seconds < 30.0f)
        {
            arena->world().Tick(0.02f);
            seconds += 0.02f;
        }
        arena->Seconds(1.0f);
        EXPECT_LE(requests, 1);
        EXPECT_EQ(area->percentText(), "100%");
        for (WorldUnitUser* user : users)
            user->gameObject().Destroy();
        object->Destroy();
        // The next call reuses the same spot, so this frame lets the destroyed users and area go
        // before new ones are spawned there.
        arena->Frames(1);
        return seconds;
    };
    EXPECT_NEAR(fillSeconds(2), 5.0f, 0.05f);
    EXPECT_NEAR(fillSeconds(1), 10.0f, 0.05f);
}

TEST_F(WorldUnitShipTest, DamageFlashesHullAndWeaponModelsAndTheHealthBar)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitNpc* enemy = Ship({-20.0f, 0.0f, -40.0f}, eUnitTargetGroup::User);
    // Looks the renderer up on each call and yields an empty optional until something overrides
    // the base colour.
    auto hullColor = [&]
    {
        auto* renderer = ship->base()->model()->gameObject().GetComponentInChildren<MeshRenderer>();
        return renderer->propertyOverrides().GetColor(MaterialPropertyOverrides::kBaseColor);
    };
    auto* gunRenderer = ship->weapon()->model()->gameObject().GetComponentInChildren<MeshRenderer>();
    WorldUnitUIHealthBar* bar = ship->gameObject().GetComponentInChildren<WorldUnitUIHealthBar>();
    int takenDamage = 0;
    ScopedConnection connection = ship->takenDamageEvent().Subscribe([&](WorldUnit&) { ++takenDamage; });

    // A hit that rounds to nothing changes no hit points and flashes nothing.
    EXPECT_TRUE(ship->base()->target()->TryApplyDamage(enemy->base()->target(), {}, 0.4f, 0.0f, 0.0f));
    EXPECT_FALSE(hullColor().has_value());
    EXPECT_EQ(takenDamage, 0);

    // 120 - 30 = 90, and 90 / 120 = 0.75. The event, both flashes and the bar change inside this
    // call, before a frame runs.
    ship->base()->target()->TryApplyDamage(enemy->base()->target(), {}, 30.0f, 0.0f, 0.0f);
    EXPECT_EQ(takenDamage, 1);
    EXPECT_EQ(hullColor(), UnitDefs::info()->takenDamageFlashColor());
    EXPECT_EQ(gunRenderer->propertyOverrides().GetColor(MaterialPropertyOverrides::kBaseColor),
              UnitDefs::info()->takenDamageFlashColor());
    EXPECT_FLOAT_EQ(bar->fill(), 90.0f / 120.0f);
    EXPECT_EQ(bar->hpText(), "90");
    EXPECT_TRUE(bar->isFlashing());
    arena->Seconds(0.5f);
    // Holds whether the override was cleared or replaced, since an empty optional also differs
    // from the flash colour.
    EXPECT_NE(hullColor(), UnitDefs::info()->takenDamageFlashColor()) << "back to its own colour";
    EXPECT_FALSE(bar->isFlashing());
}

TEST_F(WorldUnitShipTest, ChildShipHidesItsHealthBarUntilFirstDamage)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitUIHealthBar* bar = ship->gameObject().GetComponentInChildren<WorldUnitUIHealthBar>();
    EXPECT_TRUE(bar->isHolderShown());
    ship->MarkAsChild();
    EXPECT_FALSE(bar->isHolderShown());
    // Health is changed directly, with no attacker or hit, and that alone brings the bar back: 120
    // - 1 = 119.
    ship->base()->health()->ApplyHealth(-1.0f);
    EXPECT_TRUE(bar->isHolderShown());
    EXPECT_EQ(bar->hpText(), "119");
    // A maximum of zero gives an empty bar, not NaN.
    bar->SetFill(5.0f, 0.0f);
    EXPECT_FLOAT_EQ(bar->fill(), 0.0f);
}

// The player's aim line: shown along the aim while the stick is pushed, and red from tip to end while a
// shot reloads.
TEST_F(WorldUnitShipTest, TheAimLineFollowsTheAimAndTurnsRedWhileReloading)
{
    // References go by id, and "weapon" is the id of the root object, given after its children.
    // Two meshes sit under the line so that both line and tip can be checked.
    const Json document =
        Json::parse(R"({"objects": [{"name": "Weapon", "components": [{"type": "WorldUnitWeaponReloader"}],
        "children": [{"name": "AimerVisuals", "components": [
            {"type": "WorldUnitWeaponPlayerAimerVisuals", "aimingVisualImage": "aimLine", "reloader": "weapon"}],
         "children": [{"id": "aimLine", "name": "AimLine", "children": [
            {"name": "Line", "components": [{"type": "MeshRenderer", "mesh": "Box"}]},
            {"name": "Tip", "components": [{"type": "MeshRenderer", "mesh": "Box"}]}]}]}], "id": "weapon"}]})");
    GameObject* weapon = arena->loader().Instantiate(document, "aimer.json", nullptr, nullptr).front();
    auto* aimer = weapon->GetComponentInChildren<WorldUnitWeaponPlayerAimerVisuals>();
    auto* reloader = weapon->GetComponent<WorldUnitWeaponReloader>();
    GameObject* line = weapon->FindDescendant("AimLine");
    ASSERT_NE(aimer, nullptr);
    EXPECT_FALSE(line->activeSelf()) << "hidden until aimed";

    aimer->SetAim({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(line->activeSelf());
    EXPECT_NEAR(line->transform().forward().x, 1.0f, 1e-4f);
    aimer->SetAim(glm::vec3(0.0f));
    EXPECT_FALSE(line->activeSelf());

    // The line is hidden again by now, yet both its renderers must be found or the size of 2
    // fails. A renderer without an override gives -1 in each channel, which matches neither red
    // nor white.
    const auto colours = [&]
    {
        std::vector<MeshRenderer*> renderers;
        line->GetComponentsInChildren(renderers, true);
        std::vector<glm::vec4> out;
        for (MeshRenderer* r : renderers)
            out.push_back(r->propertyOverrides().GetColor(MaterialPropertyOverrides::kColor).value_or(glm::vec4(-1)));
        return out;
    };
    // One shot, one second to load it, no delay: UseAmmo empties the weapon and 1.5 s is more than
    // enough to refill it. No frame runs, so the colours have to follow the reloader's own calls.
    reloader->SetReloadValues(1, 1.0f, 0.0f);
    reloader->UseAmmo();
    EXPECT_EQ(colours(), (std::vector<glm::vec4>(2, glm::vec4(1, 0, 0, 1)))) << "line and tip red";
    reloader->TryReload(1.5f);
    EXPECT_EQ(colours(), (std::vector<glm::vec4>(2, glm::vec4(1)))) << "white again once loaded";
}

TEST_F(WorldUnitShipTest, CompassShowsTheFirstShowablePointerAndDropsDestroyedTargets)
{
    // The order of "pointers" is the priority, gold before enemy. Both arrows are named "Arrow",
    // so they are wired by id and the test reaches the enemy's through its parent.
    const Json document = Json::parse(R"({"objects": [{"name": "Compass", "components": [
        {"type": "WorldUnitPlayerCompass", "pointers": ["gold", "enemy"]}], "children": [
        {"id": "gold", "name": "Gold", "components": [{"type": "WorldUnitPlayerCompassPointer", "pointerTransform": "goldArrow"}],
         "children": [{"id": "goldArrow", "name": "Arrow"}]},
        {"id": "enemy", "name": "Enemy", "components": [{"type": "WorldUnitPlayerCompassPointer", "pointerTransform": "enemyArrow"}],
         "children": [{"id": "enemyArrow", "name": "Arrow"}]}]}]})");
    GameObject* compassObject = arena->loader().Instantiate(document, "compass.json", nullptr, nullptr).front();
    auto* compass = compassObject->GetComponent<WorldUnitPlayerCompass>();
    auto* gold = compassObject->FindChild("Gold")->GetComponent<WorldUnitPlayerCompassPointer>();
    auto* enemy = compassObject->FindChild("Enemy")->GetComponent<WorldUnitPlayerCompassPointer>();
    // Makes a bare object with a collider, which is what the ring callbacks take. The test calls
    // those callbacks itself, so a position matters for picking the nearest target, not for
    // entering a ring.
    auto thing = [this](const glm::vec3& at)
    {
        GameObject* object = arena->world().CreateObject("Thing");
        object->transform().SetPosition(at);
        return object->AddComponent<SphereCollider>();
    };
    SphereCollider* chest = thing({30.0f, 0.0f, 0.0f});
    SphereCollider* nearChest = thing({20.0f, 0.0f, 0.0f});
    SphereCollider* pirate = thing({0.0f, 0.0f, 40.0f});

    enemy->OnOuterRingTriggerEnter(pirate);
    EXPECT_EQ(compass->shownPointer(), enemy);
    gold->OnOuterRingTriggerEnter(chest);
    gold->OnOuterRingTriggerEnter(nearChest);
    EXPECT_EQ(compass->shownPointer(), gold) << "first in priority order";
    // The targets are 30 and 20 units out, and the nearer one wins although it entered last.
    EXPECT_EQ(gold->selectedTarget(), &nearChest->gameObject());
    EXPECT_FALSE(compassObject->FindDescendant("Enemy")->FindChild("Arrow")->activeSelf());

    // Something inside the inner ring: the pointer has nothing to point the way to.
    gold->OnInnerRingTriggerEnter(nearChest);
    // One object in the inner ring silences the whole pointer: chest is still held in the outer
    // ring, yet gold gives way to enemy.
    EXPECT_EQ(compass->shownPointer(), enemy);
    gold->OnInnerRingTriggerExit(nearChest);
    EXPECT_EQ(compass->shownPointer(), gold);

    // Destroyed inside the outer ring: dropped without an exit.
    nearChest->gameObject().Destroy();
    arena->Frames(1);
    // Gold falls back to chest, which entered earlier and never left.
    EXPECT_EQ(gold->selectedTarget(), &chest->gameObject());
    chest->gameObject().Destroy();
    arena->Frames(1);
    EXPECT_FALSE(gold->isShowable());
    EXPECT_EQ(compass->shownPointer(), enemy);
}

TEST_F(WorldUnitShipTest, ControlSwitchesOnlyTheStoredKind)
{
    WorldUnitNpc* ship = Ship({-40.0f, 0.0f, -40.0f});
    WorldUnitControl* control = ship->weapon()->control();
    WorldUnitControlTrigger* player = control->controlPlayerTrigger();
    WorldUnitControlTrigger* ai = control->controlAITrigger();
    EXPECT_FALSE(player->isActive());
    EXPECT_FALSE(ai->isActive());
    // Storing a type and activating it are separate steps. Activation turns the stored kind on and
    // the other off, so the later switch to Player must also undo AI.
    control->SetStoredControlType(eWorldUnitControlType::AI);
    control->ActivateStoredType();
    EXPECT_FALSE(player->gameObject().activeSelf());
    EXPECT_TRUE(ai->gameObject().activeSelf());
    control->SetStoredControlType(eWorldUnitControlType::Player);
    control->ActivateStoredType();
    EXPECT_TRUE(player->gameObject().activeSelf());
    EXPECT_FALSE(ai->gameObject().activeSelf());
}

// An arena whose unit definitions cannot be read throws, and leaves no process-wide slot pointing at the
// world it never finished building.
TEST(WorldUnitsArenaSetUpTest, BrokenUnitContentThrowsAndLeavesNoSlotBehind)
{
    TempAssets assets;
    assets.CopyUnitContent();
    std::filesystem::copy(AssetCatalog::FindDefaultRoot() / "physics", assets.root() / "physics",
                          std::filesystem::copy_options::recursive);
    assets.Write("catalog.json",
                 R"({"assets": [], "includes": ["units/catalog.json", "texts/catalog.json", "physics/catalog.json"]})");
    // Overwrites the copied file, so it has to come after CopyUnitContent.
    assets.Write("units/UnitDefsInfo.json", "{ not json");
    EXPECT_ANY_THROW(WorldUnitsArena(1, assets.root()));
    // When a constructor throws, that object's destructor does not run, so slots filled while
    // building must be cleared another way, for instance by members already constructed.
    EXPECT_EQ(AssetLoader::documentLoader(), nullptr);
    EXPECT_EQ(UnitAssets::catalog(), nullptr);
}

} // namespace
} // namespace sf
