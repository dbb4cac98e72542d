#pragma once
// The service that owns the two local saves and writes each one at the end of the frame in which it was
// marked, in the world's end-of-frame phase (after every late update and the destruction pass).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/save/SettingsSaveData.h"
#include "game/save/UserSaveData.h"

#include <memory>
#include <string>

namespace sf
{

class SaveDataController : public Component
{
public:
    static void RegisterType(TypeBuilder<SaveDataController>& type);

    // Null until loaded.
    UserSaveData* user() const { return _user.get(); }
    SettingsSaveData* settings() const { return _settings.get(); }

    // Loads the user save, then the settings save, from the platform's storage folder
    // (the world's PlatformController's storagePath()). Throws when the user save cannot be read and has no good
    // backup; start-up must stop there.
    void LoadAppData();
    // The same from a given folder.
    void LoadAppData(const std::string& storagePath);
    // Marks both records (each only if loaded).
    void MarkAppDataForSave();
    // Deletes both files and loads fresh records, which are written at once: the user gets a new id.
    void ClearAppData();

    // Writes what is marked: the user save, then the settings save. A failure of one does not keep the
    // other from being written; each is logged, and a failed record stays marked for the next frame.
    void SaveMarked();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _storagePath;
    std::unique_ptr<UserSaveData> _user;
    std::unique_ptr<SettingsSaveData> _settings;
    ScopedConnection _endOfFramePhase;
};

} // namespace sf
