#pragma once
// A world bound to the thread over the shipped assets, with an asset loader, the tweens and a UI system on a
// 1920 × 1080 screen: what the real screens need to load and lay out.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

namespace sf::testing
{

struct ShippedUiWorld
{
    ShippedUiWorld() : catalog(AssetCatalog::FindDefaultRoot()), documents(world, registry, catalog)
    {
        world.SetService(&documents);
        ui.SetScreenSize(glm::vec2(1920, 1080));
    }

    World world;
    // The asset loader and the App's accessors work on the world bound to the thread.
    World::ThreadBinding binding{world};
    TypeRegistry registry;
    AssetCatalog catalog;
    DocumentLoader documents;
    TweenManager tweens{world};
    UISystem ui{world, &catalog};
};

} // namespace sf::testing
