#pragma once
// Sprites by key, "<atlas key>/<sprite name>". An atlas is a data entry labelled "SpriteAtlas": a JSON
// list of sprites, each drawn from shapes (rounded rectangles with gradients and outlines, circles, arcs,
// polygons, lines) or read from a PNG beside it; a drawn sprite is rasterised and packed into the UI
// atlas when it is first found.
// An atlas labelled "SpriteAtlasByName" keys its sprites by their name alone: reward icons, whose ids the
// reward model composes without a folder. A catalog entry of type "Sprite" (a PNG) is a sprite by its key.
//
//   {"sprites": [{"name": "Panel", "size": [96, 96], "border": [40, 40, 40, 40],
//                 "shapes": [{"shape": "roundRect", "rect": [0, 0, 96, 96], "radius": 36,
//                             "fill": "#1B2838", "gradient": "#2A3F55", "outline": "#C9A45C", "outlineWidth": 3}]},
//                {"name": "Logo", "file": "logo.png"}]}

#include "engine/core/Json.h"
#include "engine/ui/UITextureStore.h"

#include <map>
#include <set>
#include <string>

namespace sf
{

class AssetCatalog;
struct AssetEntry;
struct Image;

struct Sprite
{
    std::string key;
    UIAtlasSlot slot;
    glm::vec2 size{0.0f};   // in pixels, which is its native size in canvas units
    glm::vec4 border{0.0f}; // 9-slice insets in pixels: left, bottom, right, top
};

class SpriteLibrary
{
public:
    static constexpr const char* kAtlasLabel = "SpriteAtlas";
    static constexpr const char* kByNameAtlasLabel = "SpriteAtlasByName";
    static constexpr const char* kSpriteType = "Sprite";

    SpriteLibrary(UITextureStore& textures, const AssetCatalog* catalog) : _textures(&textures), _catalog(catalog) {}

    // Null (and one warning per key) when the atlas or the sprite does not exist.
    const Sprite* Find(const std::string& key);
    // Adds an atlas from a parsed document; the files it names are read from `folder`. An empty
    // `atlasKey` keys the sprites by their names alone.
    void AddAtlas(const std::string& atlasKey, const Json& document, const std::string& folder = {});
    bool HasAtlas(const std::string& atlasKey) const { return _loadedAtlases.contains(atlasKey); }

private:
    void AddSprites(const std::string& atlasName, const std::string& keyPrefix, const Json& document,
                    const std::string& folder);
    // Rasterises and packs a sprite added but not drawn yet; null when there is none of that key.
    const Sprite* Draw(const std::string& key);
    void LoadFor(const std::string& key);
    void LoadAtlas(const std::string& atlasKey);
    void LoadByNameAtlases();
    void LoadPicture(const AssetEntry& entry);
    // Packs `image` and keeps `sprite` (its key and border set) with the picture's slot and size.
    void AddPicture(Sprite sprite, const Image& image);

    UITextureStore* _textures;
    const AssetCatalog* _catalog;
    struct PendingSprite
    {
        Sprite sprite; // all but the slot
        Json shapes;
    };

    std::map<std::string, Sprite> _sprites;
    std::map<std::string, PendingSprite> _pending;
    std::set<std::string> _loadedAtlases;
    bool _byNameAtlasesLoaded = false;
    std::set<std::string> _warned;
};

// Every sprite key the catalog offers (atlas sprites, by-name atlas sprites and "Sprite" entries), read
// from the atlas documents without drawing them; for content checks. Throws ContentError on an atlas that
// cannot be read or a by-name sprite whose name is taken twice.
std::set<std::string> CatalogSpriteKeys(const AssetCatalog& catalog);

// Draws a sprite's shapes into an RGBA picture of `width` × `height` (rows top to bottom, +y down).
// Throws ContentError on an unknown shape or a bad colour.
std::vector<std::uint8_t> RasterizeShapes(int width, int height, const Json& shapes);

} // namespace sf
