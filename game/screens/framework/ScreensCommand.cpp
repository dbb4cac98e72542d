/*
 * Builds a small world without a window, opens a few screens in it one after another and saves a
 * picture of each. The text tables and screen infos are loaded before the first screen opens. The
 * controller then acts on queued requests as the world is ticked with a fixed time step, so each
 * screen gets a set number of frames to settle before it is drawn, and as many to leave. A screen
 * that fails is reported and the run goes on to the next.
 */
#include "game/screens/framework/ScreensCommand.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRasterizer.h"
#include "engine/ui/UISystem.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenGenericPopup.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <ostream>

namespace sf
{
namespace
{
// A fixed step ties the animation to the frame count rather than to the speed of the machine: the
// default 45 frames make 1.5 seconds.
constexpr float kFrameDelta = 1.0f / 30.0f;
constexpr const char* kPreviewKey = "ScreensPreview";

struct Options
{
    std::filesystem::path out;
    int width = 1920;
    int height = 1080;
};

// Returns false after printing the reason, which the command turns into exit code 2. Width and
// height keep their defaults when not given, but the output folder is required.
bool ParseOptions(std::span<const std::string> args, Options& options, std::ostream& out)
{
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        // An option that comes last has no value to read, so it falls through to the usage message
        // instead of reading past the end.
        const bool hasValue = i + 1 < args.size();
        if (a == "--out" && hasValue)
            options.out = args[++i];
        else if ((a == "--width" || a == "--height") && hasValue)
        {
            // Text that is not a number gives 0 here, which the range check then refuses.
            const int value = std::atoi(args[++i].c_str());
            if (value < 64 || value > 8192)
            {
                out << "screens: " << a << " must be between 64 and 8192\n";
                return false;
            }
            (a == "--width" ? options.width : options.height) = value;
        }
        else
        {
            out << "screens: unknown or incomplete option '" << a
                << "'\nusage: screens --out DIR [--width W --height H]\n";
            return false;
        }
    }
    if (options.out.empty())
    {
        out << "usage: screens --out DIR [--width W --height H]\n";
        return false;
    }
    return true;
}

} // namespace

// Parses the assets one at a time, so an error in one costs only that asset's tables. With no
// catalog it returns early and leaves the current tables as they are.
void LoadScreenTexts(std::ostream& err)
{
    const AssetCatalog* catalog = AssetLoader::catalog();
    if (catalog == nullptr)
        return;
    TextTables tables;
    for (const AssetEntry* entry : catalog->WithLabel(TextDefs::kTextInfoLabel))
    {
        try
        {
            auto asset = AssetLoader::ReadOrThrow<TextAsset>(*entry);
            for (auto& [type, table] : TextDefs::ParseTables({asset}))
                if (!tables.emplace(type, std::move(table)).second)
                    err << "texts: " << entry->key << " is a second table for " << ToText(type)
                        << "; the first is kept\n";
        }
        catch (const ContentError& e)
        {
            err << "texts: " << e.what() << "\n";
        }
    }
    // Handed over in one go after the loop, once the tables that could be read are collected.
    TextDefs::SetTables(std::move(tables));
}

