/*
 * Finds sprites by key, loading atlases and pictures when a key first needs them. Find tries the
 * finished sprites, then the shape sprites still waiting to be drawn, then lets LoadFor bring in
 * an atlas or picture and tries both again. A key sits in either _sprites or _pending, not both,
 * since adding to one removes it from the other. Shape sprites become pixels in RasterizeShapes,
 * which turns signed distances (negative inside) into coverage; drawn and file pictures alike end
 * in the texture packer. CatalogSpriteKeys lists keys from the catalog without loading any sprite.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/DebugEx.h"
#include "engine/platform/Image.h"
#include "engine/ui/UITypes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace sf
{
namespace
{

Color ReadColor(const Json& value, const char* what)
{
    Color c;
    if (!value.is_string() || !ParseColor(value.get<std::string>(), c))
        throw ContentError(std::string("sprite shape: '") + what + "' is not a colour like \"#RRGGBB\"");
    return c;
}

glm::vec2 ReadVec2(const Json& value, const char* what)
{
    if (!value.is_array() || value.size() != 2)
        throw ContentError(std::string("sprite shape: '") + what + "' is not [x, y]");
    return {value[0].get<float>(), value[1].get<float>()};
}

float BoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius)
{
    // The corner radius is held to half the shorter side, so opposite corners cannot overlap: a 20
    // x 10 box asked for 50 gets 5.
    radius = std::min(radius, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(p - center) - half + glm::vec2(radius);
    // The first term measures outside the box, the second inside. With half size (10, 5) and no
    // radius, a point (13, 9) from the centre gives q = (3, 4) and distance 5; the centre itself
    // gives -5.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // The nearest point's fraction along the segment, held to its ends. The small floor lets both
    // ends coincide: the line is then a round dot.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Needs at least one point; ReadShape insists on three. Distances stay squared until the end, and
// j trails i, so the first edge joins the last point to the first.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v)
{
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i)
    {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // All three true or all three false means this edge crosses the horizontal ray from p on
        // one side. Each crossing flips the sign, so an odd count leaves it negative: inside.
        // Pairing >= with < stops a corner exactly level with p from counting twice where the
        // outline passes through.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Angles in degrees, 0 pointing up, growing clockwise (on the +y-down picture).
float ArcDistance(glm::vec2 p, glm::vec2 center, float radius, float width, float from, float to)
{
    const glm::vec2 d = p - center;
    // Swapped arguments and the negated y put 0 at the top: a point to the right gives 90, one to
    // the left -90.
    float angle = glm::degrees(std::atan2(d.x, -d.y));
    auto inRange = [&](float a)
    {
        float span = to - from;
        if (span >= 360.0f)
            return true;
        // The added 720 keeps fmod's input from going negative for ordinary angles, as atan2 can
        // give -180. An arc over the top is written 300 to 420, not 300 to 60: for an angle of 10,
        // rel is 70, within the span of 120.
        float rel = std::fmod(a - from + 720.0f, 360.0f);
        return rel <= span;
    };
    if (inRange(angle))
        return std::abs(glm::length(d) - radius) - width * 0.5f;
    // Beyond the arc's ends the nearest part is a round cap, a disc as wide as the band.
    auto cap = [&](float a)
    {
        const float r = glm::radians(a);
        return glm::length(p - (center + glm::vec2(std::sin(r), -std::cos(r)) * radius)) - width * 0.5f;
    };
    return std::min(cap(from), cap(to));
}

// One struct holds the fields of all kinds; `kind` decides which ones count. ReadShape fills it
// and rejects unknown kinds, which is why Distance and Bounds can treat whatever is left as a
// polygon with points.
struct ShapeSampler
{
    std::string kind;
    glm::vec2 center{0};
    glm::vec2 half{0};
    float radius = 0.0f;
    float width = 0.0f;
    float from = 0.0f;
    float to = 360.0f;
    glm::vec2 a{0};
    glm::vec2 b{0};
    std::vector<glm::vec2> points;
    // The vertical span a gradient runs over, from fill at the top to the gradient colour at the
    // bottom.
    float top = 0.0f;
    float bottom = 1.0f;

    float Distance(glm::vec2 p) const
    {
        if (kind == "roundRect")
            return BoxDistance(p, center, half, radius);
        if (kind == "circle")
            return glm::length(p - center) - radius;
        if (kind == "ring")
            return ArcDistance(p, center, radius, width, from, to);
        if (kind == "line")
            return SegmentDistance(p, a, b) - width * 0.5f;
        return PolygonDistance(p, points);
    }

    // The box outside which the distance is positive, so nothing there needs sampling.
    std::pair<glm::vec2, glm::vec2> Bounds() const
    {
        if (kind == "roundRect")
            return {center - half, center + half};
        if (kind == "circle")
            return {center - glm::vec2(radius), center + glm::vec2(radius)};
        // The box of the full ring, even when the arc covers only part of it.
        if (kind == "ring")
            return {center - glm::vec2(radius + width * 0.5f), center + glm::vec2(radius + width * 0.5f)};
        if (kind == "line")
            return {glm::min(a, b) - glm::vec2(width * 0.5f), glm::max(a, b) + glm::vec2(width * 0.5f)};
        glm::vec2 lo = points[0];
        glm::vec2 hi = points[0];
        for (const glm::vec2& p : points)
        {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {lo, hi};
    }
};

ShapeSampler ReadShape(const Json& s)
{
    ShapeSampler shape;
    shape.kind = s.value("shape", "");
    if (shape.kind == "roundRect")
    {
        // The rectangle is [x, y, width, height], with y growing downward.
        const Json& r = s.at("rect");
        const glm::vec2 min(r[0].get<float>(), r[1].get<float>());
        const glm::vec2 size(r[2].get<float>(), r[3].get<float>());
        shape.center = min + size * 0.5f;
        shape.half = size * 0.5f;
        shape.radius = s.value("radius", 0.0f);
        shape.top = min.y;
        shape.bottom = min.y + size.y;
    }
    else if (shape.kind == "circle" || shape.kind == "ring")
    {
        shape.center = ReadVec2(s.at("center"), "center");
        shape.radius = s.at("radius").get<float>();
        shape.width = s.value("width", 0.0f);
        // For a ring these are angles in degrees; a line uses the same two names for its end
        // points.
        shape.from = s.value("from", 0.0f);
        shape.to = s.value("to", 360.0f);
        // The gradient span leaves out a ring's width, so the outer half of the band at top and
        // bottom takes the clamped end colours.
        shape.top = shape.center.y - shape.radius;
        shape.bottom = shape.center.y + shape.radius;
    }
    else if (shape.kind == "line")
    {
        shape.a = ReadVec2(s.at("from"), "from");
        shape.b = ReadVec2(s.at("to"), "to");
        shape.width = s.value("width", 1.0f);
        // A level line has top equal to bottom; RasterizeShapes then uses the plain fill colour.
        shape.top = std::min(shape.a.y, shape.b.y);
        shape.bottom = std::max(shape.a.y, shape.b.y);
    }
    else if (shape.kind == "polygon")
    {
        for (const Json& p : s.at("points"))
            shape.points.push_back(ReadVec2(p, "points"));
        if (shape.points.size() < 3)
            throw ContentError("sprite shape: a polygon needs three points or more");
        shape.top = shape.bottom = shape.points[0].y;
        for (const glm::vec2& p : shape.points)
        {
            shape.top = std::min(shape.top, p.y);
            shape.bottom = std::max(shape.bottom, p.y);
        }
    }
    else
    {
        throw ContentError("sprite shape: unknown shape \"" + shape.kind +
                           "\" (roundRect, circle, ring, line or polygon)");
    }
    return shape;
}

} // namespace

// Paints the shapes in order and returns straight-alpha RGBA bytes, top row first. A size of 0 x 0
// still reads each shape, and so reports a malformed one, but draws nothing.
std::vector<std::uint8_t> RasterizeShapes(int width, int height, const Json& shapes)
{
    // Kept premultiplied and in floats while shapes are blended; rounding to bytes happens once,
    // at the end.
    std::vector<glm::vec4> canvas(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), glm::vec4(0.0f));
    for (const Json& s : shapes)
    {
        const ShapeSampler shape = ReadShape(s);
        const bool cut = s.value("op", "add") == "cut";
        const Color fill = s.contains("fill") ? ReadColor(s["fill"], "fill") : kColorWhite;
        const bool hasGradient = s.contains("gradient");
        const Color gradient = hasGradient ? ReadColor(s["gradient"], "gradient") : fill;
        const bool hasOutline = s.contains("outline");
        const Color outline = hasOutline ? ReadColor(s["outline"], "outline") : fill;
        const float outlineWidth = s.value("outlineWidth", 0.0f);
        // The minimum keeps the coverage division away from zero and leaves edges some smoothing.
        const float softness = std::max(0.5f, s.value("softness", 1.0f));
        // Coverage is zero once the distance passes half the softness.
        const auto [lo, hi] = shape.Bounds();
        const float margin = softness * 0.5f + 1.0f;
        // The range is cut to the picture, with x1 and y1 exclusive. A shape wholly outside gives
        // an empty loop.
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x - margin)));
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y - margin)));
        const int x1 = std::min(width, static_cast<int>(std::ceil(hi.x + margin)));
        const int y1 = std::min(height, static_cast<int>(std::ceil(hi.y + margin)));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
            {
                // Sampled at the pixel's centre.
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float d = shape.Distance(p);
                // With softness 1, a distance of 0 gives half coverage, 0.25 gives a quarter, and
                // -0.5 or deeper gives full.
                const float coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
                if (coverage <= 0.0f)
                    continue;
                glm::vec4& dst =
                    canvas[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
                if (cut)
                {
                    // A cut thins only what earlier shapes painted, so its place in the list
                    // matters. Scaling all four channels is right because colour is premultiplied.
                    // Its own colours are not used.
                    dst *= 1.0f - coverage;
                    continue;
                }
                // Without the height test, a shape of no height would divide by zero.
                const float g = shape.bottom > shape.top
                                    ? std::clamp((p.y - shape.top) / (shape.bottom - shape.top), 0.0f, 1.0f)
                                    : 0.0f;
                Color c = hasGradient ? fill + (gradient - fill) * g : fill;
                if (hasOutline && outlineWidth > 0.0f)
                {
                    // The outline lies inside the edge and blends into the fill over one pixel,
                    // whatever the softness. For a width of 2, a distance of -1 is all outline, -2
                    // half and half, and -3 all fill.
                    const float inner = std::clamp(0.5f - (d + outlineWidth), 0.0f, 1.0f);
                    c = outline + (c - outline) * inner;
                }
                // Premultiplied source-over.
                const glm::vec4 src(glm::vec3(c) * c.a * coverage, c.a * coverage);
                dst = src + dst * (1.0f - src.a);
            }
    }
    std::vector<std::uint8_t> rgba(canvas.size() * 4);
    for (std::size_t i = 0; i < canvas.size(); ++i)
    {
        const glm::vec4 c = canvas[i];
        // Undoes the premultiplication; pixels with no alpha become transparent black instead of
        // dividing by zero.
        const glm::vec3 straight = c.a > 0.0f ? glm::vec3(c) / c.a : glm::vec3(0.0f);
        for (int k = 0; k < 3; ++k)
            rgba[i * 4 + static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(std::lround(std::clamp(straight[k], 0.0f, 1.0f) * 255.0f));
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
    }
    return rgba;
}

void SpriteLibrary::AddAtlas(const std::string& atlasKey, const Json& document, const std::string& folder)
{
    // Marked before parsing, so a faulty atlas is not read again by a later lookup.
    _loadedAtlases.insert(atlasKey);
    AddSprites(atlasKey, atlasKey.empty() ? std::string{} : atlasKey + "/", document, folder);
}

void SpriteLibrary::AddSprites(const std::string& atlasName, const std::string& keyPrefix, const Json& document,
                               const std::string& folder)
{
    if (!document.contains("sprites") || !document["sprites"].is_array())
        throw ContentError("sprite atlas '" + atlasName + "': expected {\"sprites\": [...]}");
    for (const Json& entry : document["sprites"])
    {
        const std::string name = entry.value("name", "");
        const std::string where = "sprite atlas '" + atlasName + "', sprite '" + name + "'";
        // Errors are rethrown with the atlas and sprite named. Sprites read before the bad entry
        // stay in the library.
        try
        {
            Sprite sprite;
            sprite.key = keyPrefix + name;
            if (entry.contains("border"))
            {
                const Json& b = entry["border"];
                sprite.border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
            }
            if (entry.contains("file"))
            {
                std::string error;
                const Image image = ReadImage(std::filesystem::path(folder) / entry["file"].get<std::string>(), error);
                if (image.empty())
                    throw ContentError(error);
                // A later entry replaces an earlier one of the same key, so a shape version still
                // waiting is dropped.
                _pending.erase(sprite.key);
                AddPicture(sprite, image);
            }
            else
            {
                // Drawn when first found: an atlas of many icons costs only what a screen shows. Reading the
                // shapes on a picture of no pixels names a bad one now.
                const Json& size = entry.at("size");
                sprite.size = {size[0].get<float>(), size[1].get<float>()};
                // Draw truncates the size to whole pixels, so anything below 1 would leave no
                // picture.
                if (sprite.size.x < 1.0f || sprite.size.y < 1.0f)
                    throw ContentError("a sprite's size is at least 1 x 1");
                const Json& shapes = entry.at("shapes");
                RasterizeShapes(0, 0, shapes);
                // Find looks in _sprites first, so an older finished sprite left there would hide
                // this one. Pointers Find gave out for that sprite end here.
                _sprites.erase(sprite.key);
                _pending[sprite.key] = {sprite, shapes};
            }
        }
        catch (const ContentError& e)
        {
            throw ContentError(where + ": " + e.what());
        }
        catch (const Json::exception& e)
        {
            throw ContentError(where + ": " + e.what());
        }
    }
}

void SpriteLibrary::LoadAtlas(const std::string& atlasKey)
{
    // Set before the lookup, so a prefix that is no atlas is searched for once only.
    _loadedAtlases.insert(atlasKey);
    if (_catalog == nullptr)
        return;
    const AssetEntry* entry = _catalog->Find(atlasKey);
    // An asset without the atlas label is passed over silently; LoadFor can still try the full key
    // as a picture.
    if (entry == nullptr || std::find(entry->labels.begin(), entry->labels.end(), kAtlasLabel) == entry->labels.end())
        return;
    const std::filesystem::path file = _catalog->PathOf(*entry);
    AddAtlas(atlasKey, ReadJsonFile(file), file.parent_path().string());
}

void SpriteLibrary::LoadByNameAtlases()
{
    _byNameAtlasesLoaded = true;
    if (_catalog == nullptr)
        return;
    for (const AssetEntry* entry : _catalog->WithLabel(kByNameAtlasLabel))
    {
        const std::filesystem::path file = _catalog->PathOf(*entry);
        // The empty prefix makes the bare name the key. When two of these atlases share a name,
        // the one read later replaces the other.
        AddSprites(entry->key, {}, ReadJsonFile(file), file.parent_path().string());
    }
}

void SpriteLibrary::LoadPicture(const AssetEntry& entry)
{
    std::string error;
    const Image image = ReadImage(_catalog->PathOf(entry), error);
    if (image.empty())
        throw ContentError("sprite '" + entry.key + "': " + error);
    Sprite sprite;
    sprite.key = entry.key;
    AddPicture(sprite, image);
}

void SpriteLibrary::AddPicture(Sprite sprite, const Image& image)
{
    sprite.slot = _textures->Pack(image.width, image.height, image.rgba.data(), sprite.key);
    // The picture's own pixel size is used; the border set by the caller is kept.
    sprite.size = {static_cast<float>(image.width), static_cast<float>(image.height)};
    _sprites[sprite.key] = sprite;
}

void SpriteLibrary::LoadFor(const std::string& key)
{
    // The part before the last slash is the atlas key: "ui/icons/star" looks in atlas "ui/icons".
    // A key without a slash makes the by-name atlases load, once.
    const auto slash = key.rfind('/');
    if (slash != std::string::npos && !_loadedAtlases.contains(key.substr(0, slash)))
        LoadAtlas(key.substr(0, slash));
    if (slash == std::string::npos && !_byNameAtlasesLoaded)
        LoadByNameAtlases();
    // Atlases come first, so a picture asset is read only when no atlas supplied the key.
    if (_sprites.contains(key) || _pending.contains(key) || _catalog == nullptr)
        return;
    if (const AssetEntry* entry = _catalog->Find(key); entry != nullptr && entry->type == kSpriteType)
        LoadPicture(*entry);
}

const Sprite* SpriteLibrary::Draw(const std::string& key)
{
    auto pending = _pending.find(key);
    if (pending == _pending.end())
        return nullptr;
    // Copied because the pending entry is erased before the sprite is stored.
    Sprite sprite = pending->second.sprite;
    const int width = static_cast<int>(sprite.size.x);
    const int height = static_cast<int>(sprite.size.y);
    const std::vector<std::uint8_t> rgba = RasterizeShapes(width, height, pending->second.shapes);
    sprite.slot = _textures->Pack(width, height, rgba.data(), key);
    _pending.erase(pending);
    return &(_sprites[key] = sprite);
}

// Returns null for an empty key or one that nothing supplies. The first request for a shape sprite
// also pays for drawing and packing it.
const Sprite* SpriteLibrary::Find(const std::string& key)
{
    if (key.empty())
        return nullptr;
    if (auto it = _sprites.find(key); it != _sprites.end())
        return &it->second;
    if (const Sprite* drawn = Draw(key))
        return drawn;
    try
    {
        LoadFor(key);
    }
    catch (const ContentError& e)
    {
        // A content error is logged rather than passed on, so one bad asset does not stop the
        // caller.
        DebugEx::LogError("General", e.what());
    }
    // Tried again even after an error, because an atlas may have added this sprite before reaching
    // its bad entry.
    if (auto it = _sprites.find(key); it != _sprites.end())
        return &it->second;
    if (const Sprite* drawn = Draw(key))
        return drawn;
    // The set limits this warning to one per key, though the lookup itself runs again on each
    // call.
    if (_warned.insert(key).second)
        DebugEx::LogWarning("General", "No sprite has the key \"" + key + "\"");
    return nullptr;
}

std::set<std::string> CatalogSpriteKeys(const AssetCatalog& catalog)
{
    std::set<std::string> keys;
    auto addAtlas = [&](const AssetEntry& entry, const std::string& prefix)
    {
        const Json document = ReadJsonFile(catalog.PathOf(entry));
        for (const Json& sprite : document.value("sprites", Json::array()))
            if (!keys.insert(prefix + sprite.value("name", "")).second && prefix.empty())
                throw ContentError("sprite atlas '" + entry.key + "': the sprite name \"" + sprite.value("name", "") +
                                   "\" is taken twice");
    };
    for (const AssetEntry* entry : catalog.WithLabel(SpriteLibrary::kAtlasLabel))
        addAtlas(*entry, entry->key + "/");
    for (const AssetEntry* entry : catalog.WithLabel(SpriteLibrary::kByNameAtlasLabel))
        addAtlas(*entry, {});
    // Pictures are added last and without a duplicate check: one sharing a by-name sprite's key
    // merges with it, as LoadFor prefers the atlas.
    for (const AssetEntry& entry : catalog.entries())
        if (entry.type == SpriteLibrary::kSpriteType)
            keys.insert(entry.key);
    return keys;
}

} // namespace sf
