#pragma once
// The settings save: music and sound-effects volumes, each 1.0 or 0.0 (muted), and the render quality
// ("off", "low" or "high"; empty until chosen). Written as
// {"soundtrackVolume":1.0,"sfxVolume":1.0,"renderQuality":"high"}.

#include "game/save/SaveData.h"

#include <string>

namespace sf
{

class SettingsSaveData final : public SaveData
{
public:
    static constexpr const char* kFileName = "SettingsSaveData.dat";

    SettingsSaveData() { SetDefaults(); }

    static void Load(const std::string& storagePath, std::unique_ptr<SettingsSaveData>& settingSaveData)
    {
        SaveData::Load(storagePath, settingSaveData);
    }

    float soundtrackVolume = 1.0f;
    float sfxVolume = 1.0f;
    std::string renderQuality;

    // Only a volume of exactly 0 (or a denormal) counts as muted.
    bool IsSoundtrackMuted() const;
    bool IsSfxMuted() const;
    // They do not mark the record; the caller does.
    void SetSoundtrackMuted(bool value) { soundtrackVolume = value ? 0.0f : 1.0f; }
    void SetSfxMuted(bool value) { sfxVolume = value ? 0.0f : 1.0f; }

protected:
    void SetDefaults() override;
    std::string fileName() const override { return kFileName; }
    Json ToJson() const override;
    void Populate(const Json& document) override;
    // Nothing is lost by starting over: the player sets two toggles again.
    bool MayResetWhenUnreadable() const override { return true; }
};

} // namespace sf
