#pragma once
// The root of a tree of UI drawn over the screen. Canvases draw in order of their sorting order (lower
// first; equal orders in the order they were enabled), so a higher one also takes the touches first.
// The canvas's own rectangle is the whole screen in canvas units, which its CanvasScaler sets.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <string_view>

namespace sf
{

class CanvasScaler;
class RectTransform;

class Canvas final : public Component
{
public:
    static void RegisterType(TypeBuilder<Canvas>& type);

    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Screen pixels per canvas unit.
    float scaleFactor() const { return _scaleFactor; }
    // The canvas in canvas units.
    glm::vec2 size() const { return _size; }
    std::uint64_t enableSerial() const { return _enableSerial; }
    RectTransform* rectTransform() const;

    // Sizes the canvas for a screen of `screenPixels` whose part nothing covers is `safePixels` big (the UI
    // system does this before each layout).
    void Fit(glm::vec2 screenPixels, glm::vec2 safePixels);
    void Fit(glm::vec2 screenPixels) { Fit(screenPixels, screenPixels); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortingOrder = 0;
    float _scaleFactor = 1.0f;
    glm::vec2 _size{1920.0f, 1080.0f};
    std::uint64_t _enableSerial = 0;
};

enum class eScreenMatchMode
{
    // Weighted between matching the reference width (0) and height (1).
    MatchWidthOrHeight,
    // The whole reference resolution fits inside the safe area, so a layout made for it is never cut on a
    // wider, taller or notched screen; the spare room goes to the side the screen has more of.
    Expand,
};

bool EnumFromText(std::string_view text, eScreenMatchMode& out);

// Keeps one design size whatever the screen: the canvas is scaled so the reference resolution fits.
class CanvasScaler final : public Component
{
public:
    static constexpr glm::vec2 kReferenceResolution{1920.0f, 1080.0f};
    static void RegisterType(TypeBuilder<CanvasScaler>& type);

    glm::vec2 referenceResolution() const { return _referenceResolution; }
    eScreenMatchMode screenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(eScreenMatchMode mode) { _screenMatchMode = mode; }
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { _matchWidthOrHeight = value; }
    float ScaleFactorFor(glm::vec2 screenPixels, glm::vec2 safePixels) const;
    float ScaleFactorFor(glm::vec2 screenPixels) const { return ScaleFactorFor(screenPixels, screenPixels); }

private:
    glm::vec2 _referenceResolution = kReferenceResolution;
    eScreenMatchMode _screenMatchMode = eScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.5f;
};

} // namespace sf
