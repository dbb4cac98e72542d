// The audio controller on a null output: levels in decibels, the effect pool and play modes, the mute
// switches, positional roll-off and the soundtrack's cross-fade, all on the stepped frame clock.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/audio/AudioController.h"
#include "game/audio/AudioDefs.h"
#include "game/content/AssetLoader.h"
#include "game/save/SaveDataController.h"
#include "tests/game/AudioTestWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sf
{
namespace
{

// Thirty frames make one second, which is how the frame counts below convert: Frames(15) is half a
// second and Frames(60) two.
constexpr float kFrame = 1.0f / 30.0f;

// Sets a name and a length but no sound data. The length decides when a playback ends, and the
// name is what Starts counts by.
std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds)
{
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->lengthSeconds = seconds;
    clip->sampleRate = 22050;
    clip->channels = 1;
    return clip;
}

// The base world is built first and the log capture next, so the capture is already listening when
// the constructor runs the first frame. That frame lets the audio objects start before a test uses
// them.
class AudioControllerTest : public ::testing::Test, protected testing::AudioTestWorld
{
protected:
    AudioControllerTest() { Frames(1); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Tick(kFrame);
    }
    // Counts starts in the output's history, not sounds playing now, so finished ones still count
    // until ClearHistory.
    int Starts(const std::string& clip) const
    {
        int count = 0;
        for (const auto& playback : output.playbacks())
            count += playback.clip == clip ? 1 : 0;
        return count;
    }

    testing::LogCapture log;
};

TEST_F(AudioControllerTest, VolumesAreWrittenAsDecibelsIncludingTheMaster)
{
    struct Case
    {
        float linear;
        float decibel;
    };
    // Decibels are 20 * log10(linear): 0.5 gives -6.0206 and 1 gives 0. The logarithm of 0 is
    // minus infinity, so silence is written as the fixed floor of -144.
    for (const Case& c : {Case{0.0f, -144.0f}, Case{0.5f, -6.0206f}, Case{1.0f, 0.0f}})
    {
        audio->SetSFXVolume(c.linear);
        audio->SetSoundtrackVolume(c.linear);
        audio->SetMasterVolume(c.linear);
        EXPECT_NEAR(audio->mixer().GetFloat("sfxVolume"), c.decibel, 1e-3f) << c.linear;
        EXPECT_NEAR(audio->mixer().GetFloat("soundtrackVolume"), c.decibel, 1e-3f) << c.linear;
        // Nothing here sets the ambient level by itself; it follows the levels set above.
        EXPECT_NEAR(audio->mixer().GetFloat("ambientVolume"), c.decibel, 1e-3f) << c.linear;
        // Silence, not full volume: the master converts like the others.
        EXPECT_NEAR(audio->mixer().GetFloat("masterVolume"), c.decibel, 1e-3f) << c.linear;
    }
}

TEST_F(AudioControllerTest, PlayModesDecideWhetherARepeatRestartsIgnoresOrOverlaps)
{
    struct Case
    {
        eAudioSfxPlayMode mode;
        std::size_t samples;
        int starts;
    };
    // The second play comes 3 frames, or 0.1 s, into a clip of one second. SkipToStart restarts
    // the one sample (1 sample, 2 starts), PlayOnce drops the repeat (1 and 1), and Overlap adds a
    // second sample (2 and 2).
    for (const Case& c : {Case{eAudioSfxPlayMode::SkipToStart, 1, 2}, Case{eAudioSfxPlayMode::PlayOnce, 1, 1},
                          Case{eAudioSfxPlayMode::Overlap, 2, 2}})
    {
        output.ClearHistory();
        // Both plays must be given this same clip, or the second would not count as a repeat.
        const auto reward = Clip("RewardSfxAudio", 1.0);
        audio->PlaySFX(reward, c.mode, 1.0f);
        Frames(3);
        audio->PlaySFX(reward, c.mode, 0.7f);
        EXPECT_EQ(audio->playingSfxCount(), c.samples) << static_cast<int>(c.mode);
        EXPECT_EQ(Starts("RewardSfxAudio"), c.starts) << static_cast<int>(c.mode);
        // Two seconds outlast either play, so the next mode begins with nothing playing.
        Frames(60);
        EXPECT_EQ(audio->playingSfxCount(), 0u) << "finished samples go back to the pool";
    }
}

TEST_F(AudioControllerTest, TheSixthSimultaneousEffectGrowsThePoolWhichFinishedEffectsReuse)
{
    EXPECT_EQ(audio->pooledSourceCount(), 5u);
    // The names differ because PlayOnce would ignore a repeat of a clip that is still playing, and
    // the pool would never need a sixth source.
    for (int i = 0; i < 6; ++i)
        audio->PlaySFX(Clip("Sfx" + std::to_string(i), 0.5), eAudioSfxPlayMode::PlayOnce);
    EXPECT_EQ(audio->pooledSourceCount(), 6u);
    Frames(30);
    EXPECT_EQ(audio->playingSfxCount(), 0u);
    for (int i = 0; i < 6; ++i)
        audio->PlaySFX(Clip("Again" + std::to_string(i), 0.5), eAudioSfxPlayMode::PlayOnce);
    // The six new effects fit into the six sources from before: the pool kept its grown size and
    // did not grow again.
    EXPECT_EQ(audio->pooledSourceCount(), 6u);
}

TEST_F(AudioControllerTest, LoopingEffectsKeepPlayingAndAreTheControllersToLoop)
{
    AudioSample* sample = audio->PlaySFX(Clip("Engine", 0.2), eAudioSfxPlayMode::PlayOnce, 1.0f, true);
    ASSERT_NE(sample, nullptr);
    Frames(60);
    EXPECT_EQ(audio->playingSfxCount(), 1u);
    // Two seconds of a 0.2 s clip make about 10 rounds, and 9 leaves room for frame boundaries.
    // Each round shows up as a new start in the output, because the controller restarts the clip
    // itself.
    EXPECT_GE(Starts("Engine"), 9);
}

TEST_F(AudioControllerTest, MutedEffectsAreNeitherLoadedNorPlayedAndTheFlagIsSaved)
{
    bool raised = false;
    const auto connection = audio->OnSFXStateChangedEvent().Subscribe([&](bool muted) { raised = muted; });
    audio->SetAndSaveSFXMute(true);
    EXPECT_TRUE(raised);
    EXPECT_TRUE(saves->settings()->IsSfxMuted());
    EXPECT_FLOAT_EQ(audio->mixer().GetFloat("sfxVolume"), -144.0f);

    Transform& there = world.CreateObject("Ship")->transform();
    // Three ways in are tried while muted: by name, by a clip already in hand, and by position.
    // The two frames after them would bring out a start that was merely delayed.
    EXPECT_EQ(audio->PlaySFX(eAudioSfxName::RewardSfx, eAudioSfxPlayMode::PlayOnce), nullptr);
    EXPECT_EQ(audio->PlaySFX(Clip("Direct", 1.0), eAudioSfxPlayMode::Overlap), nullptr);
    audio->Play3DSFX(eAudioSfxName::TargetHitSfx, there, 0.3f);
    Frames(2);
    EXPECT_TRUE(output.playbacks().empty());
    // A count of zero shows that the mute is checked before the asset is fetched, so muted effects
    // cost no loading.
    EXPECT_EQ(AssetLoader::LoadCount("RewardSfxAudio"), 0);
    EXPECT_EQ(AssetLoader::LoadCount("TargetHitSfxAudio"), 0);

    audio->SetAndSaveSFXMute(false);
    // The same call that gave null above now plays, so the mute was the only thing holding it
    // back.
    EXPECT_NE(audio->PlaySFX(eAudioSfxName::RewardSfx, eAudioSfxPlayMode::PlayOnce), nullptr);
    EXPECT_EQ(Starts("RewardSfxAudio"), 1);
}

TEST_F(AudioControllerTest, AMissingClipIsWarnedAboutOnceAndLoadedOnceHoweverOftenItPlays)
{
    const AssetKey missing{"NoSuchClipAudio"};
    // Counts each warning that mentions the key, whichever part of the program logged it. The
    // number after the first round is therefore taken as the baseline instead of assuming exactly
    // one.
    const auto warnings = [this]
    {
        return std::count_if(log.entries.begin(), log.entries.end(),
                             [](const testing::LogEntry& entry) {
                                 return entry.type == eLogEntryType::Warning &&
                                        entry.text.find("NoSuchClipAudio") != std::string::npos;
                             });
    };
    Transform& there = world.CreateObject("Ship")->transform();
    std::ptrdiff_t afterFirstPlay = 0;
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(audio->PlaySFX(missing, eAudioSfxPlayMode::Overlap), nullptr);
        audio->Play3DSFX(missing, there.position(), 1.0f);
        audio->PlaySFX(eAudioSfxName::TargetHitSfx, eAudioSfxPlayMode::Overlap);
        Frames(1);
        // By now both the plain and the positional call have met the missing key once, so any
        // further warning means that one of them looked it up again.
        if (i == 0)
            afterFirstPlay = warnings();
    }
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "AudioController: no clip \"NoSuchClipAudio\""));
    EXPECT_EQ(warnings(), afterFirstPlay) << "later plays neither look the key up again nor warn";
    EXPECT_EQ(Starts("NoSuchClipAudio"), 0);
    // A clip that exists still plays every time, loaded once.
    EXPECT_EQ(Starts("TargetHitSfxAudio"), 5);
    // One load is held for all five plays, not one for each.
    EXPECT_EQ(AssetLoader::LoadCount("TargetHitSfxAudio"), 1);
}

