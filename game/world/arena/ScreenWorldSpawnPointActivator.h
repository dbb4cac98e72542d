#pragma once
// Switches on every spawn point of one kind under its object when activated and switches them off when
// deactivated, leaving their occupants in the world. The points are found including hidden objects, since
// phases start hidden.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/world/arena/ScreenWorldActivator.h"

#include <vector>

namespace sf
{

template <typename TSpawnPoint> class ScreenWorldSpawnPointActivator : public ScreenWorldActivator
{
public:
    void Activate(ScreenWorldActivatorGroup& activatorGroup) override
    {
        if (_isActive)
            return;
        ScreenWorldActivator::Activate(activatorGroup);
        for (TSpawnPoint* point : spawnPoints())
            point->SetActive(false);
    }

    void Deactivate(ScreenWorldActivatorGroup& activatorGroup) override
    {
        if (!_isActive)
            return;
        ScreenWorldActivator::Deactivate(activatorGroup);
        for (TSpawnPoint* point : spawnPoints())
            point->SetInactive(false);
    }

    // Read at each use: the activator of a hidden phase never ran its Awake.
    std::vector<TSpawnPoint*> spawnPoints() const
    {
        std::vector<TSpawnPoint*> found;
        gameObject().GetComponentsInChildren(found, true);
        return found;
    }
};

} // namespace sf
