#pragma once
// The input system's shared values: the screen density touches are measured in, the thresholds that
// classify a touch, and the kinds of touch action, axis and direction.

#include "engine/platform/RuntimePlatform.h"

namespace sf
{

enum class eInputType
{
    None = 0,
    Touch = 1,
    Physical = 2,
};

// clang-format off
enum class eTouchAction { NONE = 0, DOWN = 1, LONG_PRESS = 2, TAP = 3, SWIPE = 4, DRAG = 5 };
// clang-format on

enum class eAxis
{
    NONE = 0,
    X = 1,
    Y = 2,
    Z = 3,
};

// The screen framework's eDirection has the same values; this one names a touch's dominant movement.
enum class eTouchDirection
{
    None = 0,
    Down = 1,
    Up = 2,
    Left = 3,
    Right = 4,
};

struct InputDefs
{
    static constexpr float kLongPressTime = 0.5f;
    static constexpr float kDragThreshold = 10.0f;
    static constexpr float kSwipeThreshold = 20.0f;
    static constexpr float kPinchDelay = 0.2f;
    // The density a screen that reports none is taken to have.
    static constexpr float kFallbackDpiIPhone = 326.0f;
    static constexpr float kFallbackDpiAndroid = 160.0f;
    static constexpr float kFallbackDpi = 72.0f;

    // Set when the input controller is created; tests set their own.
    static inline float dpi = kFallbackDpi;
    static inline bool tapInputEnabled = true;

    static float TouchUnitsToPixels(float units) { return dpi * units; }
    static float PixelsToTouchUnits(float pixels) { return pixels / dpi; }
    // The reported density, or the platform's fallback when the screen reports 0 (or nonsense).
    static float GetDpi(float reportedDpi, eRuntimePlatform platform);
    // The UI's drag threshold: 10 density-independent pixels, rounded half away from zero (4.5 at 72 dpi
    // is 5), never below 1 so that a tap is never a drag.
    static float EventSystemDragThreshold(float screenDpi);
};

} // namespace sf