TEST_F(AudioControllerTest, AMutedSoundtrackKeepsPlayingSilently)
{
    audio->PlayCrossfadeSoundtrack(eAudioSoundtrackName::WorldSoundtrack, AudioDefs::SoundtrackVolume);
    audio->SetAndSaveSoundtrackMuted(true);
    // Forty frames outlast the one-second cross-fade, so the silence measured below comes from the
    // mute and not from a fade that has barely begun.
    Frames(40);
    EXPECT_TRUE(audio->soundtrack().IsPlaying());
    EXPECT_TRUE(saves->settings()->IsSoundtrackMuted());
    // These are the gains after the mixer. The source plays on while both sides come out at zero,
    // so an unmuted track can go on from where it has got to.
    const auto [left, right] = audio->mixer().HeardGains(audio->soundtrack().source());
    EXPECT_EQ(left + right, 0.0f);
}

TEST_F(AudioControllerTest, PositionalEffectsFadeLinearlyBetweenFiftyAndSeventyAndPanToTheirSide)
{
    struct Case
    {
        glm::vec3 position;
        float gain;
        bool louderRight;
    };
    GameObject* listener = world.CreateObject("Listener");
    audio->AttachAudioListener(*listener);
    // The listener stands at the origin, so the distances are 10, 60 and 80. Up to 50 the gain is
    // 1, from 70 it is 0, and between them it falls in a straight line: (70 - 60) / (70 - 50) =
    // 0.5. Negative x lies to the left.
    for (const Case& c : {Case{{10, 0, 0}, 1.0f, true}, Case{{-60, 0, 0}, 0.5f, false}, Case{{0, 0, 80}, 0.0f, false}})
    {
        output.ClearHistory();
        audio->Play3DSFX(Clip("Hit", 1.0), c.position, 1.0f);
        Frames(1);
        // Calling back() on an empty list is undefined, so the test must stop here if no gain was
        // reported.
        ASSERT_FALSE(output.gainChanges().empty());
        const auto& heard = output.gainChanges().back();
        // The nearer side is heard at the roll-off's gain; the far side drops with the pan.
        EXPECT_NEAR(std::max(heard.left, heard.right), c.gain, 1e-3f) << c.position.x << "," << c.position.z;
        // At zero gain both sides are equal, so there is no louder side to compare.
        if (c.gain > 0.0f)
        {
            EXPECT_EQ(heard.right > heard.left, c.louderRight) << c.position.x;
        }
    }
    Frames(60);
    EXPECT_EQ(audio->oneShotCount(), 0u) << "one-shots are gone after their clip";
}

