/*
 * Measures and places children in rows, columns and grids, and fits an object to its content.
 * PreferredSizeOf asks an object what size it wants, and since a group answers by measuring its
 * own children, the question runs down through nested groups. ApplyLayout goes the other way: a
 * group reads its own size and sets its children's rectangles. An outer group must therefore be
 * applied before the groups inside it, and a ContentSizeFitter before the group on the same
 * object. Positions are worked out from the top-left corner with y down, and PlaceFromTopLeft
 * turns them into anchored positions.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sf
{

void from_json(const Json& j, LayoutPadding& p)
{
    if (j.is_number())
    {
        p.left = p.right = p.top = p.bottom = j.get<float>();
        return;
    }
    // Sides that are not named become 0 rather than keeping their old value.
    p.left = j.value("left", 0.0f);
    p.right = j.value("right", 0.0f);
    p.top = j.value("top", 0.0f);
    p.bottom = j.value("bottom", 0.0f);
}

bool EnumFromText(std::string_view text, eFitMode& out)
{
    if (text == "Unconstrained")
        return out = eFitMode::Unconstrained, true;
    if (text == "PreferredSize")
        return out = eFitMode::PreferredSize, true;
    // Unknown text leaves `out` as it was.
    return false;
}

void LayoutElement::RegisterType(TypeBuilder<LayoutElement>& type)
{
    type.Field("ignoreLayout", &LayoutElement::_ignoreLayout, "layout groups leave this element where it is")
        .Field("preferredSize", &LayoutElement::_preferredSize, "[width, height]; negative keeps the element's own")
        .Field("flexibleSize", &LayoutElement::_flexibleSize,
               "[width, height] weights of spare room; negative is none");
}

// Later sources override earlier ones: the current size, then the first enabled ILayoutElement, or
// the text if there is none, then LayoutElement axis by axis. A text wanting 120x30 under a
// LayoutElement of [200, -1] comes out as 200x30.
glm::vec2 PreferredSizeOf(RectTransform& rect)
{
    glm::vec2 size = rect.size();
    GameObject& object = rect.gameObject();
    std::vector<ILayoutElement*> elements;
    object.GetComponents(elements);
    for (ILayoutElement* element : elements)
        if (dynamic_cast<Component*>(element)->isActiveAndEnabled())
        {
            size = element->PreferredSize();
            break;
        }
    // Asks whether such components exist at all, not whether one is enabled: a disabled one still
    // keeps the text from being measured.
    if (elements.empty())
        if (UIText* text = object.GetComponent<UIText>(); text && text->isActiveAndEnabled())
            size = text->preferredSize();
    if (const LayoutElement* le = object.GetComponent<LayoutElement>(); le && le->isActiveAndEnabled())
        for (int axis = 0; axis < 2; ++axis)
            if (le->preferredSize()[axis] >= 0.0f)
                size[axis] = le->preferredSize()[axis];
    return size;
}

glm::vec2 FlexibleSizeOf(RectTransform& rect)
{
    if (const LayoutElement* le = rect.gameObject().GetComponent<LayoutElement>(); le && le->isActiveAndEnabled())
        return glm::max(le->flexibleSize(), glm::vec2(0.0f));
    return glm::vec2(0.0f);
}

namespace
{
std::vector<RectTransform*> LaidOutChildren(const RectTransform& rect)
{
    std::vector<RectTransform*> children = rect.childRects();
    // A disabled LayoutElement does not take its child out of the layout. The order of the
    // remaining children is kept, and it is the order they are placed in.
    std::erase_if(children,
                  [](RectTransform* c)
                  {
                      const LayoutElement* le = c->gameObject().GetComponent<LayoutElement>();
                      return le != nullptr && le->isActiveAndEnabled() && le->ignoreLayout();
                  });
    return children;
}

// Places a child by its top-left corner, measured from the parent's top-left corner (+y down).
void PlaceFromTopLeft(RectTransform& child, glm::vec2 offset, glm::vec2 size)
{
    // Both anchors sit on the parent's top-left corner, so the size delta is the size itself.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    const glm::vec2 pivot = child.pivot();
    // The anchored position is that of the pivot, with y up. A 100x40 child with a centred pivot
    // at offset (10, 20) gets (10 + 50, -20 - 20) = (60, -40).
    child.SetAnchoredPosition({offset.x + size.x * pivot.x, -offset.y - size.y * (1.0f - pivot.y)});
}
} // namespace

void LinearLayoutGroup::RegisterType(TypeBuilder<LinearLayoutGroup>& type)
{
    type.Field("padding", &LinearLayoutGroup::_padding, "a number, or {left, right, top, bottom}")
        .Field("spacing", &LinearLayoutGroup::_spacing, "between children")
        .Field("childAlignment", &LinearLayoutGroup::_childAlignment,
               "where the children sit when they do not fill the group")
        .Field("childControlWidth", &LinearLayoutGroup::_childControlWidth, "set the children's widths")
        .Field("childControlHeight", &LinearLayoutGroup::_childControlHeight, "set the children's heights")
        .Field("childForceExpandWidth", &LinearLayoutGroup::_childForceExpandWidth, "share spare width out")
        .Field("childForceExpandHeight", &LinearLayoutGroup::_childForceExpandHeight, "share spare height out");
}

void HorizontalLayoutGroup::RegisterType(TypeBuilder<HorizontalLayoutGroup>& type)
{
    type.Inherits<LinearLayoutGroup>();
}
void VerticalLayoutGroup::RegisterType(TypeBuilder<VerticalLayoutGroup>& type)
{
    type.Inherits<LinearLayoutGroup>();
}

// `_axis` indexes a glm::vec2: 0 lays out along x, 1 along y. Sizes add up along it, and the
// largest child counts across it. In a row with spacing 10 and padding 5 all round, children of
// 100x30 and 50x40 give 170x50.
glm::vec2 LinearLayoutGroup::PreferredSize()
{
    const RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (self == nullptr)
        return glm::vec2(0.0f);
    const std::vector<RectTransform*> children = LaidOutChildren(*self);
    glm::vec2 size(0.0f);
    for (RectTransform* child : children)
    {
        const glm::vec2 pref = PreferredSizeOf(*child);
        size[_axis] += pref[_axis];
        size[1 - _axis] = std::max(size[1 - _axis], pref[1 - _axis]);
    }
    // The count is unsigned, so subtracting 1 from an empty list would wrap round to a huge
    // number.
    if (!children.empty())
        size[_axis] += _spacing * static_cast<float>(children.size() - 1);
    size += glm::vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
    return size;
}

// First collects sizes and weights along the layout axis, then shares out spare room, then places
// the children one after another. On an axis the group does not control, a child keeps its present
// size.
void LinearLayoutGroup::ApplyLayout()
{
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (self == nullptr)
        return;
    const std::vector<RectTransform*> children = LaidOutChildren(*self);
    if (children.empty())
        return;
    const glm::vec2 inner = self->size() - glm::vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
    const bool control[2] = {_childControlWidth, _childControlHeight};
    const bool expand[2] = {_childForceExpandWidth, _childForceExpandHeight};
    const int a = _axis;
    const int b = 1 - _axis;

    std::vector<glm::vec2> sizes;
    std::vector<float> flex;
    float total = _spacing * static_cast<float>(children.size() - 1);
    float flexTotal = 0.0f;
    for (RectTransform* child : children)
    {
        const glm::vec2 pref = PreferredSizeOf(*child);
        glm::vec2 size = child->size();
        if (control[a])
            size[a] = pref[a];
        // Across the layout axis a child fills the group or takes its preferred size, cut to the
        // room there is.
        if (control[b])
            size[b] = expand[b] ? inner[b] : std::min(pref[b], inner[b]);
        float f = FlexibleSizeOf(*child)[a];
        // Forced expansion gives each child a weight of at least 1, while larger weights still
        // count for more.
        if (expand[a])
            f = std::max(f, 1.0f);
        sizes.push_back(size);
        // A child whose size is not controlled takes no share, but still needs an entry because
        // `flex` and `sizes` are read by the same index.
        flex.push_back(control[a] ? f : 0.0f);
        total += size[a];
        flexTotal += flex.back();
    }
    // With 300 inside, children of 50 and 100 and spacing 10, 140 is spare. Weights 1 and 3 split
    // it into 35 and 105, giving 85 and 205, which with the spacing fill the 300. When room is
    // short nothing shrinks, and the children run past the end.
    const float spare = inner[a] - total;
    if (spare > 0.0f && flexTotal > 0.0f)
    {
        for (std::size_t i = 0; i < sizes.size(); ++i)
            sizes[i][a] += spare * flex[i] / flexTotal;
        total = inner[a];
    }
    const glm::vec2 align = AnchorFraction(_childAlignment);
    // Alignment fractions measured from the top-left: x as is, y from the top.
    const glm::vec2 fromTopLeft(align.x, 1.0f - align.y);
    // Only unshared room moves the start: 300 inside with 200 used, centred, begins at 50.
    // Children that overflow begin at the padding edge, whatever the alignment.
    float cursor = std::max(0.0f, inner[a] - total) * fromTopLeft[a];
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        glm::vec2 offset;
        offset[a] = cursor;
        // May be negative: a child 120 high in a room of 100, centred, starts at -10 and sticks
        // out equally on both sides.
        offset[b] = (inner[b] - sizes[i][b]) * fromTopLeft[b];
        offset += glm::vec2(_padding.left, _padding.top);
        PlaceFromTopLeft(*children[i], offset, sizes[i]);
        cursor += sizes[i][a] + _spacing;
    }
}

void GridLayoutGroup::RegisterType(TypeBuilder<GridLayoutGroup>& type)
{
    type.Field("padding", &GridLayoutGroup::_padding, "a number, or {left, right, top, bottom}")
        .Field("cellSize", &GridLayoutGroup::_cellSize, "[width, height] of every cell")
        .Field("spacing", &GridLayoutGroup::_spacing, "[x, y] between cells")
        .Field("columns", &GridLayoutGroup::_columns, "cells to a row; 0 fits as many as the width allows")
        .Field("childAlignment", &GridLayoutGroup::_childAlignment, "where the block of cells sits");
}

int GridLayoutGroup::ColumnCount(float width) const
{
    if (_columns > 0)
        return _columns;
    // A row of n cells has only n - 1 gaps, so one spacing is added to the width before dividing:
    // (320 + 10) / (100 + 10) fits 3. At least one column is kept, as callers divide by the
    // result.
    return std::max(1, static_cast<int>(std::floor((width + _spacing.x) / (_cellSize.x + _spacing.x))));
}

glm::vec2 GridLayoutGroup::PreferredSize()
{
    const RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (self == nullptr)
        return glm::vec2(0.0f);
    const auto n = static_cast<int>(LaidOutChildren(*self).size());
    // With automatic columns the answer depends on the current width, so the preferred height is
    // right only once the width has been set.
    const int columns = ColumnCount(self->size().x - _padding.left - _padding.right);
    // Rounds up, so 7 children in 3 columns need 3 rows.
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    const int usedColumns = std::min(n, columns);
    // Each cell is counted with a spacing after it, and the last one is taken off again only when
    // there are cells.
    return {_padding.left + _padding.right + static_cast<float>(usedColumns) * (_cellSize.x + _spacing.x) -
                (usedColumns > 0 ? _spacing.x : 0.0f),
            _padding.top + _padding.bottom + static_cast<float>(rows) * (_cellSize.y + _spacing.y) -
                (rows > 0 ? _spacing.y : 0.0f)};
}

void GridLayoutGroup::ApplyLayout()
{
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (self == nullptr)
        return;
    const std::vector<RectTransform*> children = LaidOutChildren(*self);
    const glm::vec2 inner = self->size() - glm::vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
    const int columns = ColumnCount(inner.x);
    const auto n = static_cast<int>(children.size());
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    const int used = std::min(n, columns);
    // Without children this comes out as minus the spacing, which does no harm because the loop
    // below then places nothing.
    const glm::vec2 block(static_cast<float>(used) * (_cellSize.x + _spacing.x) - _spacing.x,
                          static_cast<float>(rows) * (_cellSize.y + _spacing.y) - _spacing.y);
    const glm::vec2 align = AnchorFraction(_childAlignment);
    // The block of cells is aligned as a whole, so a last row that is not full starts at the
    // block's left edge. A block larger than the room starts at the padding.
    const glm::vec2 start = glm::vec2(_padding.left, _padding.top) +
                            glm::max(inner - block, glm::vec2(0.0f)) * glm::vec2(align.x, 1.0f - align.y);
    for (int i = 0; i < n; ++i)
    {
        const glm::vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        // Fills row by row, and each child takes the cell size whatever it prefers. With 3
        // columns, 100x100 cells, spacing 10 and a start of (10, 10), child 4 is in column 1 of
        // row 1, at (120, 120).
        PlaceFromTopLeft(*children[static_cast<std::size_t>(i)], start + cell * (_cellSize + _spacing), _cellSize);
    }
}

void ContentSizeFitter::RegisterType(TypeBuilder<ContentSizeFitter>& type)
{
    type.Field("horizontalFit", &ContentSizeFitter::_horizontalFit, "Unconstrained or PreferredSize")
        .Field("verticalFit", &ContentSizeFitter::_verticalFit, "Unconstrained or PreferredSize");
}

void ContentSizeFitter::ApplyLayout()
{
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (self == nullptr)
        return;
    // Measured once, before either axis is changed, so both fits work from the same answer.
    const glm::vec2 preferred = PreferredSizeOf(*self);
    if (_horizontalFit == eFitMode::PreferredSize)
        self->SetSizeWithCurrentAnchors(0, preferred.x);
    if (_verticalFit == eFitMode::PreferredSize)
        self->SetSizeWithCurrentAnchors(1, preferred.y);
}

} // namespace sf
