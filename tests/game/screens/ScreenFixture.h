/*
 * Builds screens from generated JSON documents, so that tests drive the real controller frame by
 * frame. SetUpScreens writes a scene file per type and a catalog naming them, then puts the
 * loader, the scene links and the controller in place; until it has run, controller is null.
 * Queued work moves on as Frames or Settle tick the world. The screens' hooks append to one shared
 * list, which the fixture empties at construction and the tests compare afterwards.
 */
#pragma once
// A world with the UI, the tweens, an asset loader over a throw-away assets folder, and a screen
// controller; test screens that record their hooks, each in a scene of its own.

#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "game/content/AssetLoader.h"
#include "game/screens/framework/ScreenBase.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"
#include "tests/game/TempAssets.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sf::testing
{

// A static in an inline function is one object for the whole program, so screens created by the
// loader and the tests share this list.
inline std::vector<std::string>& HookLog()
{
    static std::vector<std::string> log;
    return log;
}

// Records its hooks as "<type>:<hook>"; its Load can be held open by a test.
class TestScreen : public ScreenBase
{
public:
    static void RegisterType(TypeBuilder<TestScreen>& type)
    {
        // The document sets the reported type through this field, so one class can stand for each
        // screen type.
        type.Inherits<ScreenBase>().Field("screenType", &TestScreen::_type, "the type it reports");
    }
    eScreenType screenType() const override { return _type; }
    void SetUp(std::shared_ptr<IScreenInitialiseData> data) override
    {
        setUpData = data;
        Log("SetUp");
    }
    // The wait in Load reads this flag again as frames pass, so clearing it lets a held load
    // finish.
    bool holdLoad = false;
    std::shared_ptr<IScreenInitialiseData> setUpData;
    // Stays -1 until LoadPost has run.
    int loadPostFrame = -1;

protected:
    void ActivatePre() override { Log("ActivatePre"); }
    void ActivatePost() override { Log("ActivatePost"); }
    void DeactivatePre() override { Log("DeactivatePre"); }
    void DeactivatePost() override { Log("DeactivatePost"); }
    void CachePre() override { Log("CachePre"); }
    void CachePost() override { Log("CachePost"); }
    void UncachePre() override { Log("UncachePre"); }
    void UncachePost() override { Log("UncachePost"); }
    Task<> Load() override
    {
        Log("Load");
        co_await WaitUntil([this] { return !holdLoad; });
    }
    Task<> LoadPost() override
    {
        // LoadPost leaves no entry in the hook log; it notes its frame, so tests can measure how
        // long activation takes after it.
        loadPostFrame = static_cast<int>(time().frameCount);
        co_return;
    }

private:
    void Log(const char* hook) { HookLog().push_back(fmt::format("{}:{}", ToText(_type), hook)); }
    eScreenType _type = eScreenType::None;
};

class ScreenTest : public ::testing::Test
{
protected:
    // Scenes "Screens/<Type>" for these types; `withUi` gives each a canvas half.
    void SetUpScreens(const std::vector<eScreenType>& types, bool withUi = true)
    {
        std::string entries;
        for (eScreenType type : types)
        {
            const std::string name(ToText(type));
            // Without this child the screen's ui() is null, which the controller has to handle.
            const std::string ui =
                withUi ? R"(, "children": [{"name": "UI", "components": [{"type": "RectTransform", "stretch": true},
                {"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "ScreenBaseUI"}]}])"
                       : "";
            // Doubled braces come out as single ones. For Hub this writes Hub.json with one object
            // named Hub.
            assets.Write(name + ".json",
                         fmt::format(R"({{"objects": [{{"name": "{}", "components": [{{"type": "TestScreen",
                "screenType": "{}"}}]{}}}]}})",
                                     name, name, ui));
            if (!entries.empty())
                entries += ",";
            entries += fmt::format(R"({{"key": "Screens/{}", "path": "{}.json", "type": "Scene"}})", name, name);
        }
        assets.Write("catalog.json", "{\"assets\": [" + entries + "]}");
        // The catalog is read from the file written just above, so the order matters.
        catalog = assets.Catalog();
        loader = std::make_unique<DocumentLoader>(world, registry, *catalog);
        // The world gets a plain pointer; the fixture keeps ownership.
        world.SetService(loader.get());
        auto links = std::make_shared<ScreenSceneLinkInfo>();
        for (eScreenType type : types)
            links->SetSceneReference(type, AssetKey{"Screens/" + std::string(ToText(type))});
        // The links are static state, so each call replaces those of the test before.
        ScreenDefs::SetSceneLinkInfo(links);
        controller = world.CreateObject("ScreenController")->AddComponent<ScreenController>();
    }

    ScreenTest()
    {
        HookLog().clear();
        // The expected positions in the transition tests are worked out for this size.
        ui.SetScreenSize(glm::vec2(1920, 1080));
        RegisterScreenFrameworkComponents(registry);
        registry.Register<TestScreen>("TestScreen");
    }
    // At the default step ten frames make one second.
    void Frames(int count = 1, float delta = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            world.Tick(delta);
    }
    // Runs frames until the controller is idle with nothing queued (at most `limit`).
    int Settle(int limit = 200)
    {
        // Reaching the limit is not reported as a failure; the return value is then equal to the
        // limit.
        int frames = 0;
        while ((controller->isBusy() || controller->queuedCount() > 0) && frames < limit)
        {
            Frames();
            ++frames;
        }
        return frames;
    }
    std::vector<std::string> TypesInHierarchy() const
    {
        std::vector<std::string> names;
        for (ScreenBase* s : controller->screens())
            names.emplace_back(ToText(s->screenType()));
        return names;
    }
    // Null while no screen of that type is loaded.
    TestScreen* Screen(eScreenType type) const { return controller->GetScreenFromHierarchy<TestScreen>(type); }

    // Declared before the members that refer to it, so it is destroyed after them.
    World world;
    // The asset loader and the App's accessors work on the world bound to the thread.
    World::ThreadBinding binding{world};
    TweenManager tweens{world};
    UISystem ui{world, nullptr};
    TypeRegistry registry;
    TempAssets assets;
    // Declared before the loader, which refers to it and so has to go first.
    std::unique_ptr<AssetCatalog> catalog;
    std::unique_ptr<DocumentLoader> loader;
    ScreenController* controller = nullptr;
};

} // namespace sf::testing
