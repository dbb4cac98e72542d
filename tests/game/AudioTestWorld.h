#pragma once
// A world with the default catalog's documents and an audio controller on a null output that records
// what starts, its save data in a temp folder of its own; for tests of anything that makes a sound.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/audio/AudioController.h"
#include "game/save/SaveDataController.h"
#include "tests/support/TempFolder.h"

#include <filesystem>

namespace sf::testing
{

struct AudioTestWorld
{
    AudioTestWorld()
        : folder(TestTempFolder("saltfire-audio")), catalog(AssetCatalog::FindDefaultRoot()),
          documents(world, registry, catalog)
    {
        world.SetService<IAudioOutput>(&output);
        world.SetService<DocumentLoader>(&documents);
        GameObject* app = world.CreateObject("App");
        saves = app->AddComponent<SaveDataController>();
        std::filesystem::create_directories(folder);
        saves->LoadAppData(folder.string());
        audio = app->AddComponent<AudioController>();
        audio->SetSaveData(saves);
        audio->SetAudioStates();
    }
    ~AudioTestWorld() { std::filesystem::remove_all(folder); }
    AudioTestWorld(const AudioTestWorld&) = delete;
    AudioTestWorld& operator=(const AudioTestWorld&) = delete;

    std::filesystem::path folder;
    NullAudioOutput output;
    World world;
    // The asset loader finds the documents through the world bound to this thread.
    World::ThreadBinding binding{world};
    TypeRegistry registry;
    AssetCatalog catalog;
    DocumentLoader documents;
    SaveDataController* saves = nullptr;
    AudioController* audio = nullptr;
};

} // namespace sf::testing
