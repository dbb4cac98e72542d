/*
 * Makes the cutscene types known by name so that content can use them. Components go into the
 * registry passed in, on each call, while timeline kinds go into one shared table.
 */
#include "game/cutscenes/TimelineClipComponents.h"

#include "engine/core/TypeRegistry.h"
#include "engine/timeline/TimelineKinds.h"
#include "game/cutscenes/TimelineAudioSfxClip.h"
#include "game/cutscenes/TimelineCameraBrainBinding.h"
#include "game/cutscenes/TimelineDialogueClip.h"
#include "game/cutscenes/TimelineHaltClip.h"
#include "game/cutscenes/TimelineIdReceiver.h"
#include "game/cutscenes/TimelineMarkers.h"
#include "game/cutscenes/TimelineOnNotifyEvent.h"

#include <mutex>

namespace sf
{

void RegisterTimelineClipComponents(TypeRegistry& registry)
{
    registry.Register<TimelineIdReceiver>("TimelineIdReceiver");
    registry.Register<TimelineOnNotifyEvent>("TimelineOnNotifyEvent");
    registry.Register<TimelineCameraBrainBinding>("TimelineCameraBrainBinding");

    // Timeline kinds are the run's, not one registry's: added once, whichever registry comes first.
    static std::once_flag added;
    // A call with a second registry still registers the components above but skips this block, and
    // a call from another thread waits until the block has finished.
    std::call_once(
        added,
        []
        {
            TimelineKinds& kinds = TimelineKinds::Shared();
            kinds.AddTrackKind(TimelineDialogueClip::kTrackKind, &TimelineDialogueClip::BuildTrackMixer);
            kinds.AddTrackKind(TimelineAudioSfxClip::kTrackKind);
            kinds.AddClipKind("TimelineHaltClip", &TimelineHaltClip::Read);
            // The last argument ties the clip kind to its track kind; the halt clip above passes
            // none.
            kinds.AddClipKind("TimelineDialogueClip", &TimelineDialogueClip::Read, TimelineDialogueClip::kTrackKind);
            kinds.AddClipKind("TimelineAudioSfxClip", &TimelineAudioSfxClip::Read, TimelineAudioSfxClip::kTrackKind);
            AddTimelineMarkerKinds(kinds);
        });
}

} // namespace sf
