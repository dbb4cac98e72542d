#pragma once
// Automatic layout. A layout controller on an element places its children (or sizes itself) during the
// UI system's top-down layout pass; a layout element tells controllers the size it would like.
// Horizontal and vertical groups line children up with padding, spacing and alignment, optionally
// stretching them across the other axis or sharing spare room by flexible weights; a grid group places
// fixed-size cells in rows; a content size fitter sizes its element to what its content wants (the
// content of a scroll view).

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/ui/UITypes.h"

#include <glm/glm.hpp>

#include <string_view>

namespace sf
{

class RectTransform;

class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout() = 0;
    // A controller that sizes its own element runs before those that place its children.
    virtual bool sizesItself() const { return false; }
};

class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;
    virtual glm::vec2 PreferredSize() = 0;
};

// Overrides what the layout groups read for one element; a negative value leaves that one alone.
class LayoutElement final : public Component
{
public:
    static void RegisterType(TypeBuilder<LayoutElement>& type);

    bool ignoreLayout() const { return _ignoreLayout; }
    glm::vec2 preferredSize() const { return _preferredSize; }
    glm::vec2 flexibleSize() const { return _flexibleSize; }
    void SetPreferredSize(glm::vec2 size) { _preferredSize = size; }

private:
    bool _ignoreLayout = false;
    glm::vec2 _preferredSize{-1.0f};
    glm::vec2 _flexibleSize{-1.0f};
};

// The size an element would like: its layout element's override, else its own controller's or text's
// wish, else its current size.
glm::vec2 PreferredSizeOf(RectTransform& rect);
glm::vec2 FlexibleSizeOf(RectTransform& rect);

struct LayoutPadding
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

void from_json(const Json& j, LayoutPadding& p);

class LinearLayoutGroup : public Component, public ILayoutController, public ILayoutElement
{
public:
    static void RegisterType(TypeBuilder<LinearLayoutGroup>& type);

    void ApplyLayout() override;
    glm::vec2 PreferredSize() override;
    float spacing() const { return _spacing; }

protected:
    explicit LinearLayoutGroup(int axis) : _axis(axis) {}

private:
    int _axis; // 0 horizontal, 1 vertical
    LayoutPadding _padding;
    float _spacing = 0.0f;
    eTextAnchor _childAlignment = eTextAnchor::UpperLeft;
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    bool _childForceExpandWidth = false;
    bool _childForceExpandHeight = false;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup
{
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
    static void RegisterType(TypeBuilder<HorizontalLayoutGroup>& type);
};

class VerticalLayoutGroup final : public LinearLayoutGroup
{
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
    static void RegisterType(TypeBuilder<VerticalLayoutGroup>& type);
};

// Cells of one size, left to right then top to bottom, `columns` to a row (0: as many as fit).
class GridLayoutGroup final : public Component, public ILayoutController, public ILayoutElement
{
public:
    static void RegisterType(TypeBuilder<GridLayoutGroup>& type);

    void ApplyLayout() override;
    glm::vec2 PreferredSize() override;

private:
    int ColumnCount(float width) const;

    LayoutPadding _padding;
    glm::vec2 _cellSize{100.0f};
    glm::vec2 _spacing{0.0f};
    int _columns = 0;
    eTextAnchor _childAlignment = eTextAnchor::UpperLeft;
};

enum class eFitMode
{
    Unconstrained,
    PreferredSize
};
bool EnumFromText(std::string_view text, eFitMode& out);

class ContentSizeFitter final : public Component, public ILayoutController
{
public:
    static void RegisterType(TypeBuilder<ContentSizeFitter>& type);
    void ApplyLayout() override;
    bool sizesItself() const override { return true; }

private:
    eFitMode _horizontalFit = eFitMode::Unconstrained;
    eFitMode _verticalFit = eFitMode::Unconstrained;
};

} // namespace sf