TEST_F(AudioControllerTest, TheCrossFadeStartsTheNewClipSilentAndRisesOverOneSecond)
{
    audio->PlayCrossfadeSoundtrack(eAudioSoundtrackName::WorldSoundtrack, AudioDefs::SoundtrackVolume);
    EXPECT_LT(audio->soundtrack().volume(), 0.05f) << "the first step is taken at once";
    Frames(15);
    // Fifteen frames are half of the one-second rise, so about half the target. The tolerance
    // covers the step already taken inside the call.
    EXPECT_NEAR(audio->soundtrack().volume(), AudioDefs::SoundtrackVolume / 2.0f, 0.05f);
    Frames(20);
    EXPECT_FLOAT_EQ(audio->soundtrack().volume(), AudioDefs::SoundtrackVolume);

    // The clip already playing: nothing restarts, nothing fades.
    const auto starts = output.playbacks().size();
    // The request for 0.1 is dropped along with the restart, so this call cannot be used to change
    // the volume of the track that is playing.
    audio->PlayCrossfadeSoundtrack(eAudioSoundtrackName::WorldSoundtrack, 0.1f);
    Frames(10);
    EXPECT_EQ(output.playbacks().size(), starts);
    EXPECT_FLOAT_EQ(audio->soundtrack().volume(), AudioDefs::SoundtrackVolume);
}

TEST_F(AudioControllerTest, FadesCallBackWhenDoneAndAZeroDurationOnlyCallsBack)
{
    audio->PlayCrossfadeSoundtrack(eAudioSoundtrackName::WorldSoundtrack, AudioDefs::SoundtrackVolume);
    Frames(40);
    int done = 0;
    // With no duration the callback runs inside the call itself, and both volumes, 0.5 and 0.2,
    // are ignored.
    audio->FadeSoundtrack(0.5f, 0.2f, 0.0f, [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(audio->soundtrack().volume(), AudioDefs::SoundtrackVolume);
    audio->FadeSoundtrack(0.5f, 0.2f, 1.0f, [&] { ++done; });
    // Twenty frames are 0.67 s of a one-second fade, so the count must still be 1; twenty more
    // pass the end, and it becomes 2.
    Frames(20);
    EXPECT_EQ(done, 1);
    Frames(20);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(audio->soundtrack().volume(), 0.2f);

    // Without a clip there is nothing to fade, and no callback.
    audio->StopAmbience();
    audio->FadeAmbient(0.0f, 1.0f, 1.0f, [&] { ++done; });
    Frames(40);
    EXPECT_EQ(done, 2);
}

} // namespace
} // namespace sf
