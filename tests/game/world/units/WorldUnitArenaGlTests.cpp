// The test arena through the GL renderer under a (virtual) display: two ships, a shot in flight between
// them and the health bars over them, in the world and on the battle's canvas; then the roster's ships with
// their wakes, muzzle smoke and hit sparks. The pictures are kept with the other screenshots.

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/services/WorldUnitsArena.h"
#include "game/ui/Vfx.h"
#include "game/world/ai/WorldAIComponents.h"
#include "game/world/perks/WorldPerksComponents.h"
#include "game/world/units/WorldUnitAttackProjectile.h"
#include "game/world/units/WorldUnitAttackTriggerProjectile.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseMovement.h"
#include "game/world/units/WorldUnitBaseTarget.h"
#include "game/world/units/WorldUnitNpc.h"
#include "game/world/units/WorldUnitUIBars.h"
#include "game/world/units/WorldUnitUIOverlay.h"
#include "game/world/units/WorldUnitWeapon.h"
#include "game/world/units/WorldUnitWeaponAimer.h"
#include "tests/engine/render_gl/GlTestWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// Renders the test arena in a GL window, saves the pictures and proves that things are visible by
// hiding them and counting the pixels that change. Each test spawns uncontrolled ships, steps the
// arena to a moment when the shot or the effects are alive, and captures a reference picture. The
// tests step no frames after that, since motion would change pixels too. Whatever is hidden for
// one comparison is shown again before the next. The screenshot folder is created on demand, and
// an existing one is simply reused.
std::filesystem::path OutputFolder()
{
    std::filesystem::path folder(SALTFIRE_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    return folder;
}

// Comparison is exact, with no tolerance, so a pixel counts once however slightly it differs. The
// loops follow the size of the first picture, so the second must be at least as large; the tests
// capture both under one resolution setting.
int ChangedPixels(const Image& a, const Image& b)
{
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (test::PixelAt(a, x, y) != test::PixelAt(b, x, y))
                ++changed;
    return changed;
}

// Each test builds its arena as a local, so the arena is destroyed when the body ends, before the
// fixture tears its window down.
class WorldUnitArenaGlTest : public test::GlTestWindow
{
};

TEST_F(WorldUnitArenaGlTest, TwoShipsAShotInFlightAndHealthBars)
{
    WorldUnitsArena arena(5, AssetCatalog::FindDefaultRoot(),
                          [](TypeRegistry& r)
                          {
                              // The ship templates carry AI and perk components, so these types
                              // have to be registered before a ship is built from one.
                              RegisterWorldAIComponents(r);
                              RegisterWorldPerksComponents(r);
                          });
    // Built from the arena's world and catalogue, and declared after the arena so that it is
    // destroyed before them.
    UISystem ui(arena.world(), &arena.catalog());
    GameObject* view = arena.LoadTestArena();
    ASSERT_NE(view, nullptr);
    Display::Get().SetResolution(960, 540, false);
    // Closer than the arena's own camera, so the shot shows.
    GameObject* camera = view->FindDescendant("MainCamera");
    camera->transform().SetPositionAndRotation({0.0f, 11.0f, -14.0f}, math::FromEuler({28.0f, 0.0f, 0.0f}));
    // The battle's canvas for ship bars, seen through that camera.
    const Json canvasDocument = Json::parse(R"({"objects": [{"name": "ShipBars", "components": [
        {"type": "RectTransform", "stretch": true}, {"type": "Canvas"}, {"type": "CanvasScaler"},
        {"type": "WorldUnitUICanvas"}]}]})");
    GameObject* canvasObject = arena.loader().Instantiate(canvasDocument, "bars.json", nullptr, nullptr).front();
    canvasObject->GetComponent<WorldUnitUICanvas>()->SetCamera(camera->GetComponent<Camera>());

    // The ships lie 16 units apart and face each other: yaw 90 looks along +X and -90 along -X.
    // Their target groups differ, which makes them opponents.
    WorldUnitNpc* red = arena.SpawnNpc("World/Units/TestShipRed", {-8.0f, 0.0f, 6.0f}, 90.0f, eUnitTargetGroup::Default,
                                       1, 1.4f, eWorldUnitControlType::None);
    WorldUnitNpc* blue = arena.SpawnNpc("World/Units/TestShipBlue", {8.0f, 0.0f, 6.0f}, -90.0f, eUnitTargetGroup::User,
                                        1, 1.4f, eWorldUnitControlType::None);
    ASSERT_TRUE(red && blue);
    // The first frame runs the ships' Start, so it has to pass before they are hit or told to aim.
    arena.Frames(1);
    // A first hit so the blue bar shows less than full.
    blue->base()->target()->TryApplyDamage(red->base()->target(), blue->position(), 40.0f, 0.0f, 0.0f);
    // With control type None nothing picks a target for the ship, so each aimer is given one by
    // hand. The half second after it leaves time to turn before firing.
    for (const Ref<WorldUnitWeaponAimer>& aimer : red->weapon()->aimers())
        aimer->SetTarget(blue);
    arena.Seconds(0.5f);
    // The weapon is switched on and off with no frame between, and this short pull must still let
    // a shot go.
    red->weapon()->SetActive();
    red->weapon()->SetInactive();
    // The wait has to be long enough for the shot to be clear of the barrel and short enough that
    // it has not yet reached the other ship. A change to shot speed or ship distance may need a
    // new count; the assertion on the shot shows when it does.
    arena.Frames(12);
    auto* barrel =
        red->weapon()->gameObject().FindDescendant("Barrel")->GetComponent<WorldUnitAttackTriggerProjectile>();
    WorldUnitAttackProjectile* shot = barrel->lastProjectile();
    ASSERT_NE(shot, nullptr) << "the shot is still in flight";

    const Image picture = Capture(arena.world(), "world-arena.png");
    std::string error;
    EXPECT_TRUE(WritePng(OutputFolder() / "world-arena.png", picture, error)) << error;

    // The blue ship's bar on the canvas shows what its health bar holds.
    auto* overlay = blue->gameObject().GetComponentInChildren<WorldUnitUIOverlay>();
    ASSERT_NE(overlay->overlay(), nullptr);
    auto* fill = overlay->overlay()->FindDescendant(WorldUnitUIOverlay::kFillName)->GetComponent<UIImage>();
    // The ship starts with 120 hit points and the first hit took 40, so 80 remain and the bar is
    // two thirds full. The shot in flight must not have landed yet, or the fraction would be
    // lower.
    EXPECT_NEAR(fill->fillAmount(), 80.0f / 120.0f, 1e-4f);

    // Each of them is in the picture: hiding it changes it.
    for (GameObject* thing : {&red->gameObject(), &blue->gameObject(), &shot->gameObject(), overlay->overlay()})
    {
        // One thing at a time is hidden and then restored, so a difference from the reference can
        // come only from that thing. More than 20 changed pixels are required, so a stray pixel or
        // two does not count as being visible.
        thing->SetActive(false);
        const Image without = Capture(arena.world(), "without.png");
        thing->SetActive(true);
        EXPECT_GT(ChangedPixels(picture, without), 20) << thing->Path();
    }
}

