// A whole headless battle through the game program, heard on the null output: the effects of a fight and
// the soundtrack's fade into the battle.

#include "engine/audio/NullAudioOutput.h"
#include "engine/platform/Display.h"
#include "engine/platform/IWindow.h"
#include "engine/platform/PlatformPaths.h"
#include "engine/render/IRenderer.h"
#include "game/app/GameProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace sf
{
namespace
{

TEST(BattleSoundTest, AHeadlessBattleSoundsItsFightAndFadesItsSoundtrackIn)
{
    const auto data = sf::testing::TestTempFolder("saltfire-battle-sound");
    std::filesystem::remove_all(data);
    Display::Get().Reset();

    GameOptions options;
    options.frames = 30 * 40;
    options.seed = 7;
    options.dataDir = data.string();
    // A plain arena: an onboarding battle waits on its cutscene's dialogue, which nothing taps here.
    options.battleId = "BattlePlunderJorosRest2Info";
    options.autopilot = true;
    auto output = std::make_shared<NullAudioOutput>();
    // The windowed factory hands the program headless drivers that keep this test's output.
    const int exitCode = GameProgram(options,
                                     [output]
                                     {
                                         GameDrivers drivers = GameProgram::HeadlessDrivers();
                                         drivers.audio = output;
                                         return drivers;
                                     })
                             .Run();
    PlatformPaths::Reset();
    Display::Get().Reset();
    std::filesystem::remove_all(data);
    ASSERT_EQ(exitCode, 0);

    std::set<std::string> heard;
    for (const NullAudioOutput::Playback& playback : output->playbacks())
        heard.insert(playback.clip);
    std::string list;
    for (const std::string& clip : heard)
        list += clip + " ";
    std::printf("heard: %s\n", list.c_str());
    for (const char* expected : {"CannonTriggerSfxAudio", "TargetHitSfxAudio", "ShipSinkingSfxAudio",
                                 "CollectGoldSfxAudio", "WorldSoundtrackAudio", "SeaAmbianceAudio"})
        EXPECT_TRUE(heard.count(expected)) << expected << " was not heard; heard: " << list;

    // The soundtrack starts silent and rises to its battle level over the fade's second, never dipping.
    const auto& gains = output->gainChanges();
    const auto first = std::find_if(gains.begin(), gains.end(),
                                    [](const auto& change) { return change.clip == "WorldSoundtrackAudio"; });
    ASSERT_NE(first, gains.end());
    EXPECT_LT(first->left, 0.1f);
    float previous = first->left;
    float reached = first->left;
    double reachedAt = first->time;
    for (auto it = first; it != gains.end() && it->time <= first->time + 1.5; ++it)
    {
        if (it->voice != first->voice)
            continue;
        EXPECT_GE(it->left + 1e-4f, previous) << "at " << it->time;
        previous = it->left;
        if (it->left > reached)
            reached = it->left, reachedAt = it->time;
    }
    EXPECT_NEAR(reached, 0.5f, 0.01f);
    EXPECT_NEAR(reachedAt - first->time, 1.0, 0.1);
}

} // namespace
} // namespace sf
