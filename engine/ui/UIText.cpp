/*
 * Turns tagged text into positioned glyph rectangles and hands them to the mesh builder. Parse
 * splits the string into styled items, and Build breaks those into lines, measures them and aligns
 * them in the rectangle. EnsureLayout keeps the result until the text, its style, the rectangle's
 * size or the canvas scale changes, and Populate draws from it. preferredSize runs Build for
 * itself and keeps a second cache with its own dirty flag, so measuring never marks the drawn
 * layout as current. Setters that affect the layout must mark both stale through MarkDirty.
 */
#include "engine/ui/UIText.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace sf
{
namespace
{

// One unit of layout: a character, a line break or a sprite. A non-empty sprite name marks the
// last kind, whose ch is a space so that word scans stop at it; a test for a real space must
// therefore check sprite too.
struct Item
{
    char32_t ch = 0;
    Color color = kColorWhite;
    float size = 0.0f;
    bool bold = false;
    bool lineBreak = false;
    std::string sprite;
    bool ownColor = false; // inside a <color> tag; otherwise the field's colour, read when drawing
};

// Reads one code point at i and moves i past it; the lead byte gives the length. C3 A9 becomes (3
// << 6) | 0x29 = 0xE9. Bytes cut off by the end of the string count as 0, and i may then pass the
// size, which the caller's loop test allows for.
char32_t DecodeUtf8(const std::string& s, std::size_t& i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) & 0x3Fu : 0u; };
    if (c < 0x80)
    {
        ++i;
        return c;
    }
    if ((c >> 5) == 0x6)
    {
        const char32_t r = ((c & 0x1Fu) << 6) | cont(i + 1);
        i += 2;
        return r;
    }
    if ((c >> 4) == 0xE)
    {
        const char32_t r = ((c & 0x0Fu) << 12) | (cont(i + 1) << 6) | cont(i + 2);
        i += 3;
        return r;
    }
    const char32_t r = ((c & 0x07u) << 18) | (cont(i + 1) << 12) | (cont(i + 2) << 6) | cont(i + 3);
    i += 4;
    return r;
}

std::string Unquote(std::string v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Splits the text into characters with their style; a tag that is not understood stays as text.
std::vector<Item> Parse(const std::string& text, bool rich, float baseSize, bool baseBold)
{
    std::vector<Item> items;
    // Stacks of open tags with the defaults at the bottom. Closing tags never pop that entry, so
    // back() stays valid on unbalanced text.
    std::vector<Color> colors{kColorWhite};
    std::vector<float> sizes{baseSize};
    int bold = baseBold ? 1 : 0;
    std::size_t i = 0;
    while (i < text.size())
    {
        if (rich && text[i] == '<')
        {
            const std::size_t close = text.find('>', i);
            if (close != std::string::npos)
            {
                const std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.rfind("color=", 0) == 0)
                {
                    Color c = colors.back();
                    known = ParseColor(Unquote(tag.substr(6)), c);
                    if (known)
                        colors.push_back(c);
                }
                else if (tag == "/color")
                {
                    if (colors.size() > 1)
                        colors.pop_back();
                }
                else if (tag.rfind("size=", 0) == 0)
                {
                    std::string v = Unquote(tag.substr(5));
                    const bool percent = !v.empty() && v.back() == '%';
                    if (percent)
                        v.pop_back();
                    char* end = nullptr;
                    const float n = std::strtof(v.c_str(), &end);
                    known = end != v.c_str() && n > 0.0f;
                    // A percentage is of the field's size, not of the enclosing tag: with a base
                    // of 36, size=50% inside size=72 gives 18.
                    if (known)
                        sizes.push_back(percent ? baseSize * n / 100.0f : n);
                }
                else if (tag == "/size")
                {
                    if (sizes.size() > 1)
                        sizes.pop_back();
                }
                else if (tag == "b")
                {
                    ++bold;
                }
                else if (tag == "/b")
                {
                    bold = std::max(0, bold - 1);
                }
                else if (tag == "br")
                {
                    items.push_back(Item{U'\n', colors.back(), sizes.back(), bold > 0, true, {}, false});
                }
                else if (tag.rfind("sprite name=", 0) == 0 || tag.rfind("sprite=", 0) == 0)
                {
                    const std::string name = Unquote(tag.substr(tag.find('=') + 1));
                    items.push_back(Item{U' ', colors.back(), sizes.back(), bold > 0, false, name, false});
                }
                else
                {
                    known = false;
                }
                // A tag that was not understood falls through: its opening bracket becomes an
                // ordinary character and the rest follows on later rounds.
                if (known)
                {
                    i = close + 1;
                    continue;
                }
            }
        }
        const char32_t ch = DecodeUtf8(text, i);
        if (ch == U'\r')
            continue;
        items.push_back(Item{ch, colors.back(), sizes.back(), bold > 0, ch == U'\n', {}, colors.size() > 1});
    }
    return items;
}

} // namespace

