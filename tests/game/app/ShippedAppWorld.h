#pragma once
// The real App scene over the shipped assets, its saves in a temporary folder of its own, its texts loaded:
// screens open through its screen controller as the game opens them.

#include "engine/core/Json.h"
#include "engine/platform/PlatformPaths.h"
#include "game/app/App.h"
#include "game/save/SaveDataController.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreensCommand.h"
#include "tests/game/screens/ShippedUiWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>

namespace sf::testing
{

class ShippedAppWorld : protected ShippedUiWorld
{
protected:
    explicit ShippedAppWorld(const std::string& folderPrefix)
    {
        data = std::filesystem::temp_directory_path() / (folderPrefix + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(data);
        PlatformPaths::SetPersistentDataPath(data);
        RegisterAppComponents(registry);
        documents.Instantiate(Json::parse(kApp), "app", &world.CreateScene("App"), nullptr);
        std::ostringstream ignored;
        LoadScreenTexts(ignored);
        App::saveData()->LoadAppData();
        controller = App::screen();
        Frames(2);
    }
    ~ShippedAppWorld()
    {
        PlatformPaths::Reset();
        std::filesystem::remove_all(data);
    }
    void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            world.Tick(kFrameTime);
    }
    // Over what is shown (cached under it, or beside it with `None`), its transition played out.
    void Open(eScreenType type, std::shared_ptr<IScreenInitialiseData> initialiseData = nullptr,
              eScreenActivationTransitionType transition = eScreenActivationTransitionType::CacheCurrent)
    {
        controller->QueueActivation(type, {}, std::move(initialiseData), nullptr, PlainEffect(), transition);
        Frames(30);
        ASSERT_NE(controller->currentScreen(), nullptr);
        ASSERT_EQ(controller->currentScreen()->screenType(), type);
    }

    static constexpr float kFrameTime = 1.0f / 30.0f;
    static constexpr const char* kApp =
        R"({"objects": [{"name": "App", "components": [{"type": "App"}, {"type": "FPSTracker"}],
    "children": [{"name": "AudioController", "components": [{"type": "AudioController"}]},
                 {"name": "ScreenController", "components": [{"type": "ScreenController"}]}]}]})";

    std::filesystem::path data;
    ScreenController* controller = nullptr;
};

} // namespace sf::testing
