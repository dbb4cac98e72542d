#pragma once
// One battle run headless, as fast as it steps: the world set up as the game's headless driver sets it up
// (no backend, no login, no window), the battle started through the launcher, every frame one physics step
// of 0.02 s on a stepped clock. It stops when the battle's status holds Ended or at the time cap, and
// reports what the unit and item controllers saw, with a hash over the ordered events as a determinism
// check.
//
// Random draws, all from the seed, in this order: the launcher's bot draw (names, then each bot's hull,
// weapon and captain); then, frame by frame, the world's Random service (loot, item drift, projectile
// spread) and the shared helper engines (AI random points and picks), both re-seeded from the seed at set-up.
// Nothing in the run reads the wall clock.

#include "engine/core/Json.h"
#include "game/launcher/BattleLauncher.h"
#include "game/world/battle/BattleDefs.h"
#include "game/world/battle/BattlePlunderData.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

class World;

struct BattleSimulationOptions
{
    std::string battleId;
    std::uint64_t seed = 1;
    bool isAutopilot = false;
    std::optional<int> userCount;
    // The countdown plus kCapAfterCountdownSeconds, or kCapWithoutCountdownSeconds, when empty.
    std::optional<float> maxSeconds;
    std::optional<UnitLoadoutComponents> playerLoadout;
    // The assets folder found from here when empty.
    std::filesystem::path assetsRoot;
};

// One user as the plunder record has it.
struct BattleUserOutcome
{
    std::string name;
    bool isPlayer = false;
    int score = 0;
    int deaths = 0;
    int position = 0;
    int perksPicked = 0;
};

// What the plunder score record says at the end; `isRead` false for a battle without one.
struct BattlePlunderOutcome
{
    bool isRead = false;
    int teamScore = 0;
    int stars = 0;
    eBattlePlunderEndCondition endCondition = eBattlePlunderEndCondition::None;
    std::vector<BattleUserOutcome> users;
    std::vector<std::string> perksPicked;
    // What the results screen takes for "CompleteBattle" and the battle-end analytics.
    protocol::BattleCompletion completeBattle;
};

// Who took part, as the launcher drew them.
struct BattleRoomUser
{
    std::string name;
    bool isPlayer = false;
    UnitLoadoutComponents loadout;
    int level = 1;
};

struct BattleSimulationOutcome
{
    std::string battleId;
    std::uint64_t seed = 0;
    bool isAutopilot = false;
    int userCount = 0;
    UnitLoadoutComponents playerLoadout;
    std::vector<BattleRoomUser> room;
    bool isEnded = false;
    bool isTimeCapReached = false;
    float maxSeconds = 0.0f;
    double simulatedSeconds = 0.0;
    std::int64_t frames = 0;
    std::uint64_t physicsSteps = 0;
    int userShipsSpawned = 0;
    int npcShipsSpawned = 0;
    int userShipsKilled = 0;
    int npcShipsKilled = 0;
    int itemsSpawned = 0;
    int itemsCollected = 0;
    // Users' ships back after a death: by their countdown, or revived by allies.
    int respawns = 0;
    int revives = 0;
    std::uint64_t eventTraceHash = 0;
    std::string worldStatus;
    int starCount = 0;
    BattlePlunderOutcome plunder;

    // The plunder record's end condition, "TimeCap" when the cap stopped the run, else "Ended" or "None".
    std::string EndConditionText() const;
    // Everything above; equal for equal seeds and content.
    Json ToJson() const;
};

class BattleSimulation
{
public:
    static constexpr int kFramesPerSecond = 50;
    static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
    static constexpr float kCapAfterCountdownSeconds = 60.0f;
    static constexpr float kCapWithoutCountdownSeconds = 600.0f;

    // Sets the world up and queues the battle; throws BattleLaunchError or ContentError.
    explicit BattleSimulation(BattleSimulationOptions options);
    ~BattleSimulation();
    BattleSimulation(const BattleSimulation&) = delete;
    BattleSimulation& operator=(const BattleSimulation&) = delete;

    // One frame; false once the battle has ended or the cap is reached (then nothing more runs).
    bool Step();
    bool isFinished() const;
    // Steps to the end.
    BattleSimulationOutcome Run();
    BattleSimulationOutcome Outcome() const;

    World& world();
    float maxSeconds() const;
    const BattleLaunch& launch() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Where the plunder score record is read into the outcome (team score, stars, the users' scores, deaths
// and positions, the end condition, the perks picked and the "CompleteBattle" values).
void CollectPlunderResults(const BattleLaunch& launch, const World& world, BattlePlunderOutcome& outPlunder);

} // namespace sf
