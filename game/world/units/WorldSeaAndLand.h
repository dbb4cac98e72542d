#pragma once
// The sea's trigger volume and the land masses of a battle world: a splash where anything enters the
// sea, an impact where any body runs into land.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"

namespace sf
{

class WorldSea : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldSea>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AssetKey _vfxHit;
    ScopedConnection _enterConnection;
};

class WorldLandmass : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldLandmass>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AssetKey _vfxHit;
    ScopedConnection _collisionConnection;
};

} // namespace sf
