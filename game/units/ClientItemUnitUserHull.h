#pragma once
// A hull: the ship itself. The shipyard reads its health and movement tables for display; the battle
// template carries calculators pointing at the same tables.

#include "engine/core/RecordFields.h"
#include "game/units/ClientItemUnitUserComponent.h"
#include "game/units/StatHealthData.h"
#include "game/units/StatMovementPropulsionData.h"

#include <memory>

namespace sf
{

class ClientItemUnitUserHull final : public ClientItemUnitUserComponent
{
public:
    eUnitUserComponentType componentType() const override { return eUnitUserComponentType::Hull; }

    // Left at a user's spawn point while it waits to be revived.
    const AssetKey& wreckageTemplateReference() const { return _wreckageTemplateReference; }
    const AssetKey& uiRenderTemplateReference() const { return _uiRenderTemplateReference; }
    const AssetKey& portraitSpriteReference() const { return _portraitSpriteReference; }
    const StatHealthData* healthData() const { return _healthData.get(); }
    const StatMovementPropulsionData* movementData() const { return _movementData.get(); }

    // Stat tables are loaded by key as the record is read.
    static void DeclareFields(RecordFields<ClientItemUnitUserHull>& fields);

private:
    AssetKey _wreckageTemplateReference;
    AssetKey _uiRenderTemplateReference;
    AssetKey _portraitSpriteReference;
    std::shared_ptr<const StatHealthData> _healthData;
    std::shared_ptr<const StatMovementPropulsionData> _movementData;
};

} // namespace sf
