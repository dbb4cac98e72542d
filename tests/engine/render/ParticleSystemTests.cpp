/*
 * Plays particle systems loaded from JSON in a headless world and checks what a game can observe:
 * how many particles live, where they are, how they look and when the system reports that it
 * stopped. ParticleWorld ties together the random source, world, registry and loader; a test loads
 * a system, ticks the world in steps of a fiftieth of a second and reads the result. Several tests
 * play the same content twice and compare the runs, which works because everything random follows
 * from a seed. The last ones cover the gathered draw batches and the errors for bad content.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderGather.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sf
{
namespace
{

constexpr float kFrame = 1.0f / 50.0f;

// A world with its own seeded random source and one particle system loaded from content.
struct ParticleWorld
{
    explicit ParticleWorld(std::uint64_t seed = 7) : random(seed)
    {
        // The loader looks up "ParticleSystem" by name, so the types are registered before the
        // first Load.
        RegisterRenderComponents(registry);
        world.SetService(&random);
        world.SetActiveScene(&world.CreateScene("Test"));
    }

    // Wraps the given fields in a document with a single object and returns its component, which
    // belongs to the world and must not be used after it. The comma is added only when there are
    // fields, as JSON allows none before a closing brace.
    ParticleSystem& Load(const std::string& fields)
    {
        const Json document = Json::parse(R"({"objects": [{"name": "Smoke", "components": [{"type": "ParticleSystem")" +
                                          (fields.empty() ? "" : ", " + fields) + "}]}]}");
        GameObject* object = loader.Instantiate(document, "smoke.json", world.activeScene(), nullptr).at(0);
        return *object->GetComponent<ParticleSystem>();
    }

    void Run(float seconds)
    {
        // The small slack absorbs error in the float sum. One second is 50 ticks; without it, a
        // sum slightly under 1 could add a tick and shift every count that depends on time.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            world.Tick(kFrame);
    }

    // Members are destroyed in reverse order, so the random source outlives the world that was
    // handed its address, and the loader goes before the three things it was built from.
    Random random;
    World world;
    TypeRegistry registry;
    AssetCatalog catalog;
    DocumentLoader loader{world, registry, catalog};
};

// Lifetime, speed and size are ranges and the cone scatters directions, so a different seed shows
// in the positions. The text has no closing brace, so tests can append further fields to it.
constexpr const char* kSmoke = R"("emissionRate": 40, "startLifetime": [0.5, 1.5], "startSpeed": [1, 3],
    "startSize": [0.2, 0.6], "shape": "Cone", "angle": 30, "radius": 0.5, "gravity": [0, 1, 0], "drag": 0.5,
    "bursts": [{"time": 0, "count": 10}])";

// Keeps the system's own particle order, so comparing two results also compares the order.
std::vector<glm::vec3> Positions(const ParticleSystem& system)
{
    std::vector<glm::vec3> out;
    for (const auto& particle : system.particles())
        out.push_back(system.WorldPosition(particle));
    return out;
}

TEST(ParticleSystemTest, TheSameSeedPlaysTheSameParticles)
{
    auto run = [](std::uint64_t seed)
    {
        ParticleWorld w(seed);
        ParticleSystem& smoke = w.Load(kSmoke);
        w.Run(1.0f);
        return Positions(smoke);
    };
    const auto first = run(42);
    // Keeps the comparison below from passing on two empty lists. Emission at 40 a second gives
    // about 20 particles in the last half second, and none of those can have reached the shortest
    // life of 0.5 s; older ones add to them.
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(run(42), first) << "same seed, same frames: the same particles in the same places";
    EXPECT_NE(run(43), first) << "another seed scatters them differently";
}

TEST(ParticleSystemTest, EffectsNeverDrawOnTheGamesRandomSource)
{
    // The battle's draws must come out the same with effects shown or not.
    ParticleWorld w(42);
    // The first number from a fresh source with the same seed. Had a system drawn even once from
    // the world's source, the check below would get a later number in the sequence.
    const std::uint64_t untouched = Random(42).engine()();
    ParticleSystem& first = w.Load(kSmoke);
    ParticleSystem& second = w.Load(kSmoke);
    // Moved before the first tick, so all its particles are born 3 units along x. Taking that
    // offset away leaves only the random scatter to compare.
    second.transform().SetPosition({3, 0, 0});
    w.Run(0.5f);
    EXPECT_EQ(w.random.engine()(), untouched);
    EXPECT_NE(Positions(first).front(), Positions(second).front() - glm::vec3(3, 0, 0))
        << "two systems started together still scatter differently";
}

TEST(ParticleSystemTest, AnAuthoredSeedFixesTheLookWhateverTheGameSeed)
{
    auto run = [](std::uint64_t gameSeed)
    {
        ParticleWorld w(gameSeed);
        // The game seeds differ between the two runs, so equal positions can come only from the
        // authored seed.
        ParticleSystem& smoke = w.Load(std::string(kSmoke) + R"(, "randomSeed": 5)");
        w.Run(0.5f);
        return Positions(smoke);
    };
    EXPECT_EQ(run(1), run(2));
}

// One way for a system to end, with the window of game time in which its stopped event must
// arrive.
struct StopCase
{
    const char* label;
    const char* fields;
    float stopAt;   // when to call Stop(), or < 0 for never
    float earliest; // the stop may not come before this game time
    float latest;   // and must have come by this one
};

TEST(ParticleSystemTest, StopsOnceWhenItsParticlesAreGone)
{
    // The latest time is the end of emission plus one lifetime plus two frames of slack: 1 + 0.5
    // for the first case, 1 + 0.4 for the one stopped by code. In the second the burst is gone at
    // 0.2 s, so the duration of 2 s decides.
    const StopCase cases[] = {
        {"runs out after its duration", R"("looping": false, "duration": 1, "emissionRate": 20, "startLifetime": 0.5)",
         -1, 1.0f, 1.5f + 2 * kFrame},
        {"waits out the duration though its burst died early",
         R"("looping": false, "duration": 2, "emissionRate": 0, "bursts": [{"time": 0, "count": 5}], "startLifetime": 0.2)",
         -1, 2.0f, 2.0f + 2 * kFrame},
        {"a looping system stopped by code",
         R"("looping": true, "duration": 0.5, "emissionRate": 30, "startLifetime": 0.4)", 1.0f, 1.0f,
         1.4f + 2 * kFrame},
    };
    for (const StopCase& c : cases)
    {
        ParticleWorld w;
        ParticleSystem& system = w.Load(c.fields);
        int stops = 0;
        std::optional<double> stoppedAt;
        ScopedConnection connection = system.stoppedEvent().Subscribe(
            [&]
            {
                ++stops;
                stoppedAt = w.world.time().time;
                EXPECT_FALSE(system.isPlaying()) << c.label << ": raised after the state is set";
            });
        // 250 frames are 5 seconds, well past every latest time, so a second event would also be
        // counted.
        for (int frame = 0; frame < 250; ++frame)
        {
            // Frames are 0.02 s apart, so a window of half a frame either side matches one frame
            // near stopAt, whatever the rounding of the clock.
            if (c.stopAt >= 0 && std::abs(w.world.time().time - c.stopAt) < kFrame / 2)
                system.Stop();
            w.world.Tick(kFrame);
        }
        EXPECT_EQ(stops, 1) << c.label;
        ASSERT_TRUE(stoppedAt) << c.label;
        EXPECT_GE(*stoppedAt, c.earliest - 1e-4) << c.label;
        EXPECT_LE(*stoppedAt, c.latest) << c.label;
        EXPECT_EQ(system.particleCount(), 0u) << c.label;
    }
}

TEST(ParticleSystemTest, AnUndrawnWorldCountsTheSameParticlesAndStopsOnTheSameFrame)
{
    // The simulator skips the motion; what the game sees (how many live, when the system stops) must not move.
    struct Run
    {
        std::vector<std::size_t> counts;
        // Stays -1 if the system never stops, which the check for more than 30 frames then
        // catches.
        int stoppedFrame = -1;
        std::vector<glm::vec3> positions;
    };
    auto run = [](bool drawn)
    {
        ParticleWorld w(42);
        // Set before the system is loaded, so no frame of it is simulated as drawn.
        if (!drawn)
            ParticleSystem::SetUndrawn(w.world);
        ParticleSystem& system = w.Load(std::string(kSmoke) + R"(, "looping": false, "duration": 0.6)");
        Run out;
        // The event comes during a tick, before that frame's count is stored, so the size of the
        // list is the index of the current frame.
        ScopedConnection connection =
            system.stoppedEvent().Subscribe([&] { out.stoppedFrame = static_cast<int>(out.counts.size()); });
        for (int frame = 0; frame < 150; ++frame)
        {
            w.world.Tick(kFrame);
            out.counts.push_back(system.particleCount());
            // After 11 ticks, 0.22 s, the ten particles of the opening burst are still younger
            // than the shortest life, so there are positions to compare.
            if (frame == 10)
                out.positions = Positions(system);
        }
        return out;
    };
    const Run drawn = run(true);
    const Run undrawn = run(false);
    // Emission alone takes 0.6 / 0.02 = 30 frames, and its last particles live on after that.
    ASSERT_GT(drawn.stoppedFrame, 30) << "lives of 0.5-1.5 s after 0.6 s of emission";
    EXPECT_EQ(undrawn.counts, drawn.counts);
    EXPECT_EQ(undrawn.stoppedFrame, drawn.stoppedFrame);
    ASSERT_FALSE(undrawn.positions.empty());
    EXPECT_NE(undrawn.positions, drawn.positions) << "undrawn particles are not moved";
}

TEST(ParticleSystemTest, ALoopingSystemNeverStopsByItselfAndAReplayStopsAgain)
{
    ParticleWorld w;
    ParticleSystem& looping = w.Load(R"("duration": 0.3, "emissionRate": 10, "startLifetime": 0.2)");
    int stops = 0;
    ScopedConnection connection = looping.stoppedEvent().Subscribe([&] { ++stops; });
    // Three seconds cover ten cycles of 0.3 s, so an event raised at the end of a cycle would show
    // up here.
    w.Run(3.0f);
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(looping.isPlaying());

    // With looping off, the system ends at its duration and its last particles die 0.2 s later,
    // well within the second that follows.
    looping.SetLooping(false);
    w.Run(1.0f);
    EXPECT_EQ(stops, 1);
    looping.Play();
    EXPECT_TRUE(looping.isPlaying());
    w.Run(1.0f);
    EXPECT_EQ(stops, 2) << "once per play";
}

TEST(ParticleSystemTest, BurstsRatesAndTheCapDecideHowManyLive)
{
    ParticleWorld w;
    ParticleSystem& burst = w.Load(R"("emissionRate": 0, "duration": 1, "startLifetime": 10,
                                      "bursts": [{"time": 0, "count": 12}, {"time": 0.5, "count": 3}])");
    w.Run(0.4f);
    EXPECT_EQ(burst.particleCount(), 12u);
    w.Run(0.2f);
    EXPECT_EQ(burst.particleCount(), 15u);
    // The clock is now at about 1.1 s. With a duration of 1 the second cycle has begun and its
    // first burst adds 12 to the 15 alive; lives of 10 s mean that none has died.
    w.Run(0.5f);
    EXPECT_EQ(burst.particleCount(), 27u) << "the next cycle bursts again";

    ParticleWorld rated;
    ParticleSystem& rate = rated.Load(R"("emissionRate": 25, "duration": 10, "startLifetime": 10)");
    rated.Run(2.0f);
    // 25 a second is half a particle per frame. Dropping the fraction each time would give none at
    // all, while carrying it over gives one every second frame.
    EXPECT_NEAR(static_cast<double>(rate.particleCount()), 50.0, 1.0) << "25 a second, fractions carried over";

    ParticleWorld capped;
    ParticleSystem& cap = capped.Load(R"("emissionRate": 1000, "maxParticles": 30, "startLifetime": 10)");
    capped.Run(1.0f);
    // 1000 a second is 20 per frame, so the cap of 30 is reached on the second frame and must then
    // hold.
    EXPECT_EQ(cap.particleCount(), 30u);
}

TEST(ParticleSystemTest, WorldParticlesStayBehindLocalOnesFollow)
{
    for (const char* space : {"World", "Local"})
    {
        ParticleWorld w;
        ParticleSystem& system = w.Load(std::string(R"("startSpeed": 0, "emissionRate": 0, "startLifetime": 10,
            "bursts": [{"time": 0, "count": 1}], "simulationSpace": ")") +
                                        space + "\"");
        w.Run(0.1f);
        ASSERT_EQ(system.particleCount(), 1u);
        // The particle is already alive when the system moves. With no speed of its own, it stays
        // at 0 in world space and goes to 5 in local space.
        system.transform().SetPosition({5, 0, 0});
        w.Run(0.1f);
        const float x = system.WorldPosition(system.particles()[0]).x;
        EXPECT_FLOAT_EQ(x, std::string(space) == "World" ? 0.0f : 5.0f) << space;
    }
}

TEST(ParticleSystemTest, GravityDragAndLifeShapeEachParticle)
{
    ParticleWorld w;
    ParticleSystem& system = w.Load(R"("startSpeed": 0, "emissionRate": 0, "startLifetime": 2, "startSize": 2,
        "bursts": [{"time": 0, "count": 1}], "gravity": [0, -10, 0], "sizeOverLifetime": [1, 0],
        "startColor": [1, 1, 1, 1], "colorOverLifetime": [{"time": 0, "color": [1, 0, 0, 1]}, {"time": 1, "color": [0, 0, 1, 0]}])");
    w.Run(1.0f);
    ASSERT_EQ(system.particleCount(), 1u);
    const auto& particle = system.particles()[0];
    // Half of 10 times 1 squared is 5. Motion is advanced frame by frame, so the result is only
    // near that, hence the wide tolerance.
    EXPECT_NEAR(system.WorldPosition(particle).y, -5.0f, 0.3f) << "falls half g t squared";
    EXPECT_NEAR(system.CurrentSize(particle), 1.0f, 0.05f) << "half its life: half its size";
    // At age 1 of 2 the colour is halfway from opaque red to clear blue, so red, blue and alpha
    // are each about 0.5.
    const glm::vec4 colour = system.CurrentColor(particle);
    EXPECT_NEAR(colour.r, 0.5f, 0.05f);
    EXPECT_NEAR(colour.b, 0.5f, 0.05f);
    EXPECT_NEAR(colour.a, 0.5f, 0.05f);
}

TEST(ParticleSystemTest, HeadlessGatherMakesOneBatchPerSystem)
{
    ParticleWorld w;
    w.Load(kSmoke);
    w.Load(std::string(kSmoke) + R"(, "blend": "Additive")");
    w.Run(0.5f);
    DrawList list;
    GatherDrawList(w.world, 1.0f, list);
    ASSERT_EQ(list.particleSystems.size(), 2u);
    EXPECT_EQ(list.particleSystems[0].blend, eBlendMode::Alpha);
    EXPECT_EQ(list.particleSystems[1].blend, eBlendMode::Additive);
    // Both batches index one shared sprite list, the second starting where the first ends, and
    // together they cover it without a gap.
    EXPECT_EQ(list.particleSystems[1].first, list.particleSystems[0].count);
    EXPECT_EQ(list.sprites.size(), list.particleSystems[0].count + list.particleSystems[1].count);
}

TEST(ParticleSystemTest, BadContentFailsTheLoadNamingTheField)
{
    // Each row breaks a single rule, and the error must name the file, the field and the reason.
    const struct
    {
        const char* fields;
        const char* field;
        const char* why;
    } cases[] = {
        {R"("duration": 0)", "duration", "more than 0"},
        {R"("startLifetime": [2, 1])", "startLifetime", "min <= max"},
        {R"("startSpeed": -1)", "startSpeed", "0 or more"},
        {R"("shape": "Box")", "shape", "\"Cone\", \"Sphere\""},
        {R"("blend": 1)", "blend", "a string"},
        {R"("bursts": [{"time": 1, "count": 2}, {"time": 0, "count": 2}])", "bursts", "in order of time"},
        {R"("colorOverLifetime": [{"time": 2, "color": [1, 1, 1, 1]}])", "colorOverLifetime", "from 0 to 1"},
        {R"("maxParticles": 0)", "maxParticles", "1 or more"},
        {R"("angle": 200)", "angle", "from 0 to 180"},
    };
    for (const auto& c : cases)
    {
        ParticleWorld w;
        // Stays empty if the load wrongly succeeds, and then all three searches below fail and
        // print the row's fields.
        std::string error;
        try
        {
            w.Load(c.fields);
        }
        catch (const ContentError& e)
        {
            error = e.what();
        }
        EXPECT_NE(error.find("smoke.json"), std::string::npos) << c.fields << " -> " << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.fields << " -> " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.fields << " -> " << error;
    }
}

} // namespace
} // namespace sf
