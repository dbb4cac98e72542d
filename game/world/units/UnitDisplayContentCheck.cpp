#include "game/world/units/UnitDisplayContentCheck.h"

#include "engine/assets/DocumentLoader.h"
#include "game/content/ContentCheck.h"
#include "game/units/UnitAssets.h"
#include "game/units/UnitDefs.h"
#include "game/units/UnitDefsInfo.h"

#include <memory>
#include <set>
#include <string>

namespace sf
{
namespace
{

// The component kinds of a document object, and of everything below it when `deep` (nested templates too).
void CollectKinds(DocumentLoader& documents, const Json& object, bool deep, std::set<std::string>& out, int depth = 0)
{
    if (depth > 8)
        return;
    if (object.contains("template") && object["template"].is_string())
    {
        const Json& nested = documents.Document(object["template"].get<std::string>());
        if (nested.contains("objects") && nested["objects"].is_array() && !nested["objects"].empty())
            CollectKinds(documents, nested["objects"][0], deep, out, depth + 1);
        return;
    }
    for (const Json& component : object.value("components", Json::array()))
        out.insert(component.value("type", ""));
    if (deep)
        for (const Json& child : object.value("children", Json::array()))
            CollectKinds(documents, child, true, out, depth + 1);
}

// Faults when `key` names a template whose root (or, for `below`, whose whole tree) lacks a kind. A key the
// catalog lacks is left to the unit check, which counts it as waiting.
void ExpectKinds(ContentCheckContext& ctx, const std::string& where, const std::string& key,
                 std::initializer_list<const char*> atRoot, std::initializer_list<const char*> below = {})
{
    if (key.empty() || !ctx.catalog().Contains(key))
        return;
    const Json& document = ctx.documents().Document(key);
    if (!document.contains("objects") || !document["objects"].is_array() || document["objects"].size() != 1)
    {
        ctx.Fault(where, "\"" + key + "\" is not a template with one root");
        return;
    }
    std::set<std::string> root;
    CollectKinds(ctx.documents(), document["objects"][0], false, root);
    for (const char* kind : atRoot)
        if (!root.contains(kind))
            ctx.Fault(where, "\"" + key + "\" has no " + kind + " at its root");
    std::set<std::string> tree;
    CollectKinds(ctx.documents(), document["objects"][0], true, tree);
    for (const char* kind : below)
        if (!tree.contains(kind))
            ctx.Fault(where, "\"" + key + "\" has no " + kind + " in it");
    ctx.Count("unit display templates");
}

void CheckUnitDisplays(ContentCheckContext& ctx)
{
    std::shared_ptr<const UnitDefsInfo> loaded;
    const UnitDefsInfo* units = UnitDefs::info();
    if (units == nullptr)
    {
        UnitCatalogScope scope(ctx.catalog());
        loaded = UnitDefs::Load();
        units = loaded.get();
    }
    if (units == nullptr)
        return;
    for (const auto& hull : units->user().hull().infos())
    {
        const std::string where = "UnitDefsInfo: hull " + hull->id();
        ExpectKinds(ctx, where, hull->displayTemplateReference().key, {"UnitUserDisplay"});
        // The rig's camera must see only the rig: without a scope the world's cameras would see it too.
        ExpectKinds(ctx, where, hull->uiRenderTemplateReference().key, {"UnitUIRenderer", "RenderScope"},
                    {"UnitUserDisplay", "Camera"});
    }
    for (const auto& weapon : units->user().weapon().infos())
        ExpectKinds(ctx, "UnitDefsInfo: weapon " + weapon->id(), weapon->displayTemplateReference().key,
                    {"UnitUserWeaponDisplay"});
}

} // namespace

void RegisterUnitDisplayContentChecks(ContentCheckRegistry& registry)
{
    registry.Add("unit displays", CheckUnitDisplays);
}

} // namespace sf
