// The ship shown outside battle (hull display with its weapon model and wake) and the preview rig that
// turns one for a texture, built from the game's own display content.

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "game/content/AssetLoader.h"
#include "game/world/units/UnitUIRenderer.h"
#include "game/world/units/UnitUserDisplay.h"
#include "game/world/units/UnitUserWeaponDisplay.h"
#include "game/world/units/WorldUnitComponentModel.h"
#include "tests/game/LogCapture.h"
#include "tests/game/world/units/WorldUnitArenaFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace sf
{
namespace
{

// Builds out-of-battle ship displays from the game's content and checks what they mount, show and
// release. One fixture creates a display straight from hull and weapon ids; the other instantiates
// a preview rig during SetUp and reaches the display and camera through it. Both inherit an arena
// that is made anew for each test and destroyed in TearDown, so whatever a test leaves standing
// does not reach the next. Mounting and SetMoving are checked straight after the call, while
// wakes, waves and turning need arena frames to pass first.
constexpr const char* kCaravel = "UnitUserHullCaravel";
constexpr const char* kIronclad = "UnitUserHullIronclad";
constexpr const char* kCannon = "UnitUserWeaponCannon";
constexpr const char* kMortar = "UnitUserWeaponMortar";

// The yaw of a rotation about the vertical, in degrees from 0 to 360.
float Yaw(const glm::quat& rotation)
{
    // Zero is along +Z and the angle grows toward +X, hence x before z in atan2. A forward of (1,
    // 0, 0) gives 90, and (-1, 0, 0) gives -90, which the wrap below turns into 270.
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

// A replaced weapon can still be found under the mount while its destroy request is pending, so
// such objects are left out of the count. Without that, a count taken right after a swap could
// include both the old and the new weapon.
std::size_t WeaponsUnder(const GameObject& mount)
{
    std::vector<UnitUserWeaponDisplay*> weapons;
    mount.GetComponentsInChildren(weapons, true);
    std::size_t live = 0;
    for (UnitUserWeaponDisplay* weapon : weapons)
        if (!weapon->gameObject().isDestroyRequested())
            ++live;
    return live;
}

class UnitDisplayTest : public WorldUnitArenaTest
{
protected:
    // Position (3, 0, 4) and yaw 150 are repeated as expected values in the tests below, so change
    // them together. The result may be null and is asserted before use.
    UnitUserDisplay* Display(const char* hullId, const char* weaponId = kCannon)
    {
        return UnitUserDisplay::Create(hullId, weaponId, nullptr, {3.0f, 0.0f, 4.0f}, {0.0f, 150.0f, 0.0f});
    }
};

TEST_F(UnitDisplayTest, CreatePlacesTheHullWithItsWeaponAndSetsItMoving)
{
    UnitUserDisplay* display = Display(kCaravel);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(AssetLoader::IsTrackedInstance(&display->gameObject())) << "the caller releases it";
    EXPECT_NEAR(glm::distance(display->transform().position(), glm::vec3(3.0f, 0.0f, 4.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(Yaw(display->transform().rotation()), 150.0f, 0.01f);

    UnitUserWeaponDisplay* weapon = display->weapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->gameObject().parent(), display->weaponMount());
    EXPECT_NE(display->weaponMount(), &display->gameObject()) << "the caravel mounts its weapon on deck";

    ASSERT_NE(display->hullModel(), nullptr);
    Animator* animator = display->hullModel()->animator();
    ASSERT_NE(animator, nullptr);
    // The second argument, -1, is neither of the two speeds expected here, 1 and 0, so it cannot
    // be mistaken for a real one.
    EXPECT_EQ(animator->GetFloat(UnitUserDisplay::kSpeedParameterName, -1.0f), 1.0f);
    ASSERT_NE(display->waterTrailParticleSystem(), nullptr);
    EXPECT_TRUE(display->waterTrailParticleSystem()->isEmitting());

    // One call drives both the hull's animation speed and the wake. Switching back on afterwards
    // shows that a stopped wake can start again.
    display->SetMoving(false);
    EXPECT_EQ(animator->GetFloat(UnitUserDisplay::kSpeedParameterName, -1.0f), 0.0f);
    EXPECT_FALSE(display->waterTrailParticleSystem()->isEmitting());
    display->SetMoving(true);
    EXPECT_TRUE(display->waterTrailParticleSystem()->isEmitting());
}

TEST_F(UnitDisplayTest, CreatingAWeaponReplacesTheMountedOneAndReleasesIt)
{
    UnitUserDisplay* display = Display(kCaravel);
    ASSERT_NE(display, nullptr);
    UnitUserWeaponDisplay* cannon = display->weapon();
    ASSERT_NE(cannon, nullptr);
    // Taken before the swap, because the display no longer leads to the cannon afterwards. No
    // frame runs before the checks, so the object can still be read although its destruction has
    // been requested.
    GameObject* cannonObject = &cannon->gameObject();

    display->CreateWeapon(kMortar);
    ASSERT_NE(display->weapon(), nullptr);
    EXPECT_NE(display->weapon(), cannon);
    EXPECT_EQ(display->weapon()->gameObject().name(), "MortarDisplay");
    EXPECT_FALSE(AssetLoader::IsTrackedInstance(cannonObject)) << "the old model goes back to the loader";
    EXPECT_TRUE(cannonObject->isDestroyRequested());
    EXPECT_EQ(WeaponsUnder(*display->weaponMount()), 1u);

    // Capture starts after the successful swap, so the count covers the failed request alone. That
    // request still clears the mortar that was mounted, leaving neither a weapon pointer nor a
    // live object.
    LogCapture log;
    display->CreateWeapon("NoSuchWeapon");
    EXPECT_EQ(display->weapon(), nullptr) << "an unknown weapon leaves the mount empty";
    EXPECT_EQ(WeaponsUnder(*display->weaponMount()), 0u);
    EXPECT_EQ(log.Warnings("NoSuchWeapon"), 1);
}

TEST_F(UnitDisplayTest, ReleasingTheDisplayReleasesItsWeapon)
{
    UnitUserDisplay* display = Display(kCaravel);
    ASSERT_NE(display, nullptr);
    // Fetched while the display is alive. After the release and the frame that follows, the test
    // uses this address only to ask the loader about it and does not read through it.
    GameObject* weaponObject = &display->weapon()->gameObject();
    AssetLoader::ReleaseInstantiate(&display->gameObject());
    arena->Frames(1);
    EXPECT_FALSE(AssetLoader::IsTrackedInstance(weaponObject));
}

TEST_F(UnitDisplayTest, AHullModelWithoutAnAnimatorStillStartsItsWake)
{
    UnitUserDisplay* display = Display(kIronclad);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->hullModel(), nullptr);
    // A precondition of the test: if this hull gained an animator, the case of a model without one
    // would no longer be covered.
    ASSERT_EQ(display->hullModel()->animator(), nullptr) << "the ironclad's model has no animated parts";
    ASSERT_NE(display->waterTrailParticleSystem(), nullptr);
    EXPECT_TRUE(display->waterTrailParticleSystem()->isEmitting());
    // Emission being switched on does not yet mean there is foam, so a second of simulation must
    // produce actual particles.
    arena->Seconds(1.0f);
    EXPECT_GT(display->waterTrailParticleSystem()->particleCount(), 0u);
}

TEST_F(UnitDisplayTest, TheHullRidesTheWavesWithoutAMovementPart)
{
    const Json sea = Json::parse(R"({"objects": [{"name": "Sea", "components": [{"type": "WaterSurface",
        "waveHeight": 0.3, "waveLength": 14, "waveSpeed": 1.6}]}]})");
    arena->loader().Instantiate(sea, "sea.json", nullptr, nullptr);
    UnitUserDisplay* display = Display(kCaravel);
    ASSERT_NE(display, nullptr);
    const Transform& model = display->hullModel()->transform();
    // The limits start beyond any height the model reaches, so the first frame sets both. Local
    // height is sampled because it separates the model's bobbing from the display's own position,
    // which is checked in world space afterwards.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 120; ++i)
    {
        arena->Frames(1);
        lowest = std::min(lowest, model.localPosition().y);
        highest = std::max(highest, model.localPosition().y);
    }
    EXPECT_GT(highest - lowest, 0.05f) << "the model rises and falls with the sea";
    EXPECT_NEAR(glm::distance(display->transform().position(), glm::vec3(3.0f, 0.0f, 4.0f)), 0.0f, 1e-4f)
        << "the display itself stays where it was put";
}

