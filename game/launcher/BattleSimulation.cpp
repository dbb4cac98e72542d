/*
 * Runs one launched battle frame by frame without drawing it and gathers counters, scores and a
 * hash of its events. The constructor sets up the world, launches the battle and fixes the time
 * cap. Each Step ticks the world, waits for the battle screen's art scene, then subscribes to its
 * controllers, looks for new NPCs and items, and tests for the end. Handlers and the search both
 * feed one outcome record, which Outcome copies and completes with the physics step count, world
 * status and plunder scores.
 */
#include "game/launcher/BattleSimulation.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/TextDefs.h"
#include "game/screens/battle/ScreenWorld.h"
#include "game/screens/framework/ScreenController.h"
#include "game/services/BattleArenaWorld.h"
#include "game/units/UnitNpcInfo.h"
#include "game/users/UserDefs.h"
#include "game/world/battle/BattleData.h"
#include "game/world/battle/BattlePlunderData.h"
#include "game/world/battle/ScreenWorldItemController.h"
#include "game/world/battle/ScreenWorldStatus.h"
#include "game/world/battle/ScreenWorldUnitController.h"
#include "game/world/perks/PerkData.h"
#include "game/world/perks/WorldPerk.h"
#include "game/world/units/WorldUnitNpc.h"
#include "game/world/units/WorldUnitUser.h"

#include <cstdio>
#include <map>
#include <set>
#include <string_view>

namespace sf
{

namespace
{

// The kinds of event the trace hash covers, in the order the unit and item controllers report them.
enum class eTraceEvent : std::uint8_t
{
    // These numbers are hashed with each event. Renumbering or reordering them changes the hash of
    // runs that are otherwise the same, so a new kind belongs at the end with a fresh number.
    UserSpawned = 1,
    UserKilled,
    NpcSpawned,
    NpcKilled,
    ItemSpawned,
    ItemCollected,
    Ended
};

constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Folds the bytes into the running hash, xor first and multiply second. Because each step builds
// on the last, order counts: "ab" and "ba" give different results, and so do the same events in
// another order. Integers are hashed as they lie in memory, so the result depends on the
// platform's byte order.
void HashBytes(std::uint64_t& hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
    {
        hash ^= bytes[i];
        hash *= kFnvPrime;
    }
}

// Packs the index into the upper 32 bits and the generation into the lower ones. Index 3 with
// generation 2 gives 3 * 4294967296 + 2 = 12884901890. A slot used again under a new generation
// gets a new key and so counts as a new arrival.
std::uint64_t HandleKey(HandleId id)
{
    return static_cast<std::uint64_t>(id.index) << 32 | id.generation;
}

} // namespace

struct BattleSimulation::Impl
{
    explicit Impl(BattleSimulationOptions simulationOptions)
        : options(std::move(simulationOptions)),
          arena(options.seed, options.assetsRoot.empty() ? AssetCatalog::FindDefaultRoot() : options.assetsRoot)
    {
        // Equal to the time passed to Tick in Step, so that a frame carries exactly one physics
        // step.
        world.time().fixedDeltaTime = kFrameSeconds;
        // Nothing draws a simulated battle: its effects only need to end when they would.
        ParticleSystem::SetUndrawn(world);
        UserDefs::LoadInfos();
        // The HUD fills its texts as the game does, not with empty boxes and a warning each.
        TextDefs::LoadInfos();
        ScreenDefs::SetSceneLinkInfo(std::make_shared<ScreenSceneLinkInfo>());
        defs = arena.services().battleDefs();

        // The launcher queues the battle on this controller, and Step later asks it for the battle
        // screen, so it has to exist before the launch.
        screens = world.CreateObject("ScreenController")->AddComponent<ScreenController>();
        BattleLaunchOptions launchOptions;
        launchOptions.battleId = options.battleId;
        launchOptions.seed = options.seed;
        launchOptions.isAutopilot = options.isAutopilot;
        launchOptions.userCount = options.userCount;
        launchOptions.playerLoadout = options.playerLoadout;
        // The same id that Prepare gives the player's user. CollectPlunderResults reads it back
        // through ScreenWorld to tell the player from the bots.
        ScreenWorld::SetLocalUserIdOverride(launchOptions.localUserId);
        // No cached list is passed, so the battle comes from the title data. The launcher is a
        // temporary; the battle lives on through the shared pointers in the returned record.
        launch = BattleLauncher(catalog, defs).Launch(launchOptions, *screens);
        // Index 0 is the player, since Prepare puts that user first; the bots follow in draw
        // order.
        for (std::size_t i = 0; i < launch.users.size(); ++i)
            userIndex[launch.users[i]->userId()] = static_cast<int>(i);

        const auto* plunder = dynamic_cast<const BattleModePlunderClientData*>(launch.clientBattle.get());
        const int countdown = plunder != nullptr ? plunder->countdownTimer() : 0;
        // An explicit limit wins. Otherwise a countdown of 180 s gives a cap of 240 s, or 12000
        // frames, and a battle with no countdown, or one that is not a plunder battle, gets 600 s.
        cap = options.maxSeconds.value_or(countdown > 0 ? static_cast<float>(countdown) + kCapAfterCountdownSeconds
                                                        : kCapWithoutCountdownSeconds);
        outcome.battleId = options.battleId;
        outcome.seed = options.seed;
        outcome.isAutopilot = options.isAutopilot;
        outcome.userCount = static_cast<int>(launch.users.size());
        // front() is valid because Prepare refuses a user count below 1.
        outcome.playerLoadout = launch.users.front()->unitLoadout().components;
        for (const auto& user : launch.users)
            outcome.room.push_back(BattleRoomUser{user->loadoutName(), user->IsPlayer(launchOptions.localUserId),
                                                  user->unitLoadout().components, user->hullLevel()});
        outcome.maxSeconds = cap;
        outcome.starCount = launch.serverBattle->GetStarCount();
    }

