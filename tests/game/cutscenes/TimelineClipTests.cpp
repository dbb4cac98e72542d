/*
 * Plays short cutscene timelines frame by frame and checks what their clips and markers do to
 * screens, events and sounds. Content is written as inline JSON, parsed by one shared helper into
 * an immutable asset, handed to a director and then advanced in steps of 0.1 s. Dialogue and halt
 * clips hold the playhead by changing the director's own duration and wrap mode, so several tests
 * check that both return to their old values. The parameterised part feeds malformed clips to the
 * same parser and expects an error that locates the fault. Sound tests count what the audio
 * controller is playing while the playhead is inside or outside a clip.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/audio/AudioController.h"
#include "game/cutscenes/ScreenDialogueInitialiseData.h"
#include "game/cutscenes/TimelineAudioSfxClip.h"
#include "game/cutscenes/TimelineClipComponents.h"
#include "game/cutscenes/TimelineDialogueClip.h"
#include "game/cutscenes/TimelineHaltClip.h"
#include "game/cutscenes/TimelineIdReceiver.h"
#include "game/cutscenes/TimelineOnNotifyEvent.h"
#include "game/save/SaveDataController.h"
#include "tests/game/AudioTestWorld.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sf
{
namespace
{

// Parses the JSON under the fixed file name Cutscene.json, which is the name the refusal tests
// look for in error text. The asset is const and shared, so several directors can play the same
// one.
std::shared_ptr<const TimelineAsset> Timeline(const char* json)
{
    // One registry serves all calls and lives until the process ends, so it outlasts the assets
    // parsed here. The registration below runs again on each call, so it has to tolerate being
    // repeated on the same registry.
    static TypeRegistry kinds;
    RegisterTimelineClipComponents(kinds);
    return std::make_shared<const TimelineAsset>(TimelineAsset::FromJson(Json::parse(json), "Cutscene.json"));
}

// A 20 s cutscene whose first mate speaks from 10 to 12 s, with a halt clip at 15 to 18 s holding at 16 s.
constexpr const char* kCutscene = R"({"duration": 20, "tracks": [
    {"name": "Talk", "kind": "TimelineDialogueTrack",
     "clips": [{"start": 10, "duration": 2, "kind": "TimelineDialogueClip", "_dialogueId": "DialogueJorosRestOnboarding1"}]},
    {"name": "Hold", "clips": [{"start": 15, "duration": 3, "kind": "TimelineHaltClip", "_haltDuration": 16}]}]})";

// A world with a screen controller and a Dialogue screen, and a cutscene director on its own object.
class CutsceneClipTest : public testing::ScreenTest
{
protected:
    // Member initialisers run before this body, so the asset is already parsed when Director()
    // hands it to the new component.
    CutsceneClipTest()
    {
        RegisterTimelineClipComponents(registry);
        SetUpScreens({eScreenType::WorldPlunder, eScreenType::Dialogue});
        // The world screen is brought up and settled first, so a dialogue opened later has a
        // screen beneath it that can become Cached and later Active again.
        controller->QueueActivation(eScreenType::WorldPlunder);
        Settle();
        director = Director("Cutscene");
    }
    // Gives each director an object of its own but the same asset. Whatever a clip changes while
    // playing must therefore live in the director, not in the timeline.
    TimelineDirector* Director(const char* name)
    {
        auto* added = world.CreateObject(name)->AddComponent<TimelineDirector>();
        added->SetTimeline(asset);
        return added;
    }
    // Plays whole seconds of frames of 0.1 s.
    void Seconds(double seconds)
    {
        // Adding 0.5 before the cast rounds to the nearest frame count instead of cutting down:
        // 10.5 s becomes 105.5 and then 105 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i)
            Frames(1, 0.1f);
    }
    // Looks up the behaviour this particular director made for the first clip of the first track,
    // the dialogue clip in kCutscene. The result is null when the director has no behaviour for
    // that clip or has one of another type, and the callers dereference it unchecked.
    TimelineDialogueClipBehaviour* DialogueBehaviour(TimelineDirector& player) const
    {
        return dynamic_cast<TimelineDialogueClipBehaviour*>(player.playable(asset->tracks()[0].clips[0]));
    }

    // Declared with its initialiser because the constructor body already needs it. Index 0, 0 in
    // DialogueBehaviour depends on the track order of this JSON.
    std::shared_ptr<const TimelineAsset> asset = Timeline(kCutscene);
    TimelineDirector* director = nullptr;
};

TEST_F(CutsceneClipTest, DialogueClipHoldsJustBeforeItsEndUntilTheDialogueScreenCloses)
{
    // The clip starts at 10 s, so 10.5 s of frames leaves half a second for the screen to be
    // queued and shown.
    director->Play();
    Seconds(10.5);
    auto* dialogue = Screen(eScreenType::Dialogue);
    ASSERT_NE(dialogue, nullptr) << "queued when the clip starts";
    auto data = std::dynamic_pointer_cast<ScreenDialogueInitialiseData>(dialogue->setUpData);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->dialogueId(), "DialogueJorosRestOnboarding1");
    // The clip learns of the closing by listening to the screen, so the set-up data carries an
    // empty completion callback.
    EXPECT_FALSE(data->onComplete()) << "the clip waits on the screen, not on a callback";
    EXPECT_EQ(Screen(eScreenType::WorldPlunder)->status(), eScreenStatus::Cached);

    // By now 15.5 s of frames have run, yet the playhead stands just short of 12. Stopping 1e-12
    // early keeps it inside the clip, since reaching the end would leave the clip and finish the
    // wait.
    Seconds(5);
    EXPECT_EQ(director->playhead(), 12.0 - 1e-12);
    EXPECT_LT(director->playhead(), 12.0);
    // A held director still counts as playing, so code that looks at the state can't tell a hold
    // from ordinary playback.
    EXPECT_EQ(director->state(), eTimelinePlayState::Playing);

    // Closing the screen is what releases the hold. The frames after Settle then show the playhead
    // moving on past 12.
    controller->QueueDeactivation(*dialogue);
    Settle();
    Seconds(1);
    EXPECT_GT(director->playhead(), 12.0) << "runs on past the clip once the dialogue closed";
    EXPECT_FALSE(DialogueBehaviour(*director)->isListening());
    EXPECT_EQ(director->duration(), 20.0) << "the timeline's own length is back";
}

// Resuming inside a held clip must not start the clip's work afresh. Two things could go wrong: a
// second dialogue could be queued, or the shortened duration could be saved as the length to
// restore.
TEST_F(CutsceneClipTest, ADialogueHeldOnAPausedAndResumedDirectorStillLetsGoOnce)
{
    director->Play();
    Seconds(11);
    director->Pause();
    Seconds(1);
    director->Resume();
    // Adds the waiting requests to the one in progress, so a dialogue that had just left the queue
    // and was being opened would still be noticed.
    EXPECT_EQ(controller->queuedCount() + (controller->isBusy() ? 1 : 0), 0) << "the resume opened no second dialogue";
    // Without the hold these 2 s would carry the playhead from about 11 to 13, so the clip is
    // still waiting when the dialogue closes.
    Seconds(2);
    controller->QueueDeactivation(*Screen(eScreenType::Dialogue));
    Settle();
    Seconds(1);
    EXPECT_GT(director->playhead(), 12.0);
    EXPECT_EQ(director->duration(), 20.0) << "the resume remembered no halt as the length to go back to";
}

// The dialogue screen outlives the director here. The behaviour must drop its subscription on the
// way out, or closing the screen would call into a destroyed object.
TEST_F(CutsceneClipTest, ADirectorDestroyedWhileItsDialogueShowsLeavesNoListenerBehind)
{
    director->Play();
    Seconds(11);
    // Confirms that a listener really exists before the destroy; otherwise the rest would pass
    // without proving anything.
    ASSERT_TRUE(DialogueBehaviour(*director)->isListening());
    // The director pointer must not be used after this. The single frame that follows gives the
    // world a chance to finish the removal before the screen closes.
    director->gameObject().Destroy();
    Frames(1);
    // Closing the dialogue afterwards reaches nothing that is gone (a sanitizer build sees any touch).
    controller->QueueDeactivation(*Screen(eScreenType::Dialogue));
    Settle();
    Seconds(1);
    EXPECT_EQ(Screen(eScreenType::WorldPlunder)->status(), eScreenStatus::Active);
}

// Covers a halt that has no screen to release it, together with a second director that shares the
// asset but is never played.
TEST_F(CutsceneClipTest, PlainHaltHoldsUntilStoppedAndEachDirectorKeepsItsOwnHalt)
{
    TimelineDirector* other = Director("OtherShip");
    director->Play();
    Seconds(10.5);
    // The dialogue has to be closed first, or the playhead would stay just before 12 and never get
    // to the halt clip at 15.
    controller->QueueDeactivation(*Screen(eScreenType::Dialogue));
    Settle();
    // Ten more seconds from about 12 would run past the 20 s end, so standing at exactly 16 shows
    // that the hold works.
    Seconds(10);
    EXPECT_EQ(director->playhead(), 16.0) << "held at the halt time inside the clip";
    EXPECT_EQ(other->duration(), 20.0) << "the shared asset and other directors are untouched";
    // Stop is the release for a plain halt. It has to undo both the changed duration and the
    // changed wrap mode, or the next playback would begin with the halt's settings.
    director->Stop();
    EXPECT_EQ(director->duration(), 20.0);
    EXPECT_EQ(director->wrapMode(), eTimelineWrapMode::None);
}

// A dialogue that can't open would never close either, so waiting for it would freeze the cutscene
// for good. The clip logs a warning and lets the playhead run on.
TEST_F(CutsceneClipTest, WithoutADialogueScreenTheCutsceneDoesNotWait)
{
    testing::LogCapture log;
    // Replaces the screen links the fixture set up with an empty set, and does so before Play so
    // that the clip finds no Dialogue screen when it starts.
    ScreenDefs::SetSceneLinkInfo(std::make_shared<ScreenSceneLinkInfo>());
    director->Play();
    Seconds(12.5);
    EXPECT_GT(director->playhead(), 12.0);
    EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "no Dialogue screen"));
}

// One malformed timeline: the suffix of the test's name, a JSON fragment for the track, and a
// piece of text the error must contain.
struct BadClipCase
{
    // Becomes part of the generated test name, so GoogleTest needs it to be unique and made of
    // letters and digits.
    const char* name;
    // Pasted into a track object after its name and a comma, so it holds key and value pairs
    // without the surrounding braces.
    const char* track;
    const char* message;
};

class BadCutsceneClipTest : public ::testing::TestWithParam<BadClipCase>
{
};

TEST_P(BadCutsceneClipTest, IsRefusedNamingTheClip)
{
    // The fragment lands inside the track's braces, and the added tail closes the track, the list
    // and the document.
    const std::string json = std::string(R"({"duration": 5, "tracks": [{"name": "T", )") + GetParam().track + "}]}";
    try
    {
        Timeline(json.c_str());
        // Reached when parsing succeeds. FAIL records the failure and returns, so bad content that
        // is accepted can't pass unnoticed. An exception of another type isn't caught here and is
        // reported by GoogleTest as a failure.
        FAIL() << "accepted";
    }
    catch (const ContentError& e)
    {
        const std::string what = e.what();
        // The prefix must carry both the file name and the track's index, which is 0 because each
        // case has a single track.
        EXPECT_NE(what.find("Cutscene.json: track 0: "), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

// Each case breaks one rule: a clip on a track of the wrong kind, a required key left out, a
// misspelt key, or a value that isn't accepted. A misspelt key has to be an error, since ignoring
// it would silently drop the halt time.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadCutsceneClipTest,
    ::testing::Values(
        BadClipCase{"DialogueOffItsTrack",
                    R"("clips": [{"start": 0, "duration": 1, "kind": "TimelineDialogueClip", "_dialogueId": "D"}])",
                    "TimelineDialogueTrack"},
        BadClipCase{
            "DialogueWithoutId",
            R"("kind": "TimelineDialogueTrack", "clips": [{"start": 0, "duration": 1, "kind": "TimelineDialogueClip"}])",
            "_dialogueId"},
        BadClipCase{"MisspeltHalt",
                    R"("clips": [{"start": 0, "duration": 1, "kind": "TimelineHaltClip", "_haltDuraton": 1}])",
                    "unknown key \"_haltDuraton\""},
        BadClipCase{"SoundWithABadPlayMode",
                    R"("kind": "TimelineAudioControllerTrack", "clips": [{"start": 0, "duration": 1,
                        "kind": "TimelineAudioSfxClip", "_audioClip": "WaterHitSfxAudio", "_playMode": "Twice"}])",
                    "_playMode"},
        BadClipCase{"IdMarkerWithoutId", R"("markers": [{"time": 1, "name": "TimelineIdMarker"}])", "_triggerId"},
        BadClipCase{"WeaponMarkerNamingNothing",
                    R"("markers": [{"time": 1, "name": "TimelineWeaponTriggerMarker", "_weaponTriggers": [""]}])",
                    "_weaponTriggers"}),
    [](const auto& info) { return std::string(info.param.name); });

// Records what reaches the receivers of a director's object.
class CutsceneMarkerTest : public ::testing::Test
{
protected:
    CutsceneMarkerTest()
    {
        // The marker and clip kinds are registered before the timeline is parsed and the director
        // gets it.
        RegisterTimelineClipComponents(registry);
        cutscene = world.CreateObject("Cutscene");
        director = cutscene->AddComponent<TimelineDirector>();
        // The first marker is a plain one whose name equals the id carried by the second. A
        // receiver that compared names instead of looking at the marker's kind would therefore
        // report RequestSpawn twice.
        director->SetTimeline(Timeline(R"({"duration": 1, "tracks": [{"markers": [
            {"time": 0.1, "name": "RequestSpawn"},
            {"time": 0.2, "name": "TimelineIdMarker", "_triggerId": "RequestSpawn"},
            {"time": 0.3, "name": "TimelineItemSpawnMarker", "_itemSpawnPoint": "Loot"},
            {"time": 0.4, "name": "TimelineIdMarker", "_triggerId": "Finished"}]}]})"));
    }

    World world;
    TypeRegistry registry;
    GameObject* cutscene = nullptr;
    TimelineDirector* director = nullptr;
};

TEST_F(CutsceneMarkerTest, IdReceiverPassesOnlyIdMarkersAndOnNotifyForwardsEveryMarker)
{
    // Both receivers sit on the director's own object, which is where its markers are delivered.
    auto* ids = cutscene->AddComponent<TimelineIdReceiver>();
    auto* all = cutscene->AddComponent<TimelineOnNotifyEvent>();
    std::vector<std::string> heard;
    std::vector<std::string> forwarded;
    // Content binds the events; code can listen to the forwarder too.
    auto forwarding =
        all->notifyEvent().Subscribe([&](TimelineDirector&, const TimelineMarker& marker, GameObject& context)
                                     { forwarded.push_back(marker.name + "@" + context.name()); });
    GameObject* effect = world.CreateObject("Effect");
    struct Handler final : Component
    {
        // Exposes the method under a string name, which lets a binding from content find it
        // without knowing the C++ type.
        static void RegisterType(TypeBuilder<Handler>& type) { type.Method("Trigger", &Handler::Trigger); }
        void Trigger(std::string id) { heard->push_back(id); }
        // Points at the test's local list, so it must be set before the first marker fires.
        std::vector<std::string>* heard = nullptr;
    };
    registry.Register<Handler>("TestTriggerHandler");
    // The component is made by its registered name, the same name the binding below uses to find
    // it on the Effect object.
    auto* handler = static_cast<Handler*>(effect->AttachComponent(registry.Create("TestTriggerHandler"), 0));
    handler->heard = &heard;
    // No fixed argument is given, so Trigger receives the id that the event passes, as the two
    // different strings heard later show.
    ids->notifyEvent().AddBinding(PersistentBinding{effect, "TestTriggerHandler", "Trigger", std::nullopt}, &registry);

    director->Play();
    // Six ticks of 0.1 s reach 0.6 s, comfortably beyond the last marker at 0.4 s but short of the
    // 1 s end.
    for (int i = 0; i < 6; ++i)
        world.Tick(0.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"RequestSpawn", "Finished"})) << "the plain named marker is ignored";
    EXPECT_EQ(forwarded, (std::vector<std::string>{"RequestSpawn@Cutscene", "TimelineIdMarker@Cutscene",
                                                   "TimelineItemSpawnMarker@Cutscene", "TimelineIdMarker@Cutscene"}));
    // Index 1 is the marker at 0.2 s, as the list is ordered by time.
    EXPECT_EQ(director->timeline()->markersByTime()[1].notification->notificationId(), 0);
}

// The sound effects of the default catalog, on a null output that records what starts.
class CutsceneSoundTest : public ::testing::Test, protected testing::AudioTestWorld
{
protected:
    CutsceneSoundTest()
    {
        // The audio controller is published as a world service before any clip plays.
        world.SetService<AudioController>(audio);
        cutscene = world.CreateObject("Cutscene");
        // A child of the cutscene object, placed away from the origin, for clips that name a
        // parent to play at.
        world.CreateObject("Raider", cutscene)->transform().SetPosition({30.0f, 0.0f, 40.0f});
        director = cutscene->AddComponent<TimelineDirector>();
    }
    // The settings are appended straight after the _audioClip value, so a non-empty string must
    // begin with a comma. The clip covers 0.5 to 1.5 s of a 3 s timeline.
    void Play(const std::string& clipSettings)
    {
        director->SetTimeline(
            Timeline((R"({"duration": 3, "tracks": [{"kind": "TimelineAudioControllerTrack", "clips": [
            {"start": 0.5, "duration": 1, "kind": "TimelineAudioSfxClip", "_audioClip": "WaterHitSfxAudio")" +
                      clipSettings + "}]}]}")
                         .c_str()));
        director->Play();
    }
    void Seconds(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i)
            world.Tick(0.1f);
    }

    GameObject* cutscene = nullptr;
    TimelineDirector* director = nullptr;
};

TEST_F(CutsceneSoundTest, WithoutAParentTheSoundIsAPlainEffectWithItsPlayMode)
{
    // At 0.7 s the playhead is 0.2 s into the clip. With no parent named, the sound is counted
    // among the playing effects and not among the one-shots.
    Play(R"(, "_playMode": "Overlap", "_volume": 0.5)");
    Seconds(0.7f);
    EXPECT_EQ(audio->playingSfxCount(), 1u);
    EXPECT_EQ(audio->oneShotCount(), 0u) << "not positional";
}

TEST_F(CutsceneSoundTest, WithAParentTheSoundPlaysOnceWhereTheParentIs)
{
    // Naming a parent sends the sound down the positional path, where it counts as a single
    // one-shot and the loop setting has no effect.
    Play(R"(, "_parentTransform": "Raider", "_loop": true)");
    Seconds(0.7f);
    EXPECT_EQ(audio->playingSfxCount(), 0u) << "the positional path knows no loop";
    EXPECT_EQ(audio->oneShotCount(), 1u);
}

TEST_F(CutsceneSoundTest, ALoopingSoundStopsWhenItsClipPausesOrTheCutsceneStops)
{
    Play(R"(, "_loop": true)");
    Seconds(0.7f);
    EXPECT_EQ(audio->playingSfxCount(), 1u);
    // Brings the playhead to 1.7 s, past the clip's end at 1.5. A looping sound wouldn't end by
    // itself, so the clip has to stop it.
    Seconds(1.0f);
    EXPECT_EQ(audio->playingSfxCount(), 0u) << "the playhead left the clip";

    // Stop also rewinds. Play then needs 0.7 s to be inside the clip again, whereas going on from
    // 1.7 s would end at 2.4 s with nothing playing.
    director->Stop();
    director->Play();
    Seconds(0.7f);
    ASSERT_EQ(audio->playingSfxCount(), 1u);
    // Here the playhead is still inside the clip, so the sound ends because of Stop and not
    // because the clip was left.
    director->Stop();
    EXPECT_EQ(audio->playingSfxCount(), 0u) << "stopped with the cutscene";
}

} // namespace
} // namespace sf
