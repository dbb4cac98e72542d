/*
 * Looks through the three panel templates for the component named after each one and counts its
 * upgrade effects. A count of -1 means the component was not found and 0 means it has no effects,
 * and each gives its own fault. RegisterShipyardComponentContentChecks adds the check to the
 * registry that runs it.
 */
#include "game/screens/shipyard/ScreenShipyardComponentContentChecks.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Json.h"
#include "game/content/ContentCheck.h"

#include <string>

namespace sf
{
namespace
{

// The number of upgrade effects the first component of `type` in the object tree names; -1 without one.
int CountUpgradeEffects(const Json& object, const std::string& type)
{
    // The object's own components are tested before its children, and the first match ends the
    // search even when it has no effects.
    for (const Json& component : object.value("components", Json::array()))
        if (component.value("type", "") == type)
        {
            const Json effects = component.value("upgradeVfx", Json::array());
            return effects.is_array() ? static_cast<int>(effects.size()) : 0;
        }
    // The test is for 0 or more, not for a true value, because a 0 from a child is a real find and
    // must not be passed over.
    for (const Json& child : object.value("children", Json::array()))
        if (const int found = CountUpgradeEffects(child, type); found >= 0)
            return found;
    return -1;
}

void CheckPopupTemplates(ContentCheckContext& ctx)
{
    for (const char* key : {"ScreenShipyardComponentUIPopupHull", "ScreenShipyardComponentUIPopupWeapon",
                            "ScreenShipyardComponentUIPopupCaptain"})
    {
        const AssetEntry* entry = ctx.catalog().Find(key);
        if (entry == nullptr || entry->type != "Template")
        {
            ctx.Fault(key, "the component screen's panel template is not catalogued");
            continue;
        }
        int effects = -1;
        for (const Json& object : ReadJsonFile(ctx.catalog().PathOf(*entry)).value("objects", Json::array()))
            if ((effects = CountUpgradeEffects(object, key)) >= 0)
                break;
        if (effects < 0)
            ctx.Fault(key, std::string("the template has no ") + key + " component");
        else if (effects == 0)
            ctx.Fault(key, "the panel has no upgrade effect: an onboarding upgrade would never move on");
        ctx.Count("component panels");
    }
}

} // namespace

void RegisterShipyardComponentContentChecks(ContentCheckRegistry& registry)
{
    registry.Add("component panels", CheckPopupTemplates);
}

} // namespace sf
