// The first load as the game makes it: the App scene, its platform controller's storage folder, then
// App::saveData()->LoadAppData() and a few frames.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformPaths.h"
#include "game/app/App.h"
#include "game/app/GameComponents.h"
#include "game/content/AssetLoader.h"
#include "game/platform/PlatformController.h"
#include "game/save/SaveDataController.h"
#include "tests/game/content/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

namespace sf
{
namespace
{

namespace fs = std::filesystem;

// Launches the real App scene twice against one temporary folder and checks the text of the save
// files left there. The first launch starts from an empty folder, so a new id has to be made; the
// second has to read that id back and leave the user file unchanged. Each launch builds its own
// world, so the saves pass between the two through the folder on disk.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One launch of the app against the data folder: boot, load the saves, run five frames.
std::string LaunchAndReadUserFile(const fs::path& dataFolder)
{
    PlatformPaths::SetPersistentDataPath(dataFolder);
    AssetCatalog catalog(AssetCatalog::FindDefaultRoot());
    World world;
    World::ThreadBinding binding(world);
    TypeRegistry registry;
    RegisterGameComponents(registry);
    DocumentLoader documents(world, registry, catalog);
    world.SetService<DocumentLoader>(&documents);
    documents.LoadScene("Scenes/App");
    EXPECT_NE(App::saveData(), nullptr);
    EXPECT_EQ(App::platform()->storagePath(), dataFolder.string());
    App::saveData()->LoadAppData();
    for (int frame = 0; frame < 5; ++frame)
        world.Tick(0.02f);
    for (Scene* scene : world.scenes())
        world.UnloadScene(*scene);
    // The file is read only after the scenes are unloaded and this pass has run, so the returned
    // text also shows anything written during teardown.
    world.RunDestructionPass();
    return ReadFile(dataFolder / UserSaveData::kFileName);
}

TEST(SaveDataAppTest, AnEmptyDataFolderGetsBothFilesAndTheNextLaunchKeepsTheId)
{
    LogCapture log;
    const fs::path folder = fs::temp_directory_path() / ("saltfire-app-save-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);

    const std::string first = LaunchAndReadUserFile(folder);
    // The pattern is a lower-case version 4 UUID: the third group starts with 4 and the fourth
    // with 8, 9, a or b. The policy map is empty because nothing has been accepted yet.
    EXPECT_TRUE(std::regex_match(
        first,
        std::regex(
            R"(\{"id":"[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}","language":1,"policyAcceptance":\{\}\})")))
        << first;
    EXPECT_EQ(ReadFile(folder / SettingsSaveData::kFileName), R"({"soundtrackVolume":1.0,"sfxVolume":1.0})");
    // Comparing the whole text catches a regenerated id as well as a changed language or policy
    // entry.
    EXPECT_EQ(LaunchAndReadUserFile(folder), first);

    PlatformPaths::Reset();
    fs::remove_all(folder);
}

} // namespace
} // namespace sf
