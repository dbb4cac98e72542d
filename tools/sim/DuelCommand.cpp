/*
 * Plays a fixed duel between two test ships and prints the outcome as one line of JSON. The seed
 * sets up the arena, both ships are spawned without control, and event subscriptions count hits
 * and note the time of the kill while the frames advance. The run ends at the kill or when the
 * time is up, and both give exit code 0.
 */
#include "engine/core/Json.h"
#include "game/services/WorldUnitsArena.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitBaseMovement.h"
#include "game/world/units/WorldUnitNpc.h"
#include "game/world/units/WorldUnitWeapon.h"
#include "game/world/units/WorldUnitWeaponAimer.h"
#include "tools/sim/SimCommands.h"

#include <fmt/format.h>

#include <charconv>
#include <exception>
#include <optional>
#include <ostream>

namespace sf
{

namespace
{
constexpr float kDuelSeconds = 60.0f;
constexpr int kShipLevel = 1;
constexpr float kRateOfFire = 1.4f;

// Accepts exactly "--seed" and one number. from_chars takes no leading space or sign here, and a
// number too large for 64 bits is an error. The check of the end refuses trailing text, so "12"
// passes and "12x" does not.
std::optional<std::uint64_t> ParseSeed(std::span<const std::string> args)
{
    if (args.size() != 2 || args[0] != "--seed")
        return std::nullopt;
    std::uint64_t seed = 0;
    const std::string& text = args[1];
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return seed;
}
} // namespace

int RunDuelCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    const std::optional<std::uint64_t> seed = ParseSeed(args);
    if (!seed)
    {
        err << "usage: saltfire-sim duel --seed N\n";
        return 2;
    }
    try
    {
        WorldUnitsArena arena(*seed);
        arena.LoadTestArena();
        // No AI on either ship: the red one is held on fire at the blue one, which sails across its bow.
        WorldUnitNpc* shooter =
            arena.SpawnNpc("World/Units/TestShipRed", {-18.0f, 0.0f, -6.0f}, 90.0f, eUnitTargetGroup::Default,
                           kShipLevel, kRateOfFire, eWorldUnitControlType::None);
        WorldUnitNpc* target =
            arena.SpawnNpc("World/Units/TestShipBlue", {18.0f, 0.0f, -14.0f}, 0.0f, eUnitTargetGroup::User, kShipLevel,
                           kRateOfFire, eWorldUnitControlType::None);
        // Each pointer used below without a check of its own is tested here first.
        if (shooter == nullptr || target == nullptr || shooter->weapon() == nullptr || target->base() == nullptr)
        {
            err << "duel: the test ships did not load\n";
            return 1;
        }
        int hits = 0;
        std::optional<double> killTime;
        WorldUnitBaseHealth* health = target->base()->health();
        // The subscriptions last as long as these two objects and write to the locals above, which
        // are declared earlier and so outlive them.
        ScopedConnection hitConnection = health->hpChangedEvent().Subscribe(
            [&hits](float, float, float changed)
            {
                // Only a loss of hit points counts, one per event whatever its size; repairs are
                // ignored.
                if (changed < 0.0f)
                    ++hits;
            });
        ScopedConnection killConnection =
            target->killedEvent().Subscribe([&](WorldUnitNpc&) { killTime = arena.world().time().time; });
        arena.Frames(1);
        // An aimer reference may no longer lead to a live object, so each is resolved before use.
        for (const Ref<WorldUnitWeaponAimer>& aimer : shooter->weapon()->aimers())
            if (WorldUnitWeaponAimer* live = aimer.Get())
                live->SetTarget(target);
        if (WorldUnitBaseMovement* movement = target->base()->movement())
            movement->SetDefaultPositionMovement(0.4f);
        shooter->weapon()->SetActive();
        // The cast drops any part of a frame left over.
        const int frames = static_cast<int>(kDuelSeconds / WorldUnitsArena::kFrameTime);
        // killTime is set by the subscription inside Frames, so the loop stops after the very
        // frame in which the target dies.
        for (int frame = 0; frame < frames && !killTime; ++frame)
            arena.Frames(1);
        // A target that survives gives the JSON value null, as in
        // {"seed":7,"hits":12,"killTime":null}. The doubled braces below are how fmt prints a
        // single one.
        const std::string killText = killTime ? fmt::format("{:.2f}", *killTime) : "null";
        out << fmt::format("{{\"seed\":{},\"hits\":{},\"killTime\":{}}}\n", *seed, hits, killText);
        return 0;
    }
    catch (const std::exception& error)
    {
        err << "duel: " << error.what() << "\n";
        return 1;
    }
}

} // namespace sf
