/*
 * Checks timelines by loading each labelled asset and dropping the result, so the same reading
 * code that throws on bad content does the checking.
 */
#include "game/cutscenes/TimelineContentChecks.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/content/ContentCheck.h"

namespace sf
{

void RegisterTimelineContentChecks(ContentCheckRegistry& registry)
{
    registry.Add("timelines",
                 [](ContentCheckContext& ctx)
                 {
                     for (const AssetEntry* entry : ctx.catalog().WithLabel("Timeline"))
                     {
                         try
                         {
                             TimelineAsset::Load(ctx.documents(), entry->key);
                             // Reached only after a successful load: three timelines with one bad
                             // give a count of 2 and one fault, as the loop goes on after the
                             // catch.
                             ctx.Count("timelines");
                         }
                         catch (const ContentError& e)
                         {
                             ctx.Fault(entry->key, e.what());
                         }
                     }
                 });
}

} // namespace sf
