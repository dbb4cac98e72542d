/*
 * Opens a font face with FreeType and answers glyphs, line metrics and kerning in pixels. The face
 * holds one size at a time, so each of these sets the size it needs before reading from it. Glyphs
 * are rendered once per character and size, packed into the texture store and then served from a
 * map. One library is shared by all fonts, and a mutex guards the opening and closing of faces.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <stdexcept>
#include <vector>

namespace sf
{
namespace
{
// Started on first use and kept for the life of the process. The constructor calls this with the
// mutex already held. If starting throws, the next call tries again.
FT_Library Library()
{
    static FT_Library library = []
    {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            throw std::runtime_error("FreeType could not start");
        return lib;
    }();
    return library;
}

// Opening and closing faces on the one library must not overlap (UI systems of worlds on other threads
// open their own); a face is then used by its own thread only.
std::mutex& LibraryMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

struct Font::Face
{
    FT_Face face = nullptr;
    ~Face()
    {
        if (face)
        {
            const std::lock_guard lock(LibraryMutex());
            FT_Done_Face(face);
        }
    }
};

Font::Font(const std::filesystem::path& file) : _face(std::make_unique<Face>()), _file(file)
{
    const std::lock_guard lock(LibraryMutex());
    if (FT_New_Face(Library(), file.string().c_str(), 0, &_face->face) != 0)
        throw std::runtime_error("cannot open the font " + file.string());
}

// Defined here because the unique_ptr needs the complete Face to destroy it, and the header only
// declares it.
Font::~Font() = default;

void Font::SetSize(int pixelSize)
{
    if (_currentSize == pixelSize)
        return;
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(_face->face, 0, static_cast<FT_UInt>(pixelSize));
    _currentSize = pixelSize;
}

const FontGlyph& Font::Glyph(char32_t codepoint, int pixelSize, UITextureStore& textures)
{
    // The store is not part of the key, so a font must be used with one store: a cached glyph
    // keeps the slot it was first given. The returned reference stays valid as more glyphs are
    // added, because a std::map does not move its entries.
    const auto key = std::make_pair(codepoint, pixelSize);
    if (auto it = _glyphs.find(key); it != _glyphs.end())
        return it->second;
    SetSize(pixelSize);
    FontGlyph glyph;
    FT_UInt index = FT_Get_Char_Index(_face->face, codepoint);
    // Index 0 means the font lacks the character, and a question mark is drawn in its place.
    if (index == 0 && codepoint != U' ')
        index = FT_Get_Char_Index(_face->face, U'?');
    // If loading fails, the empty glyph with no advance is cached all the same and not tried
    // again.
    if (FT_Load_Glyph(_face->face, index, FT_LOAD_RENDER) == 0)
    {
        const FT_GlyphSlot slot = _face->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // FreeType counts advances in 64ths of a pixel, so 640 is 10 pixels.
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        glyph.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
        glyph.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.rows)};
        if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        {
            // White with the coverage as alpha: text takes its colour from the vertices.
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(bitmap.width) * bitmap.rows * 4);
            for (unsigned y = 0; y < bitmap.rows; ++y)
                for (unsigned x = 0; x < bitmap.width; ++x)
                {
                    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4];
                    p[0] = p[1] = p[2] = 255;
                    // Source rows are `pitch` bytes apart, which may be more than the width; the
                    // copy is packed tight.
                    p[3] = bitmap.buffer[static_cast<std::ptrdiff_t>(y) * bitmap.pitch + x];
                }
            glyph.slot =
                textures.Pack(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), rgba.data(), "glyph");
        }
    }
    return _glyphs.emplace(key, glyph).first->second;
}

FontMetrics Font::Metrics(int pixelSize)
{
    SetSize(pixelSize);
    const FT_Size_Metrics& m = _face->face->size->metrics;
    // The descender is negative in FreeType and is flipped: -320 becomes 5 pixels below the
    // baseline.
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(-m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize)
{
    if (!FT_HAS_KERNING(_face->face))
        return 0.0f;
    SetSize(pixelSize);
    FT_Vector delta{};
    FT_Get_Kerning(_face->face, FT_Get_Char_Index(_face->face, left), FT_Get_Char_Index(_face->face, right),
                   FT_KERNING_DEFAULT, &delta);
    // A negative result draws the pair closer together.
    return static_cast<float>(delta.x) / 64.0f;
}

} // namespace sf
