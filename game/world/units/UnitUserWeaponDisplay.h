#pragma once
// The root of a weapon's display template: the model mounted on a hull display outside battle. It has no
// behaviour; the hull display finds, keeps and releases it by this component.

#include "engine/core/Component.h"

namespace sf
{

class UnitUserWeaponDisplay final : public Component
{
public:
    static void RegisterType(TypeBuilder<UnitUserWeaponDisplay>& type);
};

} // namespace sf
