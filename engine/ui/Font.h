#pragma once
// A TrueType font through FreeType: glyphs are rasterised on first use at the pixel size asked for and
// packed into the UI atlas; metrics are in pixels of that size.

#include "engine/ui/UITextureStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace sf
{

struct FontGlyph
{
    UIAtlasSlot slot;     // empty for blank glyphs (spaces)
    glm::vec2 bearing{0}; // from the pen on the baseline to the bitmap's top-left, +y up
    glm::vec2 size{0};
    float advance = 0.0f;
};

struct FontMetrics
{
    float ascender = 0.0f;  // above the baseline
    float descender = 0.0f; // below the baseline, positive
    float lineHeight = 0.0f;
};

class Font
{
public:
    // Throws std::runtime_error when the file cannot be opened as a font.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontGlyph& Glyph(char32_t codepoint, int pixelSize, UITextureStore& textures);
    FontMetrics Metrics(int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);
    const std::filesystem::path& file() const { return _file; }

private:
    void SetSize(int pixelSize);

    struct Face;
    std::unique_ptr<Face> _face;
    std::filesystem::path _file;
    int _currentSize = 0;
    std::map<std::pair<char32_t, int>, FontGlyph> _glyphs;
};

} // namespace sf