    void Trace(eTraceEvent kind, std::string_view label)
    {
        const std::int64_t frame = world.time().frameCount;
        const auto code = static_cast<std::uint8_t>(kind);
        // The frame number goes in first, so an event that happens one frame later changes the
        // hash even if the order of events stays the same.
        HashBytes(outcome.eventTraceHash, &frame, sizeof frame);
        HashBytes(outcome.eventTraceHash, &code, sizeof code);
        HashBytes(outcome.eventTraceHash, label.data(), label.size());
    }

    // Bots' ids are fresh GUIDs each run: the trace names users by their place in the room.
    std::string UserLabel(const WorldUnitUser& user) const
    {
        // The player is "user0" and the first bot "user1". An id outside the room falls back to a
        // fixed label, which keeps a random id out of the hash.
        const auto found = userIndex.find(user.userData().userId);
        return found == userIndex.end() ? "user?" : "user" + std::to_string(found->second);
    }

    // Called by Step once the art scene is valid. The handlers capture this Impl, so their
    // connections are kept in a member and cleared in Teardown.
    void HookControllers(ScreenWorld& screen)
    {
        unitController = screen.unitController();
        itemController = screen.itemController();
        if (ScreenWorldUnitController* units = unitController.Get())
        {
            connections.push_back(units->userCreatedEvent().Subscribe(
                [this](WorldUnitUser& user)
                {
                    const std::string& id = user.userData().userId;
                    ++outcome.userShipsSpawned;
                    // erase returns 1 only for a user whose death was recorded, which separates a
                    // return from a first spawn. A user who spawns, dies and spawns again adds 2
                    // to userShipsSpawned and 1 to respawns or revives. Erasing the id also
                    // readies the set for the next death.
                    if (deadUsers.erase(id) > 0)
                    {
                        const auto* client = launch.clientBattle.get();
                        // The battle's respawn type decides the counter for the whole run, so one
                        // battle adds to respawns or to revives, not to both.
                        if (client->respawnType() == eUserRespawnType::UnitRevive)
                            ++outcome.revives;
                        else
                            ++outcome.respawns;
                    }
                    Trace(eTraceEvent::UserSpawned, UserLabel(user));
                }));
            connections.push_back(units->userKilledEvent().Subscribe(
                [this](WorldUnitUser& user)
                {
                    ++outcome.userShipsKilled;
                    deadUsers.insert(user.userData().userId);
                    Trace(eTraceEvent::UserKilled, UserLabel(user));
                }));
            connections.push_back(units->npcKilledEvent().Subscribe(
                [this](WorldUnitNpc& npc)
                {
                    ++outcome.npcShipsKilled;
                    // An NPC without an info still leaves an event in the trace, under a fixed
                    // label.
                    Trace(eTraceEvent::NpcKilled, npc.info() != nullptr ? npc.info()->id() : "npc");
                }));
        }
        if (ScreenWorldUnitController* units = unitController.Get())
        {
            // Ships the screen created in the frame its arena loaded, before these subscriptions.
            for (WorldUnitUser* user : units->userUnits())
            {
                // Counted by hand, as their created event has already passed. They are traced with
                // the current frame, not the one in which they were created, and cannot be
                // respawns because no death has been recorded yet.
                ++outcome.userShipsSpawned;
                Trace(eTraceEvent::UserSpawned, UserLabel(*user));
            }
        }
        if (ScreenWorldItemController* items = itemController.Get())
            connections.push_back(items->itemCollectedEvent().Subscribe(
                [this](WorldUnitUser& user, const ItemInfo& item)
                {
                    ++outcome.itemsCollected;
                    // The label joins user and item, for example "user0:" followed by the item's
                    // id, so the hash also notices when the same item goes to someone else.
                    Trace(eTraceEvent::ItemCollected, UserLabel(user) + ":" + item.id);
                }));
    }

