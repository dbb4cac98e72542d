/*
 * Exercises text from the font's glyphs up to the quads that get drawn. Most checks change a
 * setting on a UIText and then read its layout, preferred size or plain text, which already
 * reflect the change without a canvas update. The last two tests go on to build draw lists and
 * judge the result by its quads and vertices. Sizes are in canvas units unless a draw list is
 * read.
 */
#include "engine/ui/Font.h"

#include "UITestFixture.h"

namespace sf::testing
{
namespace
{

class TextTest : public UITest
{
protected:
    UIText* MakeText(const std::string& text, glm::vec2 size = {600, 200}, float fontSize = 40.0f)
    {
        // Made on first use, so several texts in one test share a canvas.
        if (canvas == nullptr)
            canvas = MakeCanvas("Canvas");
        UIText* t = MakeElement(canvas->gameObject(), "Text", {0, 0}, size)->gameObject().AddComponent<UIText>();
        t->SetFontSize(fontSize);
        t->SetText(text);
        return t;
    }
    static UIRect Bounds(const UITextLayout& layout)
    {
        // Starts inside out so that the first glyph sets both corners. A layout without glyphs
        // returns it that way, with a negative width, so an upper limit on the width says nothing
        // about an empty layout.
        UIRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const UITextGlyph& g : layout.glyphs)
        {
            r.min = glm::min(r.min, g.rect.min);
            r.max = glm::max(r.max, g.rect.max);
        }
        return r;
    }

    Canvas* canvas = nullptr;
};

TEST_F(TextTest, TheInstalledFontOpensAndMeasures)
{
    Font* font = ui.FindFont(UIText::kDefaultFont, false);
    ASSERT_NE(font, nullptr) << "the setup installs fonts-dejavu-core";
    EXPECT_NE(ui.FindFont(UIText::kDefaultFont, true), font) << "a bold face of its own";
    const FontMetrics m = font->Metrics(40);
    EXPECT_GT(m.ascender, 20.0f);
    EXPECT_GT(m.lineHeight, m.ascender);
    const FontGlyph& w = font->Glyph(U'W', 40, ui.textures());
    EXPECT_TRUE(w.slot.valid());
    EXPECT_GT(w.advance, font->Glyph(U'i', 40, ui.textures()).advance);
    EXPECT_FALSE(font->Glyph(U' ', 40, ui.textures()).slot.valid()) << "a space has no bitmap";
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect)
{
    struct Case
    {
        eTextAnchor anchor;
        glm::vec2 side; // -1, 0, +1: which edge the block should touch (or centre)
    };
    const Case cases[] = {
        {eTextAnchor::UpperLeft, {-1, 1}},  {eTextAnchor::MiddleCenter, {0, 0}}, {eTextAnchor::LowerRight, {1, -1}},
        {eTextAnchor::MiddleLeft, {-1, 0}}, {eTextAnchor::UpperRight, {1, 1}},
    };
    UIText* text = MakeText("Settings");
    const UIRect rect = text->rectTransform()->rect();
    for (const Case& c : cases)
    {
        text->SetAlignment(c.anchor);
        const UIRect b = Bounds(text->layout());
        // The rect is centred on its pivot, from -300 to 300 and -100 to 100, so a centred block
        // has its middle at x = 0.
        const float expectedX = c.side.x < 0 ? rect.min.x : c.side.x > 0 ? rect.max.x : 0.0f;
        const float actualX = c.side.x < 0 ? b.min.x : c.side.x > 0 ? b.max.x : b.center().x;
        EXPECT_NEAR(actualX, expectedX, 6.0f) << static_cast<int>(c.anchor);
        if (c.side.y != 0)
        {
            const float expectedY = c.side.y > 0 ? rect.max.y : rect.min.y;
            // Looser than the horizontal check, because the bounds come from the glyphs drawn,
            // which need not fill the height of their line.
            EXPECT_NEAR(c.side.y > 0 ? b.max.y : b.min.y, expectedY, 15.0f) << static_cast<int>(c.anchor);
        }
        EXPECT_TRUE(rect.Contains(b.min) && rect.Contains(b.max)) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextTest, WrappingBreaksAtWordsAndLongWordsAnywhere)
{
    UIText* text = MakeText("Accept the privacy policy to continue playing", {300, 400});
    const UITextLayout& wrapped = text->layout();
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_LE(Bounds(wrapped).width(), 300.0f + 0.5f);
    // Preferred width is that of the unwrapped text, even while wrapping is on, hence more than
    // the 300 the wrapped block keeps to.
    const float oneLine = text->preferredSize().x;
    EXPECT_GT(oneLine, 300.0f);

    text->SetWrap(false);
    EXPECT_EQ(text->layout().lineCount, 1);

    text->SetWrap(true);
    text->SetText("Supercalifragilisticexpialidocious");
    // There is no space to break at, so the word itself has to be split to stay within 300.
    EXPECT_GE(text->layout().lineCount, 2);
    EXPECT_LE(Bounds(text->layout()).width(), 300.0f + 0.5f);
}

TEST_F(TextTest, RichTextTagsChangeColourSizeAndLines)
{
    UIText* text = MakeText("Gold <color=#FFD700>120</color> <size=80>big</size><br>next\nlast");
    EXPECT_EQ(text->plainText(), "Gold 120 big\nnext\nlast");
    const UITextLayout& layout = text->layout();
    EXPECT_EQ(layout.lineCount, 3);
    int tinted = 0;
    float tallest = 0.0f;
    for (const UITextGlyph& g : layout.glyphs)
    {
        if (g.ownColor)
        {
            ++tinted;
            // The green byte of #FFD700 is D7, or 215.
            EXPECT_NEAR(g.color.g, 215.0f / 255.0f, 1e-3f);
        }
        tallest = std::max(tallest, g.rect.height());
    }
    // One for each digit of 120; the text outside the tag carries no colour of its own.
    EXPECT_EQ(tinted, 3);
    EXPECT_GT(tallest, 45.0f) << "the <size=80> glyphs are taller than the 40 ones";

    // A tag that is not understood stays as text; an unclosed one too.
    text->SetText("a <wave>b</wave> <c");
    EXPECT_EQ(text->plainText(), "a <wave>b</wave> <c");
}

TEST_F(TextTest, InlineSpritesComeFromTheNamedAtlas)
{
    ui.sprites().AddAtlas("Icons", Json::parse(R"({"sprites": [{"name": "Coin", "size": [32, 32],
        "shapes": [{"shape": "circle", "center": [16, 16], "radius": 15, "fill": "#FFD700"}]}]})"));
    UIText* text = MakeText("<sprite name=Coin> 250");
    // Sets the atlas through the registered field, as loaded content would. The fixture has
    // registered UIText, so Find has a result to dereference, and the temporary load context lives
    // until the call ends.
    registry.ApplyFields(*text, *registry.Find("UIText"), Json{{"spriteAtlas", "Icons"}},
                         *std::make_unique<LoadContext>("test", &registry));
    // Set again now that the atlas is named, this time with the sprite's name in quotes; the
    // checks below read this text.
    text->SetText("<sprite name=\"Coin\"> 250");
    int sprites = 0;
    for (const UITextGlyph& g : text->layout().glyphs)
        sprites += g.isSprite ? 1 : 0;
    EXPECT_EQ(sprites, 1);
    // The tag adds no character to the plain text, but the space after it stays.
    EXPECT_EQ(text->plainText(), " 250");
}

