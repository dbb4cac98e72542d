/*
 * Shows a dialogue while the cutscene is held, using the halt of the base class. Play applies the
 * halt, subscribes to closing screens and queues the Dialogue screen; the closing handler then
 * only clears the request to halt. The base class gives the director its old duration and wrap
 * mode back when it next processes a frame. The halt time comes from the track mixer, which must
 * therefore run before the clip plays.
 */
#include "game/cutscenes/TimelineDialogueClip.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/timeline/TimelineKinds.h"
#include "game/content/AssetLoader.h"
#include "game/cutscenes/ScreenDialogueInitialiseData.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenDefs.h"

#include <fmt/format.h>

namespace sf
{

namespace
{

// The screen controller, when a Dialogue screen scene is linked and catalogued; else null.
ScreenController* DialogueScreens(World& world)
{
    ScreenController* screens = world.service<ScreenController>();
    const ScreenSceneLinkInfo* links = ScreenDefs::sceneLinkInfo();
    // Missing links give an empty key, which the check below treats like a scene that is not
    // linked.
    const AssetKey scene = links != nullptr ? links->GetSceneReferenceForType(eScreenType::Dialogue) : AssetKey{};
    const AssetCatalog* catalog = AssetLoader::catalog();
    if (screens == nullptr || scene.empty() || catalog == nullptr || !catalog->Contains(scene.key))
        return nullptr;
    return screens;
}

} // namespace

void TimelineDialogueClipBehaviour::OnBehaviourPlay(const TimelineFrame& frame)
{
    // Read before `ApplyHalt`, which sets the same flag; read afterwards, a first play would look
    // like a resume and no dialogue would open.
    const bool isResume = requireHalt();
    ApplyHalt();
    // A resume of the director plays the clip again; its dialogue is already up.
    if (isResume)
        return;
    ScreenController* screens = DialogueScreens(frame.director.world());
    if (screens == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kCutscene,
                            fmt::format("{}: no Dialogue screen to show \"{}\"; the cutscene goes on as if it was read",
                                        frame.director.gameObject().Path(), _dialogueId));
        // The halt applied above stays on the director until the next processed frame sees the
        // cleared flag and removes it.
        ReleaseHalt();
        return;
    }
    // Subscribed before the screen is queued, so its closing cannot come before there is a
    // listener.
    _screenDeactivateFinishedConnection = screens->screenDeactivateFinishedEvent().Subscribe(
        [this](ScreenBase& screen) { ScreenDeactivateFinishedHandler(screen.screenType() == eScreenType::Dialogue); });
    screens->QueueActivation(eScreenType::Dialogue, {},
                             std::make_shared<ScreenDialogueInitialiseData>(_dialogueId, nullptr), PlainEffect(),
                             PlainEffect(), eScreenActivationTransitionType::CacheCurrent);
}

void TimelineDialogueClipBehaviour::ScreenDeactivateFinishedHandler(bool isDialogueScreen)
{
    // Any dialogue closing releases the hold, not only the one this clip opened.
    if (!isDialogueScreen)
        return;
    // One closing is enough; dialogues that close later no longer reach this clip.
    _screenDeactivateFinishedConnection.Disconnect();
    ReleaseHalt();
}

std::shared_ptr<const TimelineClipAsset> TimelineDialogueClip::Read(const Json& json, const std::string& where)
{
    TimelineKinds::CheckKeys(json, {"_haltDuration", "_dialogueId"}, where);
    auto clip = std::make_shared<TimelineDialogueClip>();
    clip->ReadHalt(json, where);
    if (!json.contains("_dialogueId") || !json["_dialogueId"].is_string() ||
        json["_dialogueId"].get<std::string>().empty())
        throw ContentError(where + ": a dialogue clip needs its \"_dialogueId\"");
    clip->_dialogueId = json["_dialogueId"].get<std::string>();
    return clip;
}

void TimelineDialogueClip::BuildTrackMixer(const TimelineTrack& track, std::span<TimelinePlayable* const> clips)
{
    // Playables and track clips are paired by index, up to the shorter list. A clip ending at 4 s
    // halts a hair before 4, whatever "_haltDuration" its JSON gave.
    for (std::size_t i = 0; i < clips.size() && i < track.clips.size(); ++i)
        if (auto* dialogue = dynamic_cast<TimelineDialogueClipBehaviour*>(clips[i]))
            dialogue->SetHaltDuration(track.clips[i].end() - kHaltBeforeEnd);
}

std::unique_ptr<TimelinePlayable> TimelineDialogueClip::CreatePlayable(TimelineDirector& director) const
{
    return std::make_unique<TimelineDialogueClipBehaviour>(&director, haltDuration(), _dialogueId);
}

} // namespace sf
