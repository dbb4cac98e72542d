#pragma once
// What every user ship component definition has: its catalog id, shipyard order, starting perks and the
// assets that show it. The hull, weapon and captain add their own parts.

#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/RecordFields.h"
#include "game/units/UnitTypes.h"

#include <string>
#include <vector>

namespace sf
{

class ClientItemUnitUserComponent
{
public:
    virtual ~ClientItemUnitUserComponent() = default;
    virtual eUnitUserComponentType componentType() const = 0;

    // Equals the item id in the backend's catalog.
    const std::string& id() const { return _id; }
    // Ascending sort key of the shipyard's cards.
    int displayOrder() const { return _displayOrder; }
    // Perk ids a user gets as active, not picked, when its battle data is built.
    const std::vector<std::string>& startingPerks() const { return _startingPerks; }
    const AssetKey& cardIconReference() const { return _cardIconReference; }
    // The whole ship for a hull, the weapon for a weapon, the ability for a captain.
    const AssetKey& battleTemplateReference() const { return _battleTemplateReference; }
    const AssetKey& displayTemplateReference() const { return _displayTemplateReference; }

    // The keys every kind shares; each kind inherits them.
    static void DeclareFields(RecordFields<ClientItemUnitUserComponent>& fields);

protected:
    std::string _id;
    int _displayOrder = 0;
    std::vector<std::string> _startingPerks;
    AssetKey _cardIconReference;
    AssetKey _battleTemplateReference;
    AssetKey _displayTemplateReference;
};

} // namespace sf
