#pragma once
// A battle sailed by a pair of scripted hands, shared by the hand-sailed tests and their screenshots.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Display.h"
#include "engine/ui/UISystem.h"
#include "game/input/InputController.h"
#include "game/input/ScriptedInputDevice.h"
#include "game/input/UIInputJoystick.h"
#include "game/launcher/BattleSimulation.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/world/battle/ScreenWorldStatus.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/units/WorldUnitNpc.h"
#include "game/world/units/WorldUnitUser.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace sf::testing
{

// The steering stick and the fire stick of the HUD, in fractions of the screen.
inline constexpr glm::vec2 kSteeringStick{0.17f, 0.85f};
inline constexpr glm::vec2 kFireStick{0.83f, 0.85f};

// A battle with only the player's ship, sailed by a pair of scripted hands through the same path a player's
// fingers and keys take: device events, the input controller, the HUD's controls, the ship.
class HandSailedBattle
{
public:
    explicit HandSailedBattle(std::uint64_t seed, int userCount = 1)
    {
        BattleSimulationOptions options;
        options.battleId = "BattlePlunderJorosRest1Info";
        options.seed = seed;
        options.userCount = userCount;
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

    // Steps until the battle plays, the player's ship is afloat and the screen's fade-in no longer holds
    // touches back from the sticks; false when that never came.
    bool RunUntilSailable()
    {
        return RunUntil(
            [&]
            {
                UISystem* ui = UISystem::Find(world());
                const GameObject* hit =
                    ui != nullptr ? ui->events().Raycast(kSteeringStick * ui->screenSize()) : nullptr;
                return isPlaying() && player() != nullptr && hit != nullptr &&
                       (hit->GetComponent<UIInputJoystick>() != nullptr ||
                        (hit->parent() != nullptr && hit->parent()->GetComponent<UIInputJoystick>() != nullptr));
            },
            30.0f);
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

    World& world() { return _simulation->world(); }
    int npcKills() const { return _simulation->Outcome().npcShipsKilled; }

    ScriptedInputDevice hands;

private:
    std::unique_ptr<BattleSimulation> _simulation;
    InputController* _input = nullptr;
};

struct Sailed
{
    float distance = 0.0f;
    float shipLength = 0.0f;
    int kills = 0;
};

// Sails towards the nearest raider with `steer` (called every second with the direction to sail) while
// holding fire with `fire`, until a raider sinks or time runs out.
inline Sailed SailAndFire(HandSailedBattle& battle, const std::function<void(glm::vec2)>& steer,
                          const std::function<void()>& fire)
{
    Sailed result;
    EXPECT_TRUE(battle.RunUntilSailable()) << "the battle never reached play with the player's ship afloat";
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

} // namespace sf::testing