TEST_F(UnitDisplayTest, AnUnknownHullShowsNothing)
{
    // Must exist before Create is called, or the single expected warning would go uncounted.
    LogCapture log;
    EXPECT_EQ(UnitUserDisplay::Create("NoSuchHull", kCannon, nullptr, {}, {}), nullptr);
    EXPECT_EQ(log.Warnings("NoSuchHull"), 1);
}

class UnitUIRendererTest : public WorldUnitArenaTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it builds the arena the rig will live in. A failed ASSERT in
        // SetUp keeps the test body from running, so the tests use the rig without checking it for
        // null.
        WorldUnitArenaTest::SetUp();
        // A rig placed and turned away from the origin, as a list cell may place it.
        GameObject* object = AssetLoader::InstantiateObject("Units/Templates/Hulls/CaravelUiRender",
                                                            {50.0f, 5.0f, -20.0f}, math::FromEuler({0, 40, 0}));
        ASSERT_NE(object, nullptr);
        rig = object->GetComponent<UnitUIRenderer>();
        ASSERT_NE(rig, nullptr);
    }
    UnitUIRenderer* rig = nullptr;
};

TEST_F(UnitUIRendererTest, FindsItsDisplayAndCamera)
{
    ASSERT_NE(rig->unitUserDisplay(), nullptr);
    ASSERT_NE(rig->renderCamera(), nullptr);
    EXPECT_EQ(rig->unitUserDisplay()->weapon(), nullptr) << "the rig's user mounts the weapon";
    rig->unitUserDisplay()->CreateWeapon(kCannon);
    EXPECT_NE(rig->unitUserDisplay()->weapon(), nullptr);
}

