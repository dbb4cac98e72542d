#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Display.h"
#include "engine/ui/UISystem.h"
#include "game/input/InputController.h"
#include "game/input/ScriptedInputDevice.h"
#include "game/launcher/BattleSimulation.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/world/battle/ScreenWorldStatus.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/units/WorldUnitNpc.h"
#include "game/world/units/WorldUnitUser.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace sf
{
namespace
{

// A battle with only the player's ship, sailed by a pair of scripted hands through the same path a player's
// fingers and keys take: device events, the input controller, the HUD's controls, the ship.
class HandSailedBattle
{
public:
    explicit HandSailedBattle(std::uint64_t seed)
    {
        BattleSimulationOptions options;
        options.battleId = "BattlePlunderJorosRest1Info";
        options.seed = seed;
        options.userCount = 1;
        options.maxSeconds = 400.0f;
        _simulation = std::make_unique<BattleSimulation>(options);
        World& world = _simulation->world();
        _input = world.CreateObject("Input")->AddComponent<InputController>();
        UISystem* ui = UISystem::Find(world);
        _input->SetUp(0.0f, false, ui != nullptr ? &ui->events() : nullptr);
        _input->AddDevice(&hands);
    }

    bool Step()
    {
        std::vector<PlatformEvent> windowEvents;
        _input->ReadEvents(windowEvents, Display::Get().resolution());
        return _simulation->Step();
    }

    ScreenWorldUnitController* units() const
    {
        ScreenWorld* screen = ScreenWorld::Current();
        return screen != nullptr ? screen->unitController() : nullptr;
    }
    WorldUnitUser* player() const
    {
        ScreenWorldUnitController* controller = units();
        return controller != nullptr ? controller->playerUnit() : nullptr;
    }
    bool isPlaying() const
    {
        ScreenWorld* screen = ScreenWorld::Current();
        return screen != nullptr && HasAllFlags(screen->worldStatus(), eScreenWorldStatus::Playing);
    }

    // Steps until `done` or the battle ends; false when it ended first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds)
    {
        for (int frame = 0; frame < static_cast<int>(maxSeconds * BattleSimulation::kFramesPerSecond); ++frame)
        {
            if (done())
                return true;
            if (!Step())
                return false;
        }
        return done();
    }

    // Steps for `seconds`; false when the battle ended first.
    bool RunFor(float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * BattleSimulation::kFramesPerSecond); ++frame)
            if (!Step())
                return false;
        return true;
    }

    // Where the nearest raider lies from the player's ship, as the compass shows it: a screen direction
    // (+x right, +y down) of unit length, or (0, -1) when none is known.
    glm::vec2 TowardsNearestRaider() const
    {
        const WorldUnitUser* ship = player();
        ScreenWorldUnitController* controller = units();
        glm::vec2 best(0.0f, -1.0f);
        float nearest = std::numeric_limits<float>::infinity();
        if (ship == nullptr || controller == nullptr)
            return best;
        for (WorldUnitNpc* npc : controller->npcUnits())
        {
            const glm::vec3 d = npc->transform().position() - ship->transform().position();
            const float distance = glm::length(glm::vec2(d.x, d.z));
            if (distance > 0.1f && distance < nearest)
            {
                nearest = distance;
                best = glm::vec2(d.x, -d.z) / distance;
            }
        }
        return best;
    }

    float ShipLength() const
    {
        const WorldUnitUser* ship = player();
        const auto* box = ship != nullptr ? ship->gameObject().GetComponent<BoxCollider>() : nullptr;
        return box != nullptr ? box->size().z * ship->transform().localScale().z : 0.0f;
    }

    int npcKills() const { return _simulation->Outcome().npcShipsKilled; }

    ScriptedInputDevice hands;

private:
    std::unique_ptr<BattleSimulation> _simulation;
    InputController* _input = nullptr;
};

// The steering stick and the fire stick of the HUD, in fractions of the screen.
constexpr glm::vec2 kSteeringStick{0.17f, 0.85f};
constexpr glm::vec2 kFireStick{0.83f, 0.85f};

struct Sailed
{
    float distance = 0.0f;
    float shipLength = 0.0f;
    int kills = 0;
};

// Sails towards the nearest raider with `steer` (called every second with the direction to sail) while
// holding fire with `fire`, until a raider sinks or time runs out.
Sailed SailAndFire(HandSailedBattle& battle, const std::function<void(glm::vec2)>& steer,
                   const std::function<void()>& fire)
{
    Sailed result;
    EXPECT_TRUE(battle.RunUntil([&] { return battle.isPlaying() && battle.player() != nullptr; }, 30.0f))
        << "the battle never reached play with the player's ship afloat";
    if (battle.player() == nullptr)
        return result;
    const glm::vec3 start = battle.player()->transform().position();
    result.shipLength = battle.ShipLength();
    glm::vec3 furthest = start;
    fire();
    for (int second = 0; second < 240 && battle.npcKills() == 0; ++second)
    {
        if (battle.hands.isIdle() || second % 4 == 0)
        {
            battle.hands.ReleaseAll();
            battle.Step();
            steer(battle.TowardsNearestRaider());
            fire();
        }
        if (!battle.RunFor(1.0f))
            break;
        if (const WorldUnitUser* ship = battle.player())
        {
            const glm::vec3 at = ship->transform().position();
            if (glm::length(at - start) > glm::length(furthest - start))
                furthest = at;
        }
    }
    result.distance = glm::length(furthest - start);
    result.kills = battle.npcKills();
    return result;
}

TEST(HandSailedBattle, DraggingTheSteeringStickAndHoldingFireSailsAndSinksARaider)
{
    HandSailedBattle battle(5);
    const Sailed sailed = SailAndFire(
        battle, [&](glm::vec2 towards) { battle.hands.Drag(kSteeringStick, kSteeringStick + towards * 0.06f, 4.0f); },
        // A thumb resting on the fire stick holds fire; the turret aims itself at the nearest raider.
        [&] { battle.hands.Drag(kFireStick, kFireStick, 4.0f); });
    ASSERT_GT(sailed.shipLength, 0.0f);
    EXPECT_GT(sailed.distance, sailed.shipLength) << "the ship sailed " << sailed.distance;
    EXPECT_GE(sailed.kills, 1) << "no raider sank";
}

TEST(HandSailedBattle, HoldingKeysSailsAndSinksARaider)
{
    HandSailedBattle battle(5);
    const Sailed sailed = SailAndFire(
        battle,
        [&](glm::vec2 towards)
        {
            // Keys steer in eight directions: the nearest of them.
            if (towards.x > 0.38f)
                battle.hands.HoldKey(eKey::D, 4.0f);
            else if (towards.x < -0.38f)
                battle.hands.HoldKey(eKey::A, 4.0f);
            if (towards.y < -0.38f)
                battle.hands.HoldKey(eKey::W, 4.0f);
            else if (towards.y > 0.38f)
                battle.hands.HoldKey(eKey::S, 4.0f);
        },
        [&] { battle.hands.HoldKey(eKey::Space, 4.0f); });
    ASSERT_GT(sailed.shipLength, 0.0f);
    EXPECT_GT(sailed.distance, sailed.shipLength) << "the ship sailed " << sailed.distance;
    EXPECT_GE(sailed.kills, 1) << "no raider sank";
}

} // namespace
} // namespace sf
