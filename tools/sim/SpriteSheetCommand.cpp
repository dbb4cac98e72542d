/*
 * Draws the sprites of the catalog's atlases onto one PNG and lists them. Every sprite is first
 * read from its picture file or rasterised from its shapes, in catalog order. Without a canvas
 * size the pictures are packed in rows and blended onto a checkered sheet. With one, only their
 * keys go on to a temporary UI world, which looks the sprites up again and draws them in a grid.
 * Both ways start from the same list, and a ContentError while it is being built or drawn ends the
 * command with code 1.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRasterizer.h"
#include "engine/ui/UISystem.h"
#include "tools/sim/SimCommands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <set>

namespace sf
{
namespace
{

// Pixels on the plain sheet. DrawThroughTheUI uses kGap as canvas units instead.
constexpr int kSheetWidth = 2048;
constexpr int kGap = 8;
constexpr int kCheck = 16;

struct Drawn
{
    // The name that is listed and, for the UI drawing, the one SpriteLibrary is asked for, so it
    // has to be spelled as the library spells it.
    std::string key;
    Image image;
};

// Reads one atlas document and returns its sprites in document order, each at its own size.
// `prefix` goes in front of every sprite name to form its key.
std::vector<Drawn> DrawAtlas(const AssetCatalog& catalog, const AssetEntry& entry, const std::string& prefix)
{
    std::vector<Drawn> drawn;
    const std::filesystem::path file = catalog.PathOf(entry);
    const Json document = ReadJsonFile(file);
    for (const Json& sprite : document.value("sprites", Json::array()))
    {
        Drawn d{prefix + sprite.value("name", ""), {}};
        // A sprite is either a picture file or a list of shapes. The file's path is taken relative
        // to the folder of the atlas document.
        if (sprite.contains("file"))
        {
            std::string error;
            d.image = ReadImage(file.parent_path() / sprite["file"].get<std::string>(), error);
            // An empty image is how ReadImage's failure shows here. The throw gives up the whole
            // sheet, with the sprite's key in the message.
            if (d.image.empty())
                throw ContentError(d.key + ": " + error);
        }
        else
        {
            // The size has to be set before rasterising, since the shapes are drawn into exactly
            // that many pixels.
            d.image.width = sprite.at("size")[0].get<int>();
            d.image.height = sprite.at("size")[1].get<int>();
            d.image.rgba = RasterizeShapes(d.image.width, d.image.height, sprite.at("shapes"));
        }
        drawn.push_back(std::move(d));
    }
    return drawn;
}

// Straight-alpha source over an opaque sheet.
void Blit(Image& sheet, const Image& picture, int left, int top)
{
    // Does no clipping: the caller has to choose a place where the whole picture fits on the
    // sheet.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const std::uint8_t* src = &picture.rgba[static_cast<std::size_t>(y * picture.width + x) * 4];
            std::uint8_t* dst = &sheet.rgba[static_cast<std::size_t>((top + y) * sheet.width + left + x) * 4];
            const float a = static_cast<float>(src[3]) / 255.0f;
            // Only the three colour bytes are mixed, so the sheet's alpha stays at 255. A value of
            // 200 with alpha 128 over 56 gives 100.4 + 27.9, stored as 128.
            for (int k = 0; k < 3; ++k)
                dst[k] =
                    static_cast<std::uint8_t>(static_cast<float>(src[k]) * a + static_cast<float>(dst[k]) * (1 - a));
        }
}

// The sprites as the game draws them: UI images in a canvas laid out for 1920 x 1080 on a window 1280
// pixels wide, each fitted into a box of `box` canvas units, sampled and blended by the UI rasteriser.
Image DrawThroughTheUI(const AssetCatalog& catalog, const std::vector<std::string>& keys, float box)
{
    constexpr float kScreenWidth = 1280.0f;
    // Pixels per canvas unit, 1280 / 1920 or two thirds, so a box of 96 units shows as 64 pixels.
    const float scale = kScreenWidth / CanvasScaler::kReferenceResolution.x;
    // Each column takes the box and one gap: 1920 / 104 gives 18 columns for a box of 96. A box
    // wider than the canvas still gets one column.
    const int columns = std::max(1, static_cast<int>(CanvasScaler::kReferenceResolution.x / (box + kGap)));
    // Rounds up so that a part-filled last row counts: 40 keys in 18 columns need 57 / 18 = 3
    // rows, which makes the canvas 3 * 104 + 8 = 320 units high.
    const int rows = (static_cast<int>(keys.size()) + columns - 1) / columns;
    const float canvasHeight = static_cast<float>(rows) * (box + kGap) + kGap;

    World world;
    UISystem ui(world, &catalog);
    // Rounded up so the last row is not cut: 320 units come to 213.3 pixels and get 214.
    ui.SetScreenSize(glm::vec2(kScreenWidth, std::ceil(canvasHeight * scale)));
    GameObject* root = world.CreateObject("Sheet");
    root->AddComponent<RectTransform>();
    // The window height above was worked out from the width ratio alone, so the canvas has to
    // scale by width too.
    root->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(0.0f);
    root->AddComponent<Canvas>();
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        const Sprite* sprite = ui.sprites().Find(keys[i]);
        // The place stays empty and later sprites keep theirs, because places follow from i.
        if (sprite == nullptr)
            continue;
        // The longer side fills the box and the shape is kept, enlarging small sprites as well: 64
        // x 32 in a box of 96 is scaled by 1.5 to 96 x 48.
        const float fit = box / std::max(sprite->size.x, sprite->size.y);
        GameObject* cell = world.CreateObject(keys[i], root);
        auto* rect = cell->AddComponent<RectTransform>();
        // Both anchors sit at the canvas's top left corner, so positions count from there and y is
        // negated to go down.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetSizeDelta(sprite->size * fit);
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // Half a step into the cell: with a box of 96 the first column lies at 8 + 104 * 0.5 = 60
        // and the next at 164.
        rect->SetAnchoredPosition({kGap + (box + kGap) * (static_cast<float>(column) + 0.5f),
                                   -(kGap + (box + kGap) * (static_cast<float>(row) + 0.5f))});
        UIImage* image = cell->AddComponent<UIImage>();
        image->SetSprite(keys[i]);
        // A sprite that declares a border is drawn sliced; one whose border is all zeros keeps the
        // image's default type.
        if (sprite->border != glm::vec4(0.0f))
            image->SetType(eImageType::Sliced);
    }
    UIDrawList list;
    ui.BuildDrawList(list);
    // The background is the lighter of the two checker colours of the plain sheet.
    return RasterizeDrawList(list, ui.textures(), Color(0x21 / 255.0f, 0x38 / 255.0f, 0x4F / 255.0f, 1.0f));
}

} // namespace

int RunSpriteSheetCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err)
{
    std::string outPath;
    // Empty means every atlas.
    std::set<std::string> only;
    // Also the choice of mode: anything above 0 draws through the UI, and 0 packs the plain sheet.
    float box = 0.0f;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--out" && i + 1 < args.size())
            outPath = args[++i];
        else if (args[i] == "--atlas" && i + 1 < args.size())
            only.insert(args[++i]);
        else if (args[i] == "--canvas-size" && i + 1 < args.size())
            box = std::stof(args[++i]);
        else
        {
            err << "saltfire-sim sprites: unknown option \"" << args[i] << "\"\n";
            return 2;
        }
    }
    if (outPath.empty())
    {
        err << "saltfire-sim sprites: --out FILE is required\n";
        return 2;
    }

    std::vector<Drawn> drawn;
    Image throughUI;
    try
    {
        const AssetCatalog catalog(AssetCatalog::FindDefaultRoot());
        // The two labels differ in how their sprites are named: here the key is the atlas key, a
        // slash and the sprite's name, while in the second loop it is the bare name.
        for (const AssetEntry* entry : catalog.WithLabel(SpriteLibrary::kAtlasLabel))
            if (only.empty() || only.contains(entry->key))
                for (Drawn& d : DrawAtlas(catalog, *entry, entry->key + "/"))
                    drawn.push_back(std::move(d));
        for (const AssetEntry* entry : catalog.WithLabel(SpriteLibrary::kByNameAtlasLabel))
            if (only.empty() || only.contains(entry->key))
                for (Drawn& d : DrawAtlas(catalog, *entry, {}))
                    drawn.push_back(std::move(d));
        // Done inside the try because the catalog lives only here and the UI reads from it. The
        // finished image is kept outside for writing.
        if (box > 0.0f)
        {
            std::vector<std::string> keys;
            for (const Drawn& d : drawn)
                keys.push_back(d.key);
            throughUI = DrawThroughTheUI(catalog, keys, box);
        }
    }
    catch (const ContentError& e)
    {
        err << "saltfire-sim sprites: " << e.what() << "\n";
        return 1;
    }

    if (box > 0.0f)
    {
        std::string error;
        if (!WritePng(outPath, throughUI, error))
        {
            err << "saltfire-sim sprites: " << error << "\n";
            return 1;
        }
        // The size listed is the sprite's own, not the fitted one.
        for (const Drawn& d : drawn)
            out << d.key << " " << d.image.width << "x" << d.image.height << "\n";
        out << drawn.size() << " sprites at " << box << " canvas units on " << outPath << "\n";
        return 0;
    }

    // Shelves left to right, in atlas order, so a sprite's neighbours are its sizes and looks.
    std::vector<std::pair<int, int>> places;
    // The place for the next sprite's top left corner; `shelf` is the tallest height in the
    // current row so far.
    int x = kGap;
    int y = kGap;
    int shelf = 0;
    for (const Drawn& d : drawn)
    {
        // Starts a new row when the sprite and the gap to its right no longer fit. With sprites
        // 900 wide, two land at x = 8 and 916, and the third would need 1824 + 908 = 2732 pixels,
        // so it wraps.
        if (x + d.image.width + kGap > kSheetWidth)
        {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        places.emplace_back(x, y);
        x += std::min(d.image.width, kSheetWidth - 2 * kGap) + kGap;
        shelf = std::max(shelf, d.image.height);
    }
    Image sheet;
    sheet.width = kSheetWidth;
    // The last row never wrapped, so its height is added here. With no sprites at all the sheet is
    // 16 pixels high.
    sheet.height = y + shelf + kGap;
    sheet.rgba.resize(static_cast<std::size_t>(sheet.width * sheet.height) * 4);
    // Every pixel gets an opaque colour before any sprite is drawn, because Blit mixes with what
    // is already there and leaves alpha alone.
    for (int py = 0; py < sheet.height; ++py)
        for (int px = 0; px < sheet.width; ++px)
        {
            // The panels' navy in a checker, so that what is transparent shows.
            const bool dark = ((px / kCheck) + (py / kCheck)) % 2 == 0;
            std::uint8_t* p = &sheet.rgba[static_cast<std::size_t>(py * sheet.width + px) * 4];
            p[0] = dark ? 0x13 : 0x21;
            p[1] = dark ? 0x21 : 0x38;
            p[2] = dark ? 0x2F : 0x4F;
            p[3] = 255;
        }
    // `places` runs parallel to `drawn`, one entry per sprite in the same order. The numbers
    // printed are the top left corner and then the size.
    for (std::size_t i = 0; i < drawn.size(); ++i)
    {
        Blit(sheet, drawn[i].image, places[i].first, places[i].second);
        out << drawn[i].key << " " << places[i].first << "," << places[i].second << " " << drawn[i].image.width << "x"
            << drawn[i].image.height << "\n";
    }
    std::string error;
    if (!WritePng(outPath, sheet, error))
    {
        err << "saltfire-sim sprites: " << error << "\n";
        return 1;
    }
    out << drawn.size() << " sprites on " << outPath << "\n";
    return 0;
}

} // namespace sf