int RunScreensCommand(std::span<const std::string> args, std::ostream& out)
{
    Options options;
    if (!ParseOptions(args, options, out))
        return 2;
    // With an error code the call reports failure without throwing; a folder that already exists
    // is not an error.
    std::error_code ec;
    std::filesystem::create_directories(options.out, ec);
    if (ec)
    {
        out << "screens: cannot create " << options.out.string() << ": " << ec.message() << "\n";
        return 1;
    }
    const std::filesystem::path root = AssetCatalog::FindDefaultRoot();
    if (root.empty())
    {
        out << "screens: cannot find the assets folder; run from the repository or set SALTFIRE_ASSETS\n";
        return 1;
    }

    // The order of these locals matters: they are destroyed in reverse, so the catalog and the
    // world outlive the loader, the tweens and the UI system that were given references to them.
    AssetCatalog catalog(root);
    World world;
    TypeRegistry registry;
    RegisterScreenFrameworkComponents(registry);
    DocumentLoader documents(world, registry, catalog);
    world.SetService(&documents);
    // The screens reach the loader through the world this thread works on.
    World::ThreadBinding binding(world);
    TweenManager tweens(world);
    UISystem ui(world, &catalog);
    // Set before any screen is laid out, so the layouts are made for the size of the requested
    // picture.
    ui.SetScreenSize(glm::vec2(options.width, options.height));
    LoadScreenTexts(out);
    ScreenDefs::LoadInfos();

    // Starts as an empty object, so the reads below fall back to their defaults when the catalog
    // has no preview entry.
    Json preview = Json::object();
    if (const AssetEntry* entry = catalog.Find(kPreviewKey))
        preview = ReadJsonFile(catalog.PathOf(*entry));

    // A backdrop under the overlays, as the screen they open over would be.
    Scene& backdropScene = world.CreateScene("ScreensBackdrop");
    GameObject* backdrop = world.CreateObject("Backdrop", nullptr, &backdropScene);
    backdrop->AddComponent<RectTransform>();
    backdrop->AddComponent<CanvasScaler>();
    // A negative order keeps the backdrop behind canvases sorted at 0 or above.
    backdrop->AddComponent<Canvas>()->SetSortingOrder(-1);
    GameObject* picture = world.CreateObject("Picture", backdrop);
    picture->AddComponent<RectTransform>()->Stretch();
    picture->AddComponent<UIImage>()->SetSprite(preview.value("backdropSprite", "UI/Common/Backdrop"));

    GameObject* controllerObject = world.CreateObject("ScreenController", nullptr, &backdropScene);
    auto* controller = controllerObject->AddComponent<ScreenController>();
    // Used twice per screen, once to open and once to close. At the default 45, each screen takes
    // 90 ticks, or 3 simulated seconds.
    const int settleFrames = preview.value("frames", 45);

    struct Shot
    {
        const char* file;
        eScreenType type;
        std::shared_ptr<IScreenInitialiseData> data;
    };
    // Stays null when the preview has no popup section; the popup is then queued without
    // initialise data.
    std::shared_ptr<IScreenInitialiseData> popupData;
    if (preview.contains("popup"))
    {
        const Json& p = preview["popup"];
        eTextGeneral group = eTextGeneral::None;
        EnumFromText(p.value("textGeneralType", ""), group);
        popupData = std::make_shared<ScreenGenericPopupInitialiseData>(
            group, p.value("titleId", ""), p.value("descriptionId", ""),
            p.value("buttonTitleIds", std::vector<std::string>{}));
    }
    const Shot shots[] = {{"policy.png", eScreenType::Policy, nullptr},
                          {"popup.png", eScreenType::GenericPopup, popupData},
                          {"settings.png", eScreenType::Settings, nullptr}};
    int status = 0;
    for (const Shot& shot : shots)
    {
        controller->QueueActivation(shot.type, {}, shot.data, nullptr, PlainEffect(),
                                    eScreenActivationTransitionType::CacheCurrent);
        // Queueing alone shows nothing yet; these ticks let the controller open the screen and its
        // transition run to its end.
        for (int frame = 0; frame < settleFrames; ++frame)
            world.Tick(kFrameDelta);
        ScreenBase* screen = controller->currentScreen();
        // The type is compared too, because another screen could still be the current one when
        // this one failed to open.
        if (screen == nullptr || screen->screenType() != shot.type)
        {
            out << "screens: " << ToText(shot.type) << " did not open\n";
            status = 1;
            continue;
        }
        UIDrawList list;
        // The clock covers only the building of the draw list; rasterizing and writing the file
        // come after it is read.
        const auto start = std::chrono::steady_clock::now();
        ui.BuildDrawList(list);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const Image image = RasterizeDrawList(list, ui.textures(), kColorBlack);
        std::string error;
        const std::filesystem::path file = options.out / shot.file;
        if (!WritePng(file, image, error))
        {
            out << "screens: " << error << "\n";
            status = 1;
        }
        else
        {
            out << fmt::format("{}: {} draw calls, {} quads, layout and draw list {:.2f} ms\n", file.string(),
                               list.commands.size(), list.quadCount(), ms);
        }
        controller->QueueDeactivation(*screen);
        // Gives the screen time to leave before the next one is queued, so the next picture does
        // not catch it halfway out.
        for (int frame = 0; frame < settleFrames; ++frame)
            world.Tick(kFrameDelta);
    }
    // The loader is destroyed before the world, so its pointer is taken out of the world's
    // services first.
    world.SetService<DocumentLoader>(nullptr);
    return status;
}

} // namespace sf
