#pragma once
// A weapon: its firing rhythm and ammunition, and the attack table the shipyard shows.

#include "engine/core/RecordFields.h"
#include "game/units/ClientItemUnitUserComponent.h"
#include "game/units/StatData.h"

#include <memory>

namespace sf
{

class ClientItemUnitUserWeapon final : public ClientItemUnitUserComponent
{
public:
    eUnitUserComponentType componentType() const override { return eUnitUserComponentType::Weapon; }

    const AssetKey& portraitSpriteReference() const { return _portraitSpriteReference; }
    // Seconds between two firings.
    float rateOfFire() const { return _rateOfFire; }
    int ammoCount() const { return _ammoCount; }
    // Seconds to regain one unit of ammunition.
    float reloadRate() const { return _reloadRate; }
    // Seconds before reloading starts once the ammunition falls below one.
    float depleteDelay() const { return _depleteDelay; }
    const StatData<>* attackData() const { return _attackData.get(); }

    static void DeclareFields(RecordFields<ClientItemUnitUserWeapon>& fields);

private:
    AssetKey _portraitSpriteReference;
    float _rateOfFire = 0.0f;
    int _ammoCount = 0;
    float _reloadRate = 0.0f;
    float _depleteDelay = 0.0f;
    std::shared_ptr<const StatData<>> _attackData;
};

} // namespace sf
