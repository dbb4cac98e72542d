#pragma once
// A world with a tween manager and a UI system on a 1920 × 1080 screen, and helpers to build UI in code.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

#include <string>

namespace sf::testing
{

class UITest : public ::testing::Test
{
protected:
    UITest()
    {
        ui.SetScreenSize(glm::vec2(1920.0f, 1080.0f));
        RegisterUIComponents(registry);
    }

    // Builds objects from a document's "objects" under `parent`, as content does.
    GameObject* Load(const Json& object, GameObject* parent)
    {
        return loader.Instantiate(Json{{"objects", Json::array({object})}}, "test", nullptr, parent).at(0);
    }

    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        GameObject* object = world.CreateObject(name);
        object->AddComponent<RectTransform>();
        object->AddComponent<CanvasScaler>();
        Canvas* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // An element anchored at the parent's centre, `size` big, its pivot at `position` from the centre.
    RectTransform* MakeElement(GameObject& parent, const std::string& name, glm::vec2 position = {0, 0},
                               glm::vec2 size = {100, 100})
    {
        GameObject* object = world.CreateObject(name, &parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    UIImage* MakeImage(GameObject& parent, const std::string& name, glm::vec2 position = {0, 0},
                       glm::vec2 size = {100, 100})
    {
        return MakeElement(parent, name, position, size)->gameObject().AddComponent<UIImage>();
    }

    World world;
    TweenManager tweens{world};
    UISystem ui{world, nullptr};
    TypeRegistry registry;
    AssetCatalog catalog;
    DocumentLoader loader{world, registry, catalog};
};

} // namespace sf::testing
