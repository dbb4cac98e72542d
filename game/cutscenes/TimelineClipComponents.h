#pragma once
// Registers the cutscene timeline kinds: the receivers "TimelineIdReceiver", "TimelineOnNotifyEvent" and
// "TimelineCameraBrainBinding"; and, once per run, the clip kinds "TimelineHaltClip", "TimelineDialogueClip",
// "TimelineAudioSfxClip", their tracks "TimelineDialogueTrack" and "TimelineAudioControllerTrack", and the
// markers of TimelineMarkers.h.

namespace sf
{

class TypeRegistry;

void RegisterTimelineClipComponents(TypeRegistry& registry);

} // namespace sf
