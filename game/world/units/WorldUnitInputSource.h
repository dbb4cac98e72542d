#pragma once
// The named axes and buttons the ships' input parts read ("MovementHorizontal", "AttackJoystick", ...): the
// world's virtual controls, with the HUD's special button "PlayerSpecial" joined to the captain's
// "CaptainAttackButton". Tests and the simulator may set axes and hold or release buttons directly. One per
// world, set as the world's service; a world without one reads every axis as 0 and no button as held.

#include "game/input/InputVirtualControls.h"

namespace sf
{

class WorldUnitInputSource : public InputVirtualControls
{
public:
    explicit WorldUnitInputSource(World& world);
    ~WorldUnitInputSource() override;

    static WorldUnitInputSource* Of(World& world);

    static constexpr const char* kHudSpecialButton = "PlayerSpecial";
};

} // namespace sf
