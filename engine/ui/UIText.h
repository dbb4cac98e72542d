#pragma once
// A text field: FreeType glyphs from the UI atlas, aligned and wrapped in its rectangle, with rich text
// (<color=#RRGGBB>, <size=N> or <size=N%>, <b>, <br>, <sprite name=X> from the field's sprite atlas, and
// "\n"), and a visible-character count for typing effects. Glyphs are rasterised at the screen's pixel
// size, so text stays crisp at every canvas scale; measurement works the same without a renderer.

#include "engine/ui/UIGraphic.h"

#include <string>
#include <vector>

namespace sf
{

class Font;

struct UITextGlyph
{
    UIRect rect; // local space
    glm::vec4 uv{0};
    Color color = kColorWhite;
    int textureId = 0;
    int characterIndex = 0;
    bool isSprite = false;
    bool ownColor = false;
};

struct UITextLayout
{
    std::vector<UITextGlyph> glyphs;
    glm::vec2 size{0.0f};   // the laid-out block
    int characterCount = 0; // characters after the tags are taken out
    int lineCount = 0;
};

class UIText final : public UIGraphic
{
public:
    static constexpr const char* kDefaultFont = "Fonts/Main";
    static void RegisterType(TypeBuilder<UIText>& type);

    UIText() { _raycastTarget = false; }

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size);
    eTextAnchor alignment() const { return _alignment; }
    void SetAlignment(eTextAnchor alignment);
    bool wrap() const { return _wrap; }
    void SetWrap(bool wrap);
    // -1 shows every character.
    int maxVisibleCharacters() const { return _maxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count) { _maxVisibleCharacters = count; }
    // The number of characters the text has, tags aside.
    int characterCount();
    // The text without its tags, as a player reads it.
    std::string plainText() const;

    // The size the text wants: its unwrapped width and its height when wrapped at the current width.
    glm::vec2 preferredSize();
    const UITextLayout& layout();

    void Populate(UIMeshBuilder& mesh, UISystem& ui) override;

private:
    UITextLayout Build(UISystem& ui, float wrapWidth, float scale) const;
    void EnsureLayout(UISystem& ui);
    void MarkDirty()
    {
        _dirty = true;
        _preferredDirty = true;
    }

    std::string _text;
    std::string _font = kDefaultFont;
    std::string _spriteAtlas;
    float _fontSize = 36.0f;
    float _lineSpacing = 1.0f;
    eTextAnchor _alignment = eTextAnchor::MiddleCenter;
    bool _wrap = true;
    bool _richText = true;
    bool _bold = false;
    int _maxVisibleCharacters = -1;

    UITextLayout _layout;
    bool _dirty = true;
    glm::vec2 _laidSize{-1.0f};
    float _laidScale = -1.0f;
    glm::vec2 _preferredSize{0.0f};
    bool _preferredDirty = true;
    float _preferredWrapWidth = -1.0f;
    float _preferredScale = -1.0f;
};

} // namespace sf
