/*
 * Checks how raw device events become named axes and buttons, first on single bindings and then
 * through a whole world. Events are latched into a device state, bindings evaluate that state, and
 * the virtual controls publish the results under the names that game components read. In the world
 * tests the events go in before the tick, so components see them in the same frame. The closing
 * tests drive the key and axis controllers by hand and record the order of the events they raise.
 * Much of the checking is about precedence between sources and about letting go when a source
 * disappears.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "game/input/InputBinding.h"
#include "game/input/InputComponents.h"
#include "game/input/InputController.h"
#include "game/input/InputDesktopBindings.h"
#include "game/input/InputVirtualAxis.h"
#include "game/input/InputVirtualControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sf
{
namespace
{

// Builds the state after one 0.02 s frame from a fresh device, so nothing pressed in an earlier
// case can leak into the next.
DeviceInput Latched(std::vector<PlatformEvent> events)
{
    DeviceInput device;
    device.Latch(events, 0.02f);
    return device;
}

TEST(InputBindingTest, AControllerStickReadsPastItsDeadZoneInvertedWhenAskedAndKeysWinOverIt)
{
    // Inversion flips the sign of the stick alone; a key gives its full -1 or 1 unchanged.
    const InputAxisBinding steer{.negativeKeys = {eKey::S},
                                 .positiveKeys = {eKey::W},
                                 .controllerAxis = eControllerAxis::LeftY,
                                 .isControllerAxisInverted = true};
    struct Case
    {
        float stick;
        std::vector<eKey> keys;
        float value;
    };
    // A stick at 0.2 still reads zero, while 0.6 comes through at full size as -0.6 and isn't
    // rescaled from the edge of the dead zone. W beats the stick and gives 1. W and S together
    // cancel out, which hands the axis back to the stick at -0.6.
    for (const Case& c : {Case{0.15f, {}, 0.0f}, Case{0.2f, {}, 0.0f}, Case{-0.2f, {}, 0.0f}, Case{0.6f, {}, -0.6f},
                          Case{-1.0f, {}, 1.0f}, Case{0.6f, {eKey::W}, 1.0f}, Case{0.0f, {eKey::S}, -1.0f},
                          Case{0.6f, {eKey::W, eKey::S}, -0.6f}})
    {
        // The controller is connected first under the same id, 7, that the axis event carries.
        std::vector<PlatformEvent> events{PlatformEvent::MakeController(true, 7),
                                          PlatformEvent::MakeControllerAxis(7, eControllerAxis::LeftY, c.stick)};
        for (eKey key : c.keys)
            events.push_back(PlatformEvent::MakeKey(true, key));
        EXPECT_FLOAT_EQ(steer.Evaluate(Latched(events)), c.value) << "stick " << c.stick << ", keys " << c.keys.size();
    }
}

TEST(InputBindingTest, TriggersButtonsKeysAndMouseHoldAButtonButNotAMousePressThatBeganOnTheUI)
{
    // Four kinds of source feed one button, and one of them being held is enough.
    const InputButtonBinding fire{.keys = {eKey::Space},
                                  .mouseButtons = {eMouseButton::Left},
                                  .controllerButtons = {eControllerButton::RightShoulder},
                                  .controllerTrigger = eControllerAxis::TriggerRight};
    // Puts a connect event for controller 1 in front of the event under test.
    const auto pad = [](PlatformEvent e) {
        return std::vector<PlatformEvent>{PlatformEvent::MakeController(true, 1), e};
    };
    // A trigger is analogue, so it needs a threshold to act as a button: 0.4 isn't a press and 0.7
    // is. These cases pass null for the mouse permissions, as no mouse button is involved.
    EXPECT_FALSE(fire.Evaluate(Latched(pad(PlatformEvent::MakeControllerAxis(1, eControllerAxis::TriggerRight, 0.4f))),
                               nullptr));
    EXPECT_TRUE(fire.Evaluate(Latched(pad(PlatformEvent::MakeControllerAxis(1, eControllerAxis::TriggerRight, 0.7f))),
                              nullptr));
    EXPECT_TRUE(fire.Evaluate(
        Latched(pad(PlatformEvent::MakeControllerButton(true, 1, eControllerButton::RightShoulder))), nullptr));
    EXPECT_TRUE(fire.Evaluate(Latched({PlatformEvent::MakeKey(true, eKey::Space)}), nullptr));
    // The same latched press is evaluated twice below, so the permission array alone decides the
    // different results.
    const DeviceInput mouse = Latched({PlatformEvent::MakeMouseButton(true, eMouseButton::Left, {10, 10})});
    const bool allowed[DeviceInput::kMouseButtonCount] = {true, true, true, true, true};
    // The entries are indexed by mouse button, and the left button is the first. A false there
    // marks a press that began on the UI, which must not fire the weapon.
    const bool onUI[DeviceInput::kMouseButtonCount] = {false, true, true, true, true};
    EXPECT_TRUE(fire.Evaluate(mouse, allowed));
    EXPECT_FALSE(fire.Evaluate(mouse, onUI));
}

// What a ship's weapon sees of its fire button, frame by frame.
class FireReader : public Component
{
public:
    std::vector<std::string> seen;

protected:
    // Adds one entry per update. The edges are asked about before the held state because a button
    // can be both down and held on the frame it is pressed, and the edge is what matters here.
    void Update() override
    {
        const InputVirtualControls* controls = InputVirtualControls::Of(world());
        seen.push_back(controls->GetButtonDown("AttackJoystick") ? "down"
                       : controls->GetButtonUp("AttackJoystick") ? "up"
                       : controls->GetButton("AttackJoystick")   ? "held"
                                                                 : "-");
    }
};

// A world with the input controller, the virtual controls and the HUD's desktop bindings, as content has them.
class DesktopBindingsTest : public ::testing::Test
{
protected:
    DesktopBindingsTest()
    {
        // The display is shared by the whole process, so it is reset before use and again in the
        // destructor to keep this size from reaching other tests.
        Display::Get().Reset();
        Display::Get().SetScreenSize({1280, 720});
        // The component types have to be registered before the loader meets InputDesktopBindings
        // in the document.
        RegisterInputComponents(registry);
        input = world.CreateObject("Input")->AddComponent<InputController>();
        const Json document = Json::parse(R"({"objects": [{"name": "DesktopBindings", "components": [
            {"type": "InputDesktopBindings",
             "axes": [{"name": "MovementHorizontal", "negativeKeys": ["A"], "positiveKeys": ["D"], "controllerAxis": "LeftX"},
                      {"name": "AimHorizontal", "controllerAxis": "RightX"},
                      {"name": "AimVertical", "controllerAxis": "RightY", "isControllerAxisInverted": true}],
             "buttons": [{"name": "AttackJoystick", "keys": ["Space"], "controllerTrigger": "TriggerRight"}],
             "mouseAimHorizontal": "AimHorizontal", "mouseAimVertical": "AimVertical"}]}]})");
        // The document has a single object, so index 0 is the one that carries the bindings.
        bindings = loader.Instantiate(document, "test", nullptr, nullptr).at(0)->GetComponent<InputDesktopBindings>();
    }
    ~DesktopBindingsTest() override { Display::Get().Reset(); }

    // Reads the events before the tick, so bindings and readers work on this frame's device state.
    // An empty list changes nothing, and keys or sticks already held stay as they were.
    void Frame(std::vector<PlatformEvent> events = {})
    {
        input->ReadEvents(events, {1280, 720});
        world.Tick(0.02f);
    }

    // Declared before the controls and the loader, which are constructed with references to it and
    // must be destroyed first.
    World world;
    InputVirtualControls controls{world};
    TypeRegistry registry;
    AssetCatalog catalog;
    DocumentLoader loader{world, registry, catalog};
    InputController* input = nullptr;
    InputDesktopBindings* bindings = nullptr;
};

TEST_F(DesktopBindingsTest, AControllersSticksAndTriggerReachTheShipsNamedControls)
{
    Frame({PlatformEvent::MakeController(true, 3), PlatformEvent::MakeControllerAxis(3, eControllerAxis::LeftX, -0.7f),
           PlatformEvent::MakeControllerAxis(3, eControllerAxis::RightX, 0.5f),
           PlatformEvent::MakeControllerAxis(3, eControllerAxis::RightY, -0.5f)});
    // The horizontal axes pass straight through. The vertical one is inverted, so a stick at -0.5
    // aims at 0.5.
    EXPECT_FLOAT_EQ(controls.GetAxisRaw("MovementHorizontal"), -0.7f);
    EXPECT_FLOAT_EQ(controls.GetAxisRaw("AimHorizontal"), 0.5f);
    EXPECT_FLOAT_EQ(controls.GetAxisRaw("AimVertical"), 0.5f) << "the stick's up is the aim's away";

    // A ship reads the edges in its own update: one press is one down, one release one up.
    auto* ship = world.CreateObject("Ship")->AddComponent<FireReader>();
    // The reader was added after the first frame, so its list starts here. The trigger goes to
    // 0.9, stays there for an empty frame, falls to 0.1 and rests, which yields down, held, up and
    // nothing.
    Frame({PlatformEvent::MakeControllerAxis(3, eControllerAxis::TriggerRight, 0.9f)});
    Frame();
    EXPECT_TRUE(controls.GetButton("AttackJoystick"));
    Frame({PlatformEvent::MakeControllerAxis(3, eControllerAxis::TriggerRight, 0.1f)});
    Frame();
    EXPECT_EQ(ship->seen, (std::vector<std::string>{"down", "held", "up", "-"}));
    // Pulls the trigger again and leaves it held, so that the unplugging below has a button to
    // release as well as an axis.
    Frame({PlatformEvent::MakeControllerAxis(3, eControllerAxis::TriggerRight, 0.9f)});

    // The on-screen stick wins while it is off centre.
    controls.SetAxis("MovementHorizontal", 0.3f);
    Frame();
    EXPECT_FLOAT_EQ(controls.GetAxisRaw("MovementHorizontal"), 0.3f);
    // Centring the on-screen stick brings back the controller's -0.7 at once, with no new frame in
    // between. The device value is kept beneath the on-screen one and not overwritten by it.
    controls.SetAxis("MovementHorizontal", 0.0f);
    EXPECT_FLOAT_EQ(controls.GetAxisRaw("MovementHorizontal"), -0.7f);

    // Unplugged mid-push, nothing sails on by itself.
    Frame({PlatformEvent::MakeController(false, 3)});
    // No event ever centred the stick or released the trigger. The disconnect itself must clear
    // both, or the ship would keep steering and firing.
    EXPECT_FLOAT_EQ(controls.GetAxisRaw("MovementHorizontal"), 0.0f);
    EXPECT_FALSE(controls.GetButton("AttackJoystick"));
}

// The keys are never released in this test, so whatever returns to zero does so because the
// bindings were disabled.
TEST_F(DesktopBindingsTest, SwitchedOffTheBindingsLetGoOfEverythingTheyHeld)
{
    Frame({PlatformEvent::MakeKey(true, eKey::D), PlatformEvent::MakeKey(true, eKey::Space)});
    ASSERT_FLOAT_EQ(controls.GetAxisRaw("MovementHorizontal"), 1.0f);
    ASSERT_TRUE(controls.GetButton("AttackJoystick"));
    bindings->SetEnabled(false);
    // Checked before another frame runs: the release happens inside SetEnabled and doesn't wait
    // for an update.
    EXPECT_FLOAT_EQ(controls.GetAxisRaw("MovementHorizontal"), 0.0f);
    EXPECT_FALSE(controls.GetButton("AttackJoystick"));
    // D is still held on the device during this frame, and a disabled binding must not pick it up
    // again.
    Frame();
    EXPECT_FLOAT_EQ(controls.GetAxisRaw("MovementHorizontal"), 0.0f);
}

TEST_F(DesktopBindingsTest, TheMouseAimsFromTheShipTowardsTheCursorOutsideItsDeadRadius)
{
    // The aim is measured from this point, here the centre of the 1280 by 720 screen.
    bindings->SetAimOrigin(glm::vec2(640, 360));
    // The cursor is 200 px straight above the origin. Screen y grows downwards, so the difference
    // has to be flipped to give an aim of (0, 1).
    Frame({PlatformEvent::MakeMouseMove({640, 160}, {0, 0})});
    EXPECT_NEAR(controls.GetAxisRaw("AimHorizontal"), 0.0f, 1e-6f);
    EXPECT_NEAR(controls.GetAxisRaw("AimVertical"), 1.0f, 1e-6f) << "up the screen is away";
    // An offset of (10, 5) is about 11 px long, inside the dead radius. Without that radius, tiny
    // cursor movements over the ship would swing the aim wildly.
    Frame({PlatformEvent::MakeMouseMove({650, 365}, {10, 205})});
    EXPECT_EQ(bindings->mouseAim(), glm::vec2(0.0f)) << "on the ship itself the cursor gives no direction";
    // A stick pushed wins over the mouse.
    Frame({PlatformEvent::MakeController(true, 1), PlatformEvent::MakeControllerAxis(1, eControllerAxis::RightX, -0.8f),
           PlatformEvent::MakeMouseMove({640, 160}, {-10, -205})});
    // The cursor is back above the ship and would give 0 on this axis, so -0.8 can have come from
    // the stick alone.
    EXPECT_FLOAT_EQ(controls.GetAxisRaw("AimHorizontal"), -0.8f);
}

TEST(InputKeyControllerTest, AKeyHeldThreeFramesIsPressedDownDownAndReleasedOnTheFourth)
{
    InputKeyController keys;
    DeviceInput device;
    // Registered twice on purpose: the second call must not add another entry, or each event would
    // be heard twice.
    keys.RegisterKey(eKey::E, nullptr, device);
    keys.RegisterKey(eKey::E, nullptr, device);
    std::vector<std::string> log;
    // The connections are declared after the log and so end before it, which means no callback can
    // outlive the list it writes to.
    ScopedConnection pressed = keys.keyPressedEvent().Subscribe([&](eKey) { log.push_back("pressed"); });
    ScopedConnection down = keys.keyDownEvent().Subscribe([&](eKey) { log.push_back("down"); });
    ScopedConnection released = keys.keyReleasedEvent().Subscribe([&](eKey) { log.push_back("released"); });
    // The middle two frames carry no events, and the latched key simply stays down through them.
    // The press frame raises pressed without down, and down follows on each later frame while the
    // key is held.
    for (const std::vector<PlatformEvent>& events :
         {std::vector{PlatformEvent::MakeKey(true, eKey::E)}, std::vector<PlatformEvent>{},
          std::vector<PlatformEvent>{}, std::vector{PlatformEvent::MakeKey(false, eKey::E)}})
    {
        device.Latch(events, 0.02f);
        keys.ManualUpdate(device);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "down", "down", "released"})) << "registered twice, heard once";
}

TEST(InputAxisControllerTest, AnAxisReadsItsStandInOnlyWhileTheDeviceReadsZero)
{
    float engine = 0.0f;
    // The lambda stands in for the device and returns the same local value whatever axis name is
    // asked for, so the test can change the reading between updates.
    InputAxisController axes([&](std::string_view) { return engine; });
    InputVirtualAxis standIn;
    axes.RegisterAxis("Horizontal", &standIn);
    std::vector<float> changes;
    ScopedConnection changed =
        axes.axisChangedEvent().Subscribe([&](const std::string&, float value) { changes.push_back(value); });
    standIn.SetValue(0.5f);
    axes.ManualUpdate();
    engine = -1.0f;
    axes.ManualUpdate();
    axes.ManualUpdate();
    engine = 0.0f;
    standIn.SetValue(0.0f);
    // With both sources at zero the axis drops from -1 to 0, and that return to rest is reported
    // as a change too.
    axes.ManualUpdate();
    EXPECT_EQ(changes, (std::vector<float>{0.5f, -1.0f, 0.0f}));
}

} // namespace
} // namespace sf