void UIText::RegisterType(TypeBuilder<UIText>& type)
{
    type.Inherits<UIGraphic>()
        .Field("text", &UIText::_text, "the text, with rich-text tags")
        .Field("font", &UIText::_font, "catalog key of the font (a data entry labelled \"Font\")")
        .Field("fontSize", &UIText::_fontSize, "in canvas units")
        .Field("lineSpacing", &UIText::_lineSpacing, "multiplies the font's line height")
        .Field("alignment", &UIText::_alignment, "UpperLeft .. LowerRight")
        .Field("wrap", &UIText::_wrap, "break lines at the rectangle's width")
        .Field("richText", &UIText::_richText, "read tags such as <color=#fff>")
        .Field("bold", &UIText::_bold, "the font's bold face")
        .Field("spriteAtlas", &UIText::_spriteAtlas, "atlas that <sprite name=X> reads from")
        .Field("maxVisibleCharacters", &UIText::_maxVisibleCharacters, "characters shown, -1 for all");
}

void UIText::SetText(std::string text)
{
    if (text == _text)
        return;
    _text = std::move(text);
    MarkDirty();
}

void UIText::SetFontSize(float size)
{
    _fontSize = size;
    MarkDirty();
}

// Alignment is baked into the glyph rectangles, so it needs a rebuild, unlike the visible count,
// which Populate applies.
void UIText::SetAlignment(eTextAnchor alignment)
{
    _alignment = alignment;
    MarkDirty();
}

void UIText::SetWrap(bool wrap)
{
    _wrap = wrap;
    MarkDirty();
}

