/*
 * Registers two content checks: one reads each catalog asset of the audio type, the other looks up
 * the clip of each sound the code can name and reports a missing key or a wrong asset type as a
 * fault.
 */
#include "game/audio/AudioContentCheck.h"

#include "game/audio/AudioController.h"
#include "game/content/ContentCheck.h"

#include <string>
#include <vector>

namespace sf
{

void RegisterAudioContentChecks(ContentCheckRegistry& registry)
{
    registry.AddAssetType(AssetTraits<AudioClip>::kCatalogType,
                          [](const AssetEntry& entry, ContentCheckContext& ctx)
                          {
                              // The clip is read only to prove that it can be; the result is
                              // dropped, and the count grows only when the read returns.
                              ReadOggVorbisClip(ctx.catalog().PathOf(entry));
                              ctx.Count("sounds");
                          });
    registry.Add("named sounds",
                 [](ContentCheckContext& ctx)
                 {
                     std::vector<std::string> names = {std::string(ToText(eAudioSoundtrackName::WorldSoundtrack)),
                                                       std::string(ToText(eAudioAmbienceName::SeaAmbiance))};
                     // Counting by number needs effects without gaps from 1 to
                     // IndividualRewardSfx; one added after that is not checked until this bound
                     // moves.
                     for (int i = 1; i <= static_cast<int>(eAudioSfxName::IndividualRewardSfx); ++i)
                         names.emplace_back(ToText(static_cast<eAudioSfxName>(i)));
                     for (const std::string& name : names)
                     {
                         const std::string key = AudioController::ClipKey(name);
                         const AssetEntry* entry = ctx.catalog().Find(key);
                         if (entry == nullptr)
                             ctx.Fault("sounds", "no clip \"" + key + "\" for the sound " + name);
                         else if (entry->type != AssetTraits<AudioClip>::kCatalogType)
                             ctx.Fault(entry->path, "\"" + key + "\" is a " + entry->type + " asset, not Audio");
                     }
                 });
}

} // namespace sf
