/*
 * Turns the sound enums into text. The returned views point at string literals, so they stay valid
 * for the whole run.
 */
#include "game/audio/AudioTypes.h"

namespace sf
{

// The text must keep its exact spelling: with the key rule in the header, ReloadSfx leads to the
// clip key ReloadSfxAudio, so editing a string changes which clip is looked up.
std::string_view ToText(eAudioSfxName name)
{
    switch (name)
    {
    case eAudioSfxName::None:
        return "None";
    case eAudioSfxName::GenericButtonSfx:
        return "GenericButtonSfx";
    case eAudioSfxName::SkipDialogueSfx:
        return "SkipDialogueSfx";
    case eAudioSfxName::CannonTriggerSfx:
        return "CannonTriggerSfx";
    case eAudioSfxName::TargetHitSfx:
        return "TargetHitSfx";
    case eAudioSfxName::WaterHitSfx:
        return "WaterHitSfx";
    case eAudioSfxName::VessleBumpSfx:
        return "VessleBumpSfx";
    case eAudioSfxName::CollectGoldSfx:
        return "CollectGoldSfx";
    case eAudioSfxName::RewardSfx:
        return "RewardSfx";
    case eAudioSfxName::SpecialBoostSfx:
        return "SpecialBoostSfx";
    case eAudioSfxName::SpecialAreaOfEffectShockSfx:
        return "SpecialAreaOfEffectShockSfx";
    case eAudioSfxName::ReloadSfx:
        return "ReloadSfx";
    case eAudioSfxName::InsufficientEnergySfx:
        return "InsufficientEnergySfx";
    case eAudioSfxName::SpecialFullyChargedSfx:
        return "SpecialFullyChargedSfx";
    case eAudioSfxName::RewardFanfareSfx:
        return "RewardFanfareSfx";
    case eAudioSfxName::IndividualRewardSfx:
        return "IndividualRewardSfx";
    }
    // Reached only by a number outside the enumerators, such as 16 cast to the enum.
    return "Unknown";
}

std::string_view ToText(eAudioSoundtrackName name)
{
    // A value that is not WorldSoundtrack reads as None, with no Unknown as for effects.
    return name == eAudioSoundtrackName::WorldSoundtrack ? "WorldSoundtrack" : "None";
}

std::string_view ToText(eAudioAmbienceName name)
{
    return name == eAudioAmbienceName::SeaAmbiance ? "SeaAmbiance" : "None";
}

} // namespace sf
