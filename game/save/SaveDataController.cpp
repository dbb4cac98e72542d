/*
 * Ties the user and settings saves to the life of the world. While the component is enabled, an
 * end-of-frame callback writes the records that were marked. Loading remembers its folder, and
 * clearing needs it, so a load has to come first.
 */
#include "game/save/SaveDataController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/platform/PlatformController.h"

#include <stdexcept>

namespace sf
{

void SaveDataController::RegisterType(TypeBuilder<SaveDataController>&) {}

void SaveDataController::OnEnable()
{
    _endOfFramePhase = world().AddEndOfFramePhase([this] { SaveMarked(); });
}

void SaveDataController::OnDisable()
{
    // Drops the callback, which captures this. Marked records are not written here; they keep
    // their marks.
    _endOfFramePhase = {};
}

void SaveDataController::LoadAppData()
{
    const PlatformController* platform = world().service<PlatformController>();
    if (platform == nullptr)
        throw std::logic_error("SaveDataController: the platform controller (and its storage folder) is not there yet");
    LoadAppData(platform->storagePath());
}

void SaveDataController::LoadAppData(const std::string& storagePath)
{
    if (storagePath.empty())
        throw std::invalid_argument("SaveDataController: no storage folder to load the saves from");
    _storagePath = storagePath;
    // If this throws, the user slot is left empty and the settings are not loaded.
    UserSaveData::Load(storagePath, _user);
    SettingsSaveData::Load(storagePath, _settings);
}

void SaveDataController::MarkAppDataForSave()
{
    if (_user)
        _user->MarkForSave();
    if (_settings)
        _settings->MarkForSave();
}

void SaveDataController::ClearAppData()
{
    if (_storagePath.empty())
        throw std::logic_error("SaveDataController: load the app data before clearing it");
    // Deleting first, backup included, makes the load below find no file and create a new record.
    // That load replaces the object, so pointers taken earlier from user() or settings() must be
    // fetched again.
    if (_user)
        _user->Delete();
    UserSaveData::Load(_storagePath, _user);
    if (_settings)
        _settings->Delete();
    SettingsSaveData::Load(_storagePath, _settings);
}

void SaveDataController::SaveMarked()
{
    SaveData* records[] = {_user.get(), _settings.get()};
    for (SaveData* record : records)
    {
        if (record == nullptr || !record->isMarkedForSave())
            continue;
        // The try sits inside the loop so that a failed user save still lets the settings be
        // written.
        try
        {
            record->TrySave();
        }
        catch (const std::exception&)
        {
            // Already logged by the save; it stays marked and is tried again at the end of the next frame.
            DebugEx::LogError(DebugLoggerChannels::kSaveData,
                              "Save failed, retrying next frame: " + record->GetFilePath());
        }
    }
}

} // namespace sf
