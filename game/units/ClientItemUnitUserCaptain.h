#pragma once
// A captain: the special ability, how fast it recharges and the damage table the shipyard shows.

#include "engine/core/RecordFields.h"
#include "game/units/ClientItemUnitUserComponent.h"
#include "game/units/StatData.h"

#include <memory>

namespace sf
{

class ClientItemUnitUserCaptain final : public ClientItemUnitUserComponent
{
public:
    eUnitUserComponentType componentType() const override { return eUnitUserComponentType::Captain; }

    const AssetKey& attackIconReference() const { return _attackIconReference; }
    // Seconds from empty to fully charged.
    float rechargeRate() const { return _rechargeRate; }
    // The character whose portrait the component screen shows.
    const std::string& characterInfo() const { return _characterInfo; }
    const StatData<>* attackData() const { return _attackData.get(); }

    static void DeclareFields(RecordFields<ClientItemUnitUserCaptain>& fields);

private:
    AssetKey _attackIconReference;
    float _rechargeRate = 0.0f;
    std::string _characterInfo;
    std::shared_ptr<const StatData<>> _attackData;
};

} // namespace sf
