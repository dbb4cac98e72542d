/*
 * Runs the content check in three passes: the catalog's assets, then the JSON files of the
 * resources folder, then the registered checks. Each item runs in its own try block, which turns a
 * ContentError into a fault on the shared context, so one bad item does not hide the next; other
 * exceptions end the run. Templates, scenes and resources are tested by building their objects in
 * a scratch scene. Readers and checks must be registered before Run is called.
 */
#include "game/content/ContentCheck.h"

#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/content/TextDefs.h"

#include <filesystem>
#include <set>

namespace sf
{

namespace
{
bool IsJsonFile(const std::string& path)
{
    return std::filesystem::path(path).extension() == ".json";
}

std::string TextOf(const std::filesystem::path& file)
{
    return AssetTraits<TextAsset>::Read(file)->text;
}

// Builds a document's objects in a scene of their own and throws them away again.
void InstantiateAndDrop(DocumentLoader& documents, const std::function<void(Scene&)>& build)
{
    World& world = documents.world();
    Scene& scratch = world.CreateScene("ContentCheck");
    try
    {
        build(scratch);
    }
    catch (...)
    {
        // Run catches a ContentError and carries on in the same world, so a failed build must
        // clear its scratch scene before the error travels on. The bare throw keeps the
        // exception's own type, which that catch depends on.
        world.UnloadScene(scratch);
        world.RunDestructionPass();
        throw;
    }
    world.UnloadScene(scratch);
    world.RunDestructionPass();
}
} // namespace

void ContentCheckContext::Count(const std::string& what, int amount)
{
    // This test must come before the addition: operator[] creates the entry, and the name would
    // then never reach _countOrder. An amount of 0 still enters the figure, as "0 text tables".
    if (_counts.count(what) == 0)
        _countOrder.push_back(what);
    _counts[what] += amount;
}

std::string ContentCheckContext::Summary() const
{
    std::string summary;
    for (const std::string& what : _countOrder)
        summary += (summary.empty() ? "" : ", ") + std::to_string(_counts.at(what)) + " " + what;
    return summary;
}

// A parsed Json object holds one value per name, so a repeat shows only during parsing; the
// callback therefore keeps a stack of open objects. Arrays push nothing, so an object inside one
// is placed by the member holding the array: in {"a":[{"b":1,"b":2}]} the inner object gets the
// path "/a", and the second "b" fails there.
void CheckNoDuplicateKeys(const std::string& text, const std::string& fileName)
{
    // Each open object's path and the member names seen in it so far.
    struct Open
    {
        std::string path;
        std::set<std::string> keys;
        std::string lastKey;
    };
    std::vector<Open> open;
    auto callback = [&](int, Json::parse_event_t event, Json& parsed)
    {
        switch (event)
        {
        case Json::parse_event_t::object_start:
            open.push_back({open.empty() ? "" : open.back().path + "/" + open.back().lastKey, {}, {}});
            break;
        case Json::parse_event_t::key:
        {
            const std::string key = parsed.get<std::string>();
            if (!open.back().keys.insert(key).second)
                throw ContentError(fileName + ": at " + (open.back().path.empty() ? "/" : open.back().path) + ": \"" +
                                   key + "\" appears twice");
            // An object that opens next builds its path from this name.
            open.back().lastKey = key;
            break;
        }
        case Json::parse_event_t::object_end:
            open.pop_back();
            break;
        default:
            break;
        }
        return true;
    };
    try
    {
        [[maybe_unused]] const Json document = Json::parse(text, callback);
    }
    catch (const Json::parse_error& e)
    {
        throw ContentError(fileName + ": not valid JSON (" + e.what() + ")");
    }
}

void ContentCheckRegistry::CheckAsset(const AssetEntry& entry, ContentCheckContext& ctx) const
{
    const AssetCatalog& catalog = ctx.catalog();
    const std::filesystem::path file = catalog.PathOf(entry);
    // Tested first, so a missing file is reported with its catalog key and not as a failed read.
    if (!std::filesystem::exists(file))
        throw ContentError(file.string() + ": missing (catalog key \"" + entry.key + "\")");
    if (IsJsonFile(entry.path))
        CheckNoDuplicateKeys(TextOf(file), file.string());

    if (entry.type == "Text")
    {
        AssetLoader::ReadOrThrow<TextAsset>(entry);
    }
    else if (entry.type == "Sprite")
    {
        AssetLoader::ReadOrThrow<SpriteAsset>(entry);
    }
    else if (entry.type == "Data")
    {
        if (!IsJsonFile(entry.path))
            throw ContentError(file.string() + ": a data asset must be a JSON file");
        // An asset is read once for each label that has a registered kind, so two known labels
        // mean two reads. With no known label it is only counted, which is not a fault.
        bool claimed = false;
        for (const std::string& label : entry.labels)
            if (auto kind = _dataKinds.find(label); kind != _dataKinds.end())
            {
                kind->second(entry);
                claimed = true;
            }
        if (!claimed)
            ctx.Count("data assets of kinds not checked yet");
    }
    else if (entry.type == "Template")
    {
        InstantiateAndDrop(ctx.documents(),
                           [&](Scene& scene) { ctx.documents().InstantiateTemplate(entry.key, nullptr, &scene); });
    }
    else if (entry.type == "Scene")
    {
        InstantiateAndDrop(
            ctx.documents(), [&](Scene& scene)
            { ctx.documents().Instantiate(ctx.documents().Document(entry.key), file.string(), &scene, nullptr); });
    }
    else if (auto kind = _assetTypes.find(entry.type); kind != _assetTypes.end())
    {
        // Reached only for types not handled above, so a reader registered under "Text" or "Scene"
        // is never called.
        kind->second(entry, ctx);
    }
    else
    {
        throw ContentError(file.string() + ": the catalog type \"" + entry.type + "\" is not one the game loads");
    }
}

void ContentCheckRegistry::Run(ContentCheckContext& ctx) const
{
    for (const AssetEntry& entry : ctx.catalog().entries())
    {
        // Counted before the check, so the figure includes faulty assets.
        ctx.Count("assets");
        try
        {
            CheckAsset(entry, ctx);
        }
        catch (const ContentError& e)
        {
            ctx.Fault(entry.key, e.what());
        }
    }

    const std::filesystem::path resources = ctx.catalog().root() / AssetCatalog::kResourcesFolder;
    if (std::filesystem::exists(resources))
        for (const auto& item : std::filesystem::recursive_directory_iterator(resources))
        {
            if (!item.is_regular_file() || item.path().extension() != ".json")
                continue;
            // The file ui/menu.json under the folder becomes "ui/menu", with forward slashes on
            // every platform.
            const std::string resourcePath =
                std::filesystem::relative(item.path(), resources).replace_extension().generic_string();
            ctx.Count("built-in resources");
            try
            {
                CheckNoDuplicateKeys(TextOf(item.path()), item.path().string());
                InstantiateAndDrop(ctx.documents(),
                                   [&](Scene& scene)
                                   {
                                       ctx.documents().Instantiate(ctx.documents().ResourceDocument(resourcePath),
                                                                   item.path().string(), &scene, nullptr);
                                   });
            }
            catch (const ContentError& e)
            {
                ctx.Fault("resources/" + resourcePath, e.what());
            }
        }

    for (const auto& [name, check] : _checks)
    {
        // A check that throws stops there, but the faults it already recorded stay and later
        // checks still run.
        try
        {
            check(ctx);
        }
        catch (const ContentError& e)
        {
            ctx.Fault(name, e.what());
        }
    }
}

void RegisterContentChecks(ContentCheckRegistry& registry)
{
    registry.Add(
        "text tables",
        [](ContentCheckContext& ctx)
        {
            const TextTables tables =
                TextDefs::ParseTables(AssetLoader::LoadAssets<TextAsset>(TextDefs::kTextInfoLabel));
            // Walks the enum by number from General to Perk, both included. This relies on values
            // without gaps, and a new text type is covered only if it lies between the two.
            for (int type = static_cast<int>(eTextType::General); type <= static_cast<int>(eTextType::Perk); ++type)
                if (tables.count(static_cast<eTextType>(type)) == 0)
                    ctx.Fault("text tables", std::string("no table for the text type ") +
                                                 std::string(ToText(static_cast<eTextType>(type))));
            if (auto general = tables.find(eTextType::General); general != tables.end())
            {
                // The comparison goes both ways: this loop finds groups the enum names but the
                // table lacks, the next one finds groups the enum does not know.
                for (int id = static_cast<int>(eTextGeneral::Shared);
                     id <= static_cast<int>(eTextGeneral::ScreenWorldPlunder); ++id)
                    if (general->second.count(std::string(ToText(static_cast<eTextGeneral>(id)))) == 0)
                        ctx.Fault("GeneralTextInfo", std::string("no group \"") +
                                                         std::string(ToText(static_cast<eTextGeneral>(id))) + "\"");
                for (const auto& [id, group] : general->second)
                {
                    // None is refused as a group even when the text parses to it.
                    eTextGeneral known = eTextGeneral::None;
                    if (!EnumFromText(id, known) || known == eTextGeneral::None)
                        ctx.Fault("GeneralTextInfo", "\"" + id + "\" is not a group of the General table");
                }
            }
            // find_first_not_of gives npos for an empty text as well as for one of blanks alone,
            // so both are faults.
            for (const auto& [type, table] : tables)
                for (const auto& [id, group] : table)
                    for (const auto& [subId, text] : group)
                        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
                            ctx.Fault(std::string(ToText(type)) + "TextInfo",
                                      "id '" + id + "': sub-id '" + subId + "': the text is empty");
            ctx.Count("text tables", static_cast<int>(tables.size()));
        });
}

} // namespace sf