// Parses afresh and encodes each code point back to UTF-8, so 0xE9 comes out as C3 A9. It needs no
// font or layout; sprites are left out and line breaks come out as newlines.
std::string UIText::plainText() const
{
    std::string out;
    for (const Item& item : Parse(_text, _richText, _fontSize, _bold))
    {
        if (!item.sprite.empty())
            continue;
        char32_t c = item.ch;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Parses, breaks the items into lines, measures the lines, then places the glyphs. wrapWidth is in
// canvas units, 0 for no wrapping; scale only picks the raster size. No member changes, so
// preferredSize can try another width without disturbing the drawn layout.
UITextLayout UIText::Build(UISystem& ui, float wrapWidth, float scale) const
{
    UITextLayout out;
    const std::vector<Item> items = Parse(_text, _richText, _fontSize, _bold);
    // Set before the early returns, so the count holds even when no font opens. A break or a
    // sprite counts as one.
    out.characterCount = static_cast<int>(items.size());
    if (items.empty())
        return out;
    Font* regular = ui.FindFont(_font, false);
    Font* boldFont = ui.FindFont(_font, true);
    if (regular == nullptr)
        return out;

    struct Placed
    {
        std::size_t item;
        float x = 0.0f;
        float advance = 0.0f;
    };
    struct Line
    {
        std::vector<Placed> placed;
        float width = 0.0f;
        float ascender = 0.0f;
        float height = 0.0f;
    };
    // Glyphs are rasterised at a whole pixel size and unit scales them back: size 36 at scale 1.5
    // gives 54 px and a unit of 36 / 54, about 0.67. The lower clamp keeps px, the divisor in
    // unit, from being 0; above 512 px the glyphs are stretched instead.
    auto pixelSize = [scale](float size) { return std::clamp(static_cast<int>(std::lround(size * scale)), 1, 512); };
    auto fontOf = [&](const Item& item) { return item.bold && boldFont ? boldFont : regular; };
    auto advanceOf = [&](std::size_t index, std::optional<std::size_t> previous)
    {
        const Item& item = items[index];
        const int px = pixelSize(item.size);
        const float unit = item.size / static_cast<float>(px);
        if (!item.sprite.empty())
        {
            const Sprite* s = ui.sprites().Find(_spriteAtlas + "/" + item.sprite);
            const float h = fontOf(item)->Metrics(px).ascender * unit;
            // Ascender-high with the aspect kept: a 64 by 32 sprite at an ascender of 30 takes 60.
            // An unknown sprite takes a square.
            return s && s->size.y > 0.0f ? h * s->size.x / s->size.y : h;
        }
        Font* font = fontOf(item);
        float a = font->Glyph(item.ch, px, ui.textures()).advance * unit;
        // Kerning needs a character of the same size before this one; a sprite has no glyph to
        // pair with.
        if (previous && items[*previous].sprite.empty() && items[*previous].size == item.size)
            a += font->Kerning(items[*previous].ch, item.ch, px) * unit;
        return a;
    };

    std::vector<Line> lines(1);
    auto finishLine = [&]() { lines.emplace_back(); };
    std::size_t i = 0;
    while (i < items.size())
    {
        if (items[i].lineBreak)
        {
            // The break sits on the line it ends, with no advance, so an otherwise empty line
            // takes its height from the break's own size.
            lines.back().placed.push_back({i, lines.back().width, 0.0f});
            finishLine();
            ++i;
            continue;
        }
        // A word: the characters up to and including the next space.
        std::size_t end = i;
        while (end < items.size() && !items[end].lineBreak && items[end].ch != U' ')
            ++end;
        const bool endsWithSpace = end < items.size() && items[end].ch == U' ' && items[end].sprite.empty();
        std::vector<float> advances;
        float wordWidth = 0.0f;
        for (std::size_t k = i; k < end; ++k)
        {
            const std::optional<std::size_t> prev = k > i ? std::optional<std::size_t>(k - 1) : std::nullopt;
            advances.push_back(advanceOf(k, prev));
            wordWidth += advances.back();
        }
        if (end == i && !endsWithSpace && end < items.size())
        {
            // A sprite stands alone as a word.
            advances.push_back(advanceOf(i, std::nullopt));
            wordWidth = advances.back();
            end = i + 1;
        }
        Line* line = &lines.back();
        // Moves the whole word down: with 60 used of 100, a word of 50 starts a new line. A line
        // with nothing on it is kept, or a word wider than the rectangle would leave a blank line
        // above it. The 0.01 absorbs float rounding.
        if (_wrap && wrapWidth > 0.0f && !line->placed.empty() && line->width + wordWidth > wrapWidth + 0.01f)
        {
            finishLine();
            // Adding a line may move the vector's storage, so the pointer must be taken again.
            line = &lines.back();
        }
        for (std::size_t k = i; k < end; ++k)
        {
            const float a = advances[k - i];
            // Twelve characters of 20 in a width of 100 become lines of 5, 5 and 2. The placed
            // test leaves at least one character on each line, however narrow the rectangle.
            if (_wrap && wrapWidth > 0.0f && !line->placed.empty() && line->width + a > wrapWidth + 0.01f &&
                wordWidth > wrapWidth)
            {
                finishLine(); // a word longer than the line breaks anywhere
                line = &lines.back();
            }
            line->placed.push_back({k, line->width, a});
            line->width += a;
        }
        i = end;
        if (endsWithSpace)
        {
            // The space stays on its word's line without a width test, so it may hang past the
            // edge instead of opening the next line.
            const float a = advanceOf(i, std::nullopt);
            line->placed.push_back({i, line->width, a});
            line->width += a;
            ++i;
        }
    }

    // Line metrics; the trailing spaces of a line do not count towards its width for alignment.
    float blockHeight = 0.0f;
    float blockWidth = 0.0f;
    for (Line& line : lines)
    {
        float ascender = 0.0f;
        float height = 0.0f;
        for (const Placed& p : line.placed)
        {
            const Item& item = items[p.item];
            const int px = pixelSize(item.size);
            const FontMetrics m = fontOf(item)->Metrics(px);
            const float unit = item.size / static_cast<float>(px);
            ascender = std::max(ascender, m.ascender * unit);
            height = std::max(height, m.lineHeight * unit);
        }
        // Only the line after a trailing break has nothing placed; it takes the field's own size
        // and the regular face.
        if (line.placed.empty())
        {
            const int px = pixelSize(_fontSize);
            const FontMetrics m = regular->Metrics(px);
            ascender = m.ascender * _fontSize / static_cast<float>(px);
            height = m.lineHeight * _fontSize / static_cast<float>(px);
        }
        float visibleWidth = line.width;
        // A wrapped line of 55 whose last space takes 5 is aligned as 50.
        for (auto it = line.placed.rbegin(); it != line.placed.rend(); ++it)
        {
            if (items[it->item].ch != U' ' || !items[it->item].sprite.empty())
                break;
            visibleWidth -= it->advance;
        }
        line.width = visibleWidth;
        line.ascender = ascender;
        line.height = height * _lineSpacing;
        blockHeight += line.height;
        blockWidth = std::max(blockWidth, line.width);
    }
    // The last empty line after a trailing break still counts, as a player sees the gap.
    out.size = {blockWidth, blockHeight};
    out.lineCount = static_cast<int>(lines.size());

    const RectTransform* rt = rectTransform();
    const UIRect rect = rt ? rt->rect() : UIRect{};
    const glm::vec2 align = AnchorFraction(_alignment);
    // y points up, so lines are placed downwards from top. In a rectangle 100 high, a centred
    // block of 40 starts 30 below max.y; one of 140 starts 20 above it and overflows both ends
    // equally.
    float top = rect.max.y - (rect.height() - blockHeight) * (1.0f - align.y);
    for (const Line& line : lines)
    {
        const float left = rect.min.x + (rect.width() - line.width) * align.x;
        const float baseline = top - line.ascender;
        for (const Placed& p : line.placed)
        {
            const Item& item = items[p.item];
            // Nothing to draw, but the index is used up, so the visible count includes spaces and
            // breaks.
            if (item.lineBreak || (item.ch == U' ' && item.sprite.empty()))
                continue;
            const int px = pixelSize(item.size);
            const float unit = item.size / static_cast<float>(px);
            UITextGlyph g;
            g.characterIndex = static_cast<int>(p.item);
            if (!item.sprite.empty())
            {
                const Sprite* s = ui.sprites().Find(_spriteAtlas + "/" + item.sprite);
                // The advance is already in the line, so a sprite that cannot be drawn leaves a
                // gap and shifts nothing.
                if (s == nullptr || !s->slot.valid())
                    continue;
                const float h = fontOf(item)->Metrics(px).ascender * unit;
                g.rect = {{left + p.x, baseline - h * 0.1f}, {left + p.x + p.advance, baseline + h * 0.9f}};
                g.uv = s->slot.uv;
                g.textureId = s->slot.textureId;
                g.color = glm::vec4(1.0f, 1.0f, 1.0f, item.color.a);
                g.isSprite = true;
            }
            else
            {
                const FontGlyph& fg = fontOf(item)->Glyph(item.ch, px, ui.textures());
                if (!fg.slot.valid())
                    continue;
                // The bearing leads from the pen position on the baseline to the glyph's top-left
                // corner; the rectangle hangs down from there.
                const glm::vec2 tl(left + p.x + fg.bearing.x * unit, baseline + fg.bearing.y * unit);
                g.rect = {{tl.x, tl.y - fg.size.y * unit}, {tl.x + fg.size.x * unit, tl.y}};
                g.uv = fg.slot.uv;
                g.textureId = fg.slot.textureId;
                g.color = item.color;
                g.ownColor = item.ownColor;
            }
            out.glyphs.push_back(g);
        }
        top -= line.height;
    }
    return out;
}

// Height is compared as well as width because vertical alignment depends on it, and scale because
// it picks the raster size.
void UIText::EnsureLayout(UISystem& ui)
{
    const RectTransform* rt = rectTransform();
    const glm::vec2 size = rt ? rt->size() : glm::vec2(0.0f);
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (!_dirty && size == _laidSize && scale == _laidScale)
        return;
    _layout = Build(ui, size.x, scale);
    _laidSize = size;
    _laidScale = scale;
    _dirty = false;
}

const UITextLayout& UIText::layout()
{
    if (UISystem* ui = UISystem::Find(world()))
        EnsureLayout(*ui);
    return _layout;
}

int UIText::characterCount()
{
    return layout().characterCount;
}

glm::vec2 UIText::preferredSize()
{
    UISystem* ui = UISystem::Find(world());
    if (ui == nullptr)
        return glm::vec2(0.0f);
    const RectTransform* rt = rectTransform();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const float wrapWidth = _wrap && rt ? rt->size().x : 0.0f;
    // Layout groups ask again for every pass and every level above; the text is built only when it changed.
    if (!_preferredDirty && wrapWidth == _preferredWrapWidth && scale == _preferredScale)
        return _preferredSize;
    const glm::vec2 unwrapped = Build(*ui, 0.0f, scale).size;
    // The width stays unwrapped while the height is for the current width: a text of 300 by 40
    // that wraps into two such lines at 200 gives {300, 80}.
    _preferredSize = {unwrapped.x, wrapWidth == 0.0f ? unwrapped.y : Build(*ui, wrapWidth, scale).size.y};
    _preferredWrapWidth = wrapWidth;
    _preferredScale = scale;
    _preferredDirty = false;
    return _preferredSize;
}

void UIText::Populate(UIMeshBuilder& mesh, UISystem& ui)
{
    EnsureLayout(ui);
    for (const UITextGlyph& g : _layout.glyphs)
    {
        // With a limit of 3, "a b c" has glyphs at 0, 2 and 4 and shows a and b. Testing here lets
        // a typing effect advance without a rebuild.
        if (_maxVisibleCharacters >= 0 && g.characterIndex >= _maxVisibleCharacters)
            continue;
        // The field's colour is read at draw time, so a fade needs no rebuild. A tagged colour
        // keeps its RGB and multiplies the alphas: 0.5 in a field at 0.5 draws at 0.25.
        Color c = _color;
        if (g.isSprite)
            c = glm::vec4(1.0f, 1.0f, 1.0f, _color.a);
        else if (g.ownColor)
            c = glm::vec4(glm::vec3(g.color), g.color.a * _color.a);
        mesh.AddRect(g.rect, g.uv, c, g.textureId);
    }
}

} // namespace sf
