/*
 * Drives on-screen joysticks with raw pointer events and reads the result back as virtual axes and
 * buttons. A test loads a stick from JSON, presses and moves fingers through the UI event system
 * in screen pixels, then compares the published axes, the button and the knob's place. `controls`
 * reads from the same world the sticks live in. With a travel of 75, a finger 60 from the centre
 * should give 60 / 75 = 0.8.
 */
#include "game/input/InputComponents.h"
#include "game/input/InputVirtualControls.h"
#include "game/input/UIInputJoystick.h"
#include "tests/engine/ui/UITestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace sf::testing
{
namespace
{

// Two joysticks on a 1920 × 1080 canvas as the battle HUD has them: steering at the bottom left, aiming and
// firing at the bottom right, each 260 wide with a knob that travels 75.
class JoystickTest : public UITest
{
protected:
    JoystickTest()
    {
        // Done before any MakeJoystick call, because the JSON there names the joystick component
        // by its type.
        RegisterInputComponents(registry);
        // The shortest move in these tests is 8, so with a threshold of 1 they all count as drags.
        ui.events().SetDragThreshold(1.0f);
        canvas = MakeCanvas("Canvas");
    }

    UIInputJoystick* MakeJoystick(const std::string& name, glm::vec2 position, Json settings)
    {
        // Defaults first, then `settings` on top: `update` overwrites equal keys, which is how a
        // test replaces the radius of 75.
        Json joystick{{"type", "UIInputJoystick"}, {"thumb", name + "Knob"}, {"movementAreaRadius", 75}};
        joystick.update(settings);
        // The knob's id is built from the stick's name, so two sticks on one canvas each find
        // their own. The knob takes no raycasts, which leaves a finger landing on the centre to
        // the stick's own image.
        const Json object{
            {"name", name},
            {"components", Json::array({Json{{"type", "RectTransform"},
                                             {"anchoredPosition", {position.x, position.y}},
                                             {"sizeDelta", {260, 260}}},
                                        Json{{"type", "UIImage"}}, joystick})},
            {"children",
             Json::array({Json{{"id", name + "Knob"},
                               {"name", "Knob"},
                               {"components", Json::array({Json{{"type", "RectTransform"}, {"sizeDelta", {120, 120}}},
                                                           Json{{"type", "UIImage"}, {"raycastTarget", false}}})}}})}};
        GameObject* made = Load(object, &canvas->gameObject());
        world.Tick(0.02f);
        return made->GetComponent<UIInputJoystick>();
    }

    // Screen pixels (+y down) of a canvas point given from the centre.
    static glm::vec2 Screen(glm::vec2 fromCentre) { return {960.0f + fromCentre.x, 540.0f - fromCentre.y}; }
    glm::vec2 Knob(const UIInputJoystick& joystick) const { return joystick.thumbTR()->anchoredPosition(); }

    Canvas* canvas = nullptr;
    // `world` belongs to the base fixture, so it is already built when this initialiser runs.
    InputVirtualControls controls{world};
};

// Offsets from the canvas centre with +y up. Screen() turns (-700, -300) into the pixel (260,
// 840).
constexpr glm::vec2 kSteering{-700, -300};
constexpr glm::vec2 kAiming{700, -300};

TEST_F(JoystickTest, TwoFingersHoldBothSticksAtOnceEachPublishingItsOwnAxesAndButton)
{
    UIInputJoystick* steering =
        MakeJoystick("Steering", kSteering, {{"xAxis", "MovementHorizontal"}, {"yAxis", "MovementVertical"}});
    UIInputJoystick* aiming = MakeJoystick(
        "Aiming", kAiming, {{"xAxis", "AimHorizontal"}, {"yAxis", "AimVertical"}, {"button", "AttackJoystick"}});
    EventSystem& fingers = ui.events();

    fingers.PointerDown(0, Screen(kSteering));
    fingers.PointerDown(1, Screen(kAiming));
    // The button answers to the touch itself: no finger has moved yet.
    EXPECT_TRUE(controls.GetButtonDown("AttackJoystick"));
    fingers.PointerMove(0, Screen(kSteering + glm::vec2(0, 60)));
    fingers.PointerMove(1, Screen(kAiming + glm::vec2(-30, 0)));
    EXPECT_TRUE(steering->joystickHeld());
    EXPECT_TRUE(aiming->joystickHeld());
    EXPECT_NEAR(controls.GetAxisRaw("MovementHorizontal"), 0.0f, 1e-5f);
    // 60 up out of 75 gives +0.8, although the screen's y falls as the finger goes up.
    EXPECT_NEAR(controls.GetAxisRaw("MovementVertical"), 0.8f, 1e-5f);
    EXPECT_NEAR(controls.GetAxisRaw("AimHorizontal"), -0.4f, 1e-5f);
    EXPECT_NEAR(controls.GetAxisRaw("AimVertical"), 0.0f, 1e-5f);

    // The aiming thumb lifts; the steering one sails on.
    fingers.PointerUp(1, Screen(kAiming + glm::vec2(-30, 0)));
    EXPECT_FALSE(controls.GetButton("AttackJoystick"));
    EXPECT_EQ(controls.GetAxisRaw("AimHorizontal"), 0.0f);
    EXPECT_EQ(Knob(*aiming), glm::vec2(0.0f));
    // Finger 0 has sent nothing since its move, so its value must outlast the other finger's
    // release.
    EXPECT_NEAR(controls.GetAxisRaw("MovementVertical"), 0.8f, 1e-5f);
    fingers.PointerMove(0, Screen(kSteering + glm::vec2(-150, 0)));
    // 150 is twice the travel, and the axis stops at full deflection just as the knob does.
    EXPECT_NEAR(controls.GetAxisRaw("MovementHorizontal"), -1.0f, 1e-5f);
    EXPECT_NEAR(Knob(*steering).x, -75.0f, 1e-4f) << "the knob stops at its travel";
}

TEST_F(JoystickTest, WithinTheDeadZoneTheOutputIsZeroWhileTheKnobStillFollows)
{
    struct Case
    {
        float drag;
        float value;
    };
    // No axis names are given here, so the stick publishes to "Horizontal" and "Vertical".
    UIInputJoystick* stick = MakeJoystick("Steering", kSteering, {{"deadzoneRadius", 10}});
    // A drag of exactly 10 still counts as inside the dead zone. Past it the value isn't rescaled:
    // 15 gives 15 / 75 = 0.2, not (15 - 10) / 65.
    for (const Case& c : {Case{8, 0.0f}, Case{10, 0.0f}, Case{15, 15.0f / 75.0f}, Case{150, 1.0f}})
    {
        SCOPED_TRACE(c.drag);
        ui.events().PointerDown(0, Screen(kSteering));
        ui.events().PointerMove(0, Screen(kSteering + glm::vec2(c.drag, 0)));
        EXPECT_NEAR(controls.GetAxisRaw("Horizontal"), c.value, 1e-5f);
        EXPECT_NEAR(Knob(*stick).x, std::min(c.drag, 75.0f), 1e-4f);
        // Lifting the finger inside the loop gives the next case a free stick at rest.
        ui.events().PointerUp(0, Screen(kSteering + glm::vec2(c.drag, 0)));
        EXPECT_EQ(controls.GetAxisRaw("Horizontal"), 0.0f);
    }
}

TEST_F(JoystickTest, AnXOnlyStickIgnoresUpAndDownAndTheMultiplierScalesTheOutput)
{
    MakeJoystick("Rudder", kSteering, {{"movementAxes", "X"}, {"valueMultiplier", 2}});
    ui.events().PointerDown(0, Screen(kSteering));
    ui.events().PointerMove(0, Screen(kSteering + glm::vec2(30, 70)));
    // 30 / 75 × 2 = 0.8. The drag is about 76 long, just over the travel, so if the upward part
    // counted towards a round limit, the result would drop to about 0.788.
    EXPECT_NEAR(controls.GetAxisRaw("Horizontal"), 0.8f, 1e-5f);
    EXPECT_EQ(controls.GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(JoystickTest, AStickSwitchedOffMidDragLetsGoSoTheShipDoesNotSailOnByItself)
{
    UIInputJoystick* aiming = MakeJoystick("Aiming", kAiming, {{"button", "AttackJoystick"}});
    ui.events().PointerDown(3, Screen(kAiming));
    ui.events().PointerMove(3, Screen(kAiming + glm::vec2(0, -50)));
    // -50 / 75 is about -0.67. Without a real deflection first, the zero checked below would prove
    // nothing.
    ASSERT_LT(controls.GetAxisRaw("Vertical"), -0.5f);
    // No PointerUp follows: switching the object off has to release the finger, the axes and the
    // button by itself.
    aiming->gameObject().SetActive(false);
    EXPECT_EQ(controls.GetAxisRaw("Vertical"), 0.0f);
    EXPECT_FALSE(controls.GetButton("AttackJoystick"));
    EXPECT_FALSE(aiming->joystickHeld());
}

TEST_F(JoystickTest, ADynamicStickJumpsToTheFingerHidesWhenLetGoAndFadesBackIn)
{
    UIInputJoystick* stick = MakeJoystick("Dynamic", kSteering, {{"isDynamicJoystick", true}});
    // MakeJoystick has already ticked one frame, so the bound allows for a first bit of fade
    // instead of asking for 0.
    EXPECT_LT(stick->opacity(), 0.1f) << "it starts invisible and fades in";
    // Its catcher is the whole canvas: a finger far from the stick still takes it.
    EXPECT_NE(canvas->gameObject().FindDescendant("Dynamic Joystick Movement Area"), nullptr);
    // 500 right of and 400 above the stick's resting place, far outside its 260 square.
    const glm::vec2 landing(-200, 100);
    ui.events().PointerDown(0, Screen(landing));
    EXPECT_EQ(stick->opacity(), 1.0f);
    ui.events().PointerMove(0, Screen(landing + glm::vec2(30, 0)));
    // 30 / 75 = 0.4 holds only if the stick has moved under the finger. Measured from its resting
    // place, the same touch would be at full deflection.
    EXPECT_NEAR(controls.GetAxisRaw("Horizontal"), 0.4f, 1e-3f);
    ui.events().PointerUp(0, Screen(landing + glm::vec2(30, 0)));
    // Both checks come before any tick, so the return and the hiding must happen within the
    // release itself.
    EXPECT_EQ(stick->joystickTR()->anchoredPosition(), kSteering) << "back at rest";
    EXPECT_EQ(stick->opacity(), 0.0f);
    // 13 × 0.02 s = 0.26 s, the first whole number of frames beyond 0.25 s.
    for (int i = 0; i < 13; ++i)
        world.Tick(0.02f);
    EXPECT_EQ(stick->opacity(), 1.0f) << "opaque again within 0.25 s";
}

TEST_F(JoystickTest, AStickWithNoTravelIsRefusedWhenItIsLoaded)
{
    // Zero, a negative number and text each replace the default of 75. The output is the drag
    // divided by this radius, so no usable value could come from them.
    for (const Json& radius : {Json(0), Json(-5), Json("far")})
        EXPECT_THROW(MakeJoystick("Broken", kSteering, {{"movementAreaRadius", radius}}), std::exception) << radius;
}

} // namespace
} // namespace sf::testing