    // The controllers report no creation of NPCs or items: new ones are found by their handles after
    // each frame, in the controllers' order.
    void FindNewArrivals()
    {
        if (ScreenWorldUnitController* units = unitController.Get())
            for (WorldUnitNpc* npc : units->npcUnits())
                if (seen.insert(HandleKey(npc->handleId())).second)
                {
                    ++outcome.npcShipsSpawned;
                    Trace(eTraceEvent::NpcSpawned, npc->info() != nullptr ? npc->info()->id() : "npc");
                }
        if (ScreenWorldItemController* items = itemController.Get())
            for (WorldItem* item : items->items())
                if (seen.insert(HandleKey(item->handleId())).second)
                {
                    ++outcome.itemsSpawned;
                    Trace(eTraceEvent::ItemSpawned, item->info().id);
                }
    }

    // Advances by one frame and returns whether another may follow. The order matters: tick,
    // attach to the screen, collect arrivals, then test for the end, so that events of the last
    // frame are still counted.
    bool Step()
    {
        // Extra calls after the end leave the world, the counters and the hash as they were.
        if (finished)
            return false;
        world.Tick(kFrameSeconds);
        ++outcome.frames;
        ScreenWorld* current = screen.Get();
        if (current == nullptr)
        {
            current = screens->GetScreenFromHierarchy<ScreenWorld>(
                static_cast<eScreenType>(launch.clientBattle->worldScreenType()));
            // The screen can exist before its art scene has loaded. Until then it is treated as
            // absent: no handlers are attached and its status is not tested, but the frames still
            // count towards the cap.
            if (current != nullptr && current->artSceneInstance().valid())
            {
                screen = current;
                HookControllers(*current);
            }
            else
                current = nullptr;
        }
        // Runs after the hook-up, so NPCs and items already present when the screen is first found
        // are picked up in that same frame. Before that both controller references are empty and
        // this does nothing.
        FindNewArrivals();
        // Counted in frames: summing the float frame time would drift off whole seconds.
        outcome.simulatedSeconds = static_cast<double>(outcome.frames) / kFramesPerSecond;
        // The status is a set of flags, so Ended is tested as one flag among others. It is tested
        // before the cap: a battle that ends on the very frame of the cap counts as ended, not as
        // timed out.
        if (current != nullptr && HasAllFlags(current->worldStatus(), eScreenWorldStatus::Ended))
        {
            outcome.isEnded = true;
            Trace(eTraceEvent::Ended, ToText(current->worldStatus()));
            finished = true;
        }
        else if (outcome.simulatedSeconds >= static_cast<double>(cap) - 1e-6)
        {
            // The small tolerance in the test absorbs the rounding of a float cap. A cap of 0.1f
            // is about 0.1000000015 as a double, while 5 frames give 0.1; without the tolerance
            // the run would take a sixth frame.
            outcome.isTimeCapReached = true;
            finished = true;
        }
        return !finished;
    }

    BattleSimulationOutcome Outcome() const
    {
        // Works on a copy, so it can be asked for in the middle of a run without disturbing the
        // counters that the handlers go on updating.
        BattleSimulationOutcome result = outcome;
        result.physicsSteps = physics.stepCount();
        if (ScreenWorld* current = screen.Get())
            result.worldStatus = ToText(current->worldStatus());
        else
            result.worldStatus = "NotLoaded";
        CollectPlunderResults(launch, result.plunder);
        return result;
    }