TEST_F(UnitUIRendererTest, TurnsItsDisplayBySpeedTimesFrameTime)
{
    // The rig itself stands at yaw 40, so a rotation applied relative to it would read 165 instead
    // of 125.
    rig->SetRotation({0.0f, 125.0f, 0.0f});
    EXPECT_NEAR(Yaw(rig->unitUserDisplay()->transform().rotation()), 125.0f, 0.01f)
        << "a world rotation, whatever the rig's own";

    rig->SetRotationSpeed(45);
    arena->Frames(30);
    // Degrees per second times elapsed time, added to the start angle. With frames of 1/60 s, for
    // example, 30 frames would add 22.5 degrees and give 147.5. The sum is not wrapped, so it
    // matches Yaw only while it stays below 360.
    const float expected = 125.0f + 45.0f * 30.0f * WorldUnitsArena::kFrameTime;
    EXPECT_NEAR(Yaw(rig->unitUserDisplay()->transform().rotation()), expected, 0.05f);
    const glm::vec3 up = rig->unitUserDisplay()->transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "about the vertical only";

    // Stopping must hold the angle already reached, not return to the 125 set at the start.
    rig->SetRotationSpeed(0);
    arena->Frames(10);
    EXPECT_NEAR(Yaw(rig->unitUserDisplay()->transform().rotation()), expected, 0.05f);
}

TEST_F(UnitUIRendererTest, CameraTakesTheTextureAndGoesToTheWorldOrigin)
{
    // 256 by 192 is 4:3, about 1.33, while the aspect passed in below is 16:9, about 1.78. The two
    // differ so that a camera ignoring its texture's shape would fail.
    auto texture = std::make_shared<RenderTexture>(256, 192);
    rig->SetCameraRenderTexture(texture);
    EXPECT_EQ(rig->renderCamera()->targetTexture(), texture);
    EXPECT_FLOAT_EQ(rig->renderCamera()->AspectFor(16.0f / 9.0f), 256.0f / 192.0f);

    // The rig was placed at (50, 5, -20), about 54 units from the origin, so a camera sent to the
    // rig's own origin instead of the world's would fail.
    rig->SetCameraToDefaultDistance();
    EXPECT_NEAR(glm::length(rig->renderCamera()->transform().position()), 0.0f, 1e-4f);

    rig->SetCameraRenderTexture(nullptr);
    EXPECT_EQ(rig->renderCamera()->targetTexture(), nullptr);
}

} // namespace
} // namespace sf
