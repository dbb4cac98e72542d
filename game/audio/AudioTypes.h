#pragma once
// Names of the game's sounds. A clip is loaded by the key "<name>Audio".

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

std::string_view ToText(eAudioSfxName name);

} // namespace sf