TEST_F(WorldUnitArenaGlTest, WakesMuzzleSmokeAndHitSparksShow)
{
    WorldUnitsArena arena(7, AssetCatalog::FindDefaultRoot(),
                          [](TypeRegistry& r)
                          {
                              RegisterWorldAIComponents(r);
                              RegisterWorldPerksComponents(r);
                          });
    GameObject* view = arena.LoadTestArena();
    ASSERT_NE(view, nullptr);
    Display::Get().SetResolution(960, 540, false);
    GameObject* camera = view->FindDescendant("MainCamera");
    camera->transform().SetPositionAndRotation({0.0f, 14.0f, -16.0f}, math::FromEuler({32.0f, 0.0f, 0.0f}));

    WorldUnitNpc* brig = arena.SpawnNpc("Units/Templates/Npc/Brig", {-8.0f, 0.0f, 4.0f}, 90.0f,
                                        eUnitTargetGroup::Default, 1, 1.0f, eWorldUnitControlType::None);
    WorldUnitNpc* sloop = arena.SpawnNpc("Units/Templates/Npc/Sloop", {8.0f, 0.0f, 8.0f}, -90.0f,
                                         eUnitTargetGroup::User, 1, 1.0f, eWorldUnitControlType::None);
    ASSERT_TRUE(brig && sloop);
    arena.Frames(1);
    // Both ships get under way and sail for a second and a half, so that there is foam behind them
    // when the picture is taken.
    brig->base()->movement()->SetDefaultPositionMovement(0.3f);
    sloop->base()->movement()->SetDefaultPositionMovement(0.3f);
    arena.Seconds(1.5f);
    // Smoke and sparks are short-lived, so the gun is fired and the hit applied only four frames
    // before the capture. The damage is dealt directly rather than by waiting for the shot to
    // cross, which keeps both effects visible at once.
    brig->weapon()->SetActive();
    brig->weapon()->SetInactive();
    sloop->base()->target()->TryApplyDamage(brig->base()->target(), sloop->position() + glm::vec3(0.0f, 1.5f, 0.0f),
                                            10.0f, 0.0f, 0.0f);
    arena.Frames(4);

    std::vector<Vfx*> effects;
    // Both searches add to the same list. The second covers effects parented to the brig itself,
    // such as muzzle smoke, which hangs under the barrel that fired.
    view->GetComponentsInChildren(effects);
    brig->gameObject().GetComponentsInChildren(effects);
    const Image picture = Capture(arena.world(), "world-arena-effects.png");
    std::string error;
    EXPECT_TRUE(WritePng(OutputFolder() / "world-arena-effects.png", picture, error)) << error;

    for (const char* name : {"ShipWake", "CannonSmoke", "HitSparks"})
    {
        // Only effects that are active now are gathered, because the loop that restores them
        // switches on everything in the list. An effect that was already off would otherwise
        // appear in later pictures.
        std::vector<GameObject*> shown;
        for (Vfx* vfx : effects)
            if (vfx->gameObject().name() == name && vfx->gameObject().activeSelf())
                shown.push_back(&vfx->gameObject());
        // An effect that was never created fails here under its name, instead of showing up later
        // as an unexplained lack of changed pixels.
        ASSERT_FALSE(shown.empty()) << name;
        // Effects sharing a name are hidden together, so the comparison is against a picture with
        // none of that kind.
        for (GameObject* object : shown)
            object->SetActive(false);
        const Image without = Capture(arena.world(), "without.png");
        for (GameObject* object : shown)
            object->SetActive(true);
        EXPECT_GT(ChangedPixels(picture, without), 20) << name;
    }
}

} // namespace
} // namespace sf
