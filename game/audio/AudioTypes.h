#pragma once
// Names of the game's sounds and how an effect plays. A clip is loaded by the key "<name>Audio".

#include <string_view>

namespace sf
{

enum class eAudioSfxName
{
    None = 0,
    GenericButtonSfx = 1,
    SkipDialogueSfx = 2,
    CannonTriggerSfx = 3,
    TargetHitSfx = 4,
    WaterHitSfx = 5,
    VessleBumpSfx = 6,
    CollectGoldSfx = 7,
    RewardSfx = 8,
    SpecialBoostSfx = 9,
    SpecialAreaOfEffectShockSfx = 10,
    ReloadSfx = 11,
    InsufficientEnergySfx = 12,
    SpecialFullyChargedSfx = 13,
    RewardFanfareSfx = 14,
    IndividualRewardSfx = 15
};

enum class eAudioSoundtrackName
{
    None = 0,
    WorldSoundtrack = 1
};

enum class eAudioAmbienceName
{
    None = 0,
    SeaAmbiance = 1
};

enum class eAudioSfxPlayMode
{
    // Nothing when the clip is already playing.
    PlayOnce = 0,
    // Always a new playback beside any other.
    Overlap = 1,
    // The playing one jumps back to its start.
    SkipToStart = 2
};

enum class eAudioSnapshotType
{
    Default = 0
};

std::string_view ToText(eAudioSfxName name);
std::string_view ToText(eAudioSoundtrackName name);
std::string_view ToText(eAudioAmbienceName name);

} // namespace sf