TEST_F(TextTest, VisibleCharacterCountRevealsTextInOrder)
{
    UIText* text = MakeText("Hello there");
    EXPECT_EQ(text->characterCount(), 11);
    UIDrawList all;
    ui.BuildDrawList(all);
    text->SetMaxVisibleCharacters(5);
    UIDrawList some;
    ui.BuildDrawList(some);
    EXPECT_EQ(some.quadCount(), 5u) << "H-e-l-l-o";
    EXPECT_EQ(all.quadCount(), 10u) << "the space draws nothing";
    // Zero means nothing is shown, not that there is no limit.
    text->SetMaxVisibleCharacters(0);
    UIDrawList none;
    ui.BuildDrawList(none);
    EXPECT_EQ(none.quadCount(), 0u);
}

TEST_F(TextTest, GlyphsFollowTheScreenScaleButMeasureTheSame)
{
    UIText* text = MakeText("Sound effects");
    ui.ForceUpdateCanvases();
    const float atReference = text->preferredSize().x;
    // Half the reference on both axes, so 40 units become 20 pixels. The preferred size is in
    // units and should barely move; the 5% leaves room for glyphs measured at another pixel size.
    ui.SetScreenSize(glm::vec2(960, 540));
    ui.ForceUpdateCanvases();
    EXPECT_NEAR(text->preferredSize().x, atReference, atReference * 0.05f);
    UIDrawList list;
    ui.BuildDrawList(list);
    // On the half-size screen a glyph of the same text covers about half the pixels.
    EXPECT_LT(list.vertices[2].position.x - list.vertices[0].position.x, 25.0f);
}

} // namespace
} // namespace sf::testing
