/*
 * Turns the player's volumes and render quality into the settings JSON and back. Defaults are set
 * when the object is built, so Populate only overwrites what the document supplies. Muting is not
 * stored as a flag: both queries derive it from the volume.
 */
#include "game/save/SettingsSaveData.h"

#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sf
{

namespace
{
// The engine's float equality against 0: a relative tolerance with a tiny absolute floor.
bool ApproximatelyZero(float value)
{
    // Only the absolute floor can make this true, as a millionth of a value never exceeds the
    // value: 0.001 is held against 0.000000001 and is not zero.
    const float magnitude = std::fabs(value);
    return magnitude < std::max(1e-6f * magnitude, 8.0f * math::SmallestPositiveFloat());
}

void ReadVolume(const Json& document, const char* name, float& out)
{
    auto it = document.find(name);
    // A missing or null entry keeps the value already in out; any other non-number throws.
    if (it == document.end() || it->is_null())
        return;
    if (!it->is_number())
        throw std::runtime_error(std::string("\"") + name + "\" must be a number");
    out = it->get<float>();
}
} // namespace

void SettingsSaveData::SetDefaults()
{
    soundtrackVolume = 1.0f;
    sfxVolume = 1.0f;
    renderQuality.clear();
}

bool SettingsSaveData::IsSoundtrackMuted() const
{
    return ApproximatelyZero(soundtrackVolume);
}
bool SettingsSaveData::IsSfxMuted() const
{
    return ApproximatelyZero(sfxVolume);
}

Json SettingsSaveData::ToJson() const
{
    Json document{{"soundtrackVolume", static_cast<double>(soundtrackVolume)},
                  {"sfxVolume", static_cast<double>(sfxVolume)}};
    // Left out while empty, so reading it back leaves the quality unchosen.
    if (!renderQuality.empty())
        document["renderQuality"] = renderQuality;
    return document;
}

void SettingsSaveData::Populate(const Json& document)
{
    ReadVolume(document, "soundtrackVolume", soundtrackVolume);
    ReadVolume(document, "sfxVolume", sfxVolume);
    // Checked where it is used: a name the game does not know is chosen again.
    if (auto it = document.find("renderQuality"); it != document.end() && it->is_string())
        renderQuality = it->get<std::string>();
}

} // namespace sf
