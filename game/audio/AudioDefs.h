#pragma once
// The soundtrack's and the sea's levels and how long they take to change.

namespace sf
{

struct AudioDefs
{
    static constexpr float SoundtrackVolume = 0.5f;
    static constexpr float SoundtrackVolumeBackground = 0.2f;
    static constexpr float SoundtrackFadeDuration = 1.0f;
    static constexpr float SeaAmbianceVolume = 0.1f;
};

} // namespace sf