    // Member order matters from here on. The arena is built from the options, and the references
    // below are bound to the arena, so each must be declared after what it uses.
    BattleSimulationOptions options;
    BattleArenaWorld arena;
    World& world = arena.world();
    const AssetCatalog& catalog = arena.catalog();
    PhysicsWorld& physics = arena.physics();
    std::vector<ScopedConnection> connections;
    std::shared_ptr<const BattleDefs> defs;
    // Runs before the arena's services go, also when set-up throws half way; what the battle set beside
    // them is the world's own and goes with it.
    struct Teardown
    {
        // Members are destroyed in reverse order, and this one is declared after the arena and the
        // connections, so the handlers are disconnected while the arena still exists. Moving it
        // above the arena would undo that.
        Impl& impl;
        ~Teardown() { impl.connections.clear(); }
    } teardown{*this};
    ScreenController* screens = nullptr;
    BattleLaunch launch;
    float cap = kCapWithoutCountdownSeconds;
    // Empty until Step has found the loaded screen. It and the two controller references are read
    // through Get() with a null check on each use.
    Ref<ScreenWorld> screen;
    Ref<ScreenWorldUnitController> unitController;
    Ref<ScreenWorldItemController> itemController;
    std::map<std::string, int> userIndex;
    // Users whose ship was killed and has not come back yet.
    std::set<std::string> deadUsers;
    std::set<std::uint64_t> seen; // handle index and generation
    // The hash starts from a fixed value and is folded on with each event. The starting value is
    // part of the result, so changing it changes the hash of every run.
    BattleSimulationOutcome outcome{.eventTraceHash = kFnvOffset};
    bool finished = false;
};

BattleSimulation::BattleSimulation(BattleSimulationOptions options) : _impl(std::make_unique<Impl>(std::move(options)))
{
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
BattleSimulation::~BattleSimulation() = default;

bool BattleSimulation::Step()
{
    return _impl->Step();
}

bool BattleSimulation::isFinished() const
{
    return _impl->finished;
}

BattleSimulationOutcome BattleSimulation::Run()
{
    // Terminates even if the battle never loads or ends, since each frame adds 0.02 s towards the
    // cap.
    while (_impl->Step())
    {
    }
    return Outcome();
}

BattleSimulationOutcome BattleSimulation::Outcome() const
{
    return _impl->Outcome();
}

World& BattleSimulation::world()
{
    // The world belongs to the simulation, so the reference must not be used after the simulation
    // is gone.
    return _impl->world;
}

float BattleSimulation::maxSeconds() const
{
    return _impl->cap;
}

const BattleLaunch& BattleSimulation::launch() const
{
    return _impl->launch;
}

void CollectPlunderResults(const BattleLaunch& launch, BattlePlunderOutcome& outPlunder)
{
    // Reset first, so a record that is used again carries no users or perks over from an earlier
    // battle. If the early return below is taken, isRead stays false and tells callers that the
    // other values mean nothing.
    outPlunder = BattlePlunderOutcome{};
    const auto* initialise = dynamic_cast<const ScreenWorldPlunderInitialiseData*>(launch.initialiseData.get());
    if (initialise == nullptr || initialise->plunderBattleData() == nullptr)
        return;
    const BattlePlunderData& battle = *initialise->plunderBattleData();
    outPlunder.isRead = true;
    outPlunder.teamScore = battle.teamScore();
    outPlunder.stars = battle.plunderServerData().GetStarCountForScore(battle.teamScore());
    outPlunder.endCondition = battle.endCondition();
    const std::string localUserId = ScreenWorld::localUserId();
    // In the room's order, so that two runs list the users alike whatever the ranking.
    for (const auto& user : battle.userDatas())
    {
        // A user may have no score record. That user is still listed, with 0 for score, deaths and
        // position.
        const BattlePlunderUserScoreData* score = battle.GetScoreDataForUser(user->userId());
        BattleUserOutcome out;
        out.name = user->loadoutName();
        out.isPlayer = user->IsPlayer(localUserId);
        out.score = score != nullptr ? score->score() : 0;
        out.deaths = score != nullptr ? score->deaths() : 0;
        out.position = score != nullptr ? battle.GetScorePositionForData(*score) : 0;
        out.perksPicked = user->perkActiveSelectedCount();
        outPlunder.users.push_back(std::move(out));
        if (!user->IsPlayer(localUserId))
            continue;
        // Picked perks follow the starting ones in the user's list.
        const auto& perks = user->activePerks();
        // With 5 active perks of which 2 were picked, the loop reads indices 3 and 4. The min
        // keeps picked from exceeding the list size; otherwise the unsigned subtraction below
        // would wrap round to a huge start index.
        const std::size_t picked = std::min(perks.size(), static_cast<std::size_t>(user->perkActiveSelectedCount()));
        for (std::size_t i = perks.size() - picked; i < perks.size(); ++i)
            outPlunder.perksPicked.push_back(perks[i]->perkData().id());
    }
    // Without completion data for the player, completeBattle keeps its default values.
    if (const std::optional<protocol::BattleCompletion> complete = battle.GetCompleteData(localUserId))
        outPlunder.completeBattle = *complete;
}

std::string BattleSimulationOutcome::EndConditionText() const
{
    // A condition in the plunder record takes precedence, even when the cap stopped the run. The
    // cap and Ended flags are only consulted when the record is absent or holds None.
    if (plunder.isRead && plunder.endCondition != eBattlePlunderEndCondition::None)
        return ToText(plunder.endCondition);
    if (isTimeCapReached)
        return "TimeCap";
    return isEnded ? "Ended" : "None";
}

Json BattleSimulationOutcome::ToJson() const
{
    Json users = Json::array();
    for (const BattleUserOutcome& user : plunder.users)
        users.push_back(Json{{"name", user.name},
                             {"isPlayer", user.isPlayer},
                             {"score", user.score},
                             {"deaths", user.deaths},
                             {"position", user.position},
                             {"perksPicked", user.perksPicked}});
    // Stays null for a battle without plunder data, so a reader can tell "no record" from a record
    // full of zeros.
    Json plunderJson = nullptr;
    if (plunder.isRead)
    {
        const protocol::BattleCompletion& c = plunder.completeBattle;
        plunderJson = Json{{"teamScore", plunder.teamScore},
                           {"stars", plunder.stars},
                           {"endCondition", ToText(plunder.endCondition)},
                           {"users", std::move(users)},
                           {"perksPicked", plunder.perksPicked},
                           {"completeBattle", Json{{"battleId", c.battleId},
                                                   {"endCondition", c.endCondition},
                                                   {"numberOfUsers", c.numberOfUsers},
                                                   {"teamScore", c.teamScore},
                                                   {"playerScore", c.playerScore},
                                                   {"playerPosition", c.playerPosition},
                                                   {"playerDeaths", c.playerDeaths},
                                                   {"playerPerksSelectedCount", c.playerPerksSelectedCount}}}};
    }
    Json roomJson = Json::array();
    for (const BattleRoomUser& user : room)
        roomJson.push_back(Json{{"name", user.name},
                                {"isPlayer", user.isPlayer},
                                {"hull", user.loadout.hullId()},
                                {"weapon", user.loadout.weaponId()},
                                {"captain", user.loadout.captainId()},
                                {"level", user.level}});
    // Sixteen hex digits and the terminating zero. The hash is written as padded text, so 255
    // becomes "00000000000000ff"; as a JSON number a 64-bit value could lose digits in readers
    // that store numbers as doubles.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(eventTraceHash));
    // Holds no user ids, because those of the bots differ from run to run and would make equal
    // runs compare unequal. "userDeaths" repeats the count given as "usersKilled" under "ships".
    return Json{{"battle", battleId},
                {"seed", seed},
                {"autopilot", isAutopilot},
                {"users", userCount},
                {"playerLoadout", Json{{"hull", playerLoadout.hullId()},
                                       {"weapon", playerLoadout.weaponId()},
                                       {"captain", playerLoadout.captainId()}}},
                {"room", std::move(roomJson)},
                {"endCondition", EndConditionText()},
                {"ended", isEnded},
                {"timeCapReached", isTimeCapReached},
                {"maxSeconds", maxSeconds},
                {"simulatedSeconds", simulatedSeconds},
                {"frames", frames},
                {"physicsSteps", physicsSteps},
                {"worldStatus", worldStatus},
                {"starCount", starCount},
                {"ships", Json{{"usersSpawned", userShipsSpawned},
                               {"npcsSpawned", npcShipsSpawned},
                               {"usersKilled", userShipsKilled},
                               {"npcsKilled", npcShipsKilled}}},
                {"items", Json{{"spawned", itemsSpawned}, {"collected", itemsCollected}}},
                {"userDeaths", userShipsKilled},
                {"respawns", respawns},
                {"revives", revives},
                {"eventTraceHash", hash},
                {"plunder", std::move(plunderJson)}};
}

} // namespace sf
