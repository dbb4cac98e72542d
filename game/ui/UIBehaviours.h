#pragma once
// Small behaviours for UI and effects: a bobbing upgrade arrow, a tiled scrolling raw image, a billboard
// facing the camera, a spinner, the camera's fixed horizontal field of view, and a destroyed notice.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <optional>

namespace sf
{

class Camera;
class RectTransform;
class UIRawImage;

class UpgradeArrowAnimation final : public Component
{
public:
    static void RegisterType(TypeBuilder<UpgradeArrowAnimation>& type);
    void PlayAnimation();
    void TryStopAnimation();

protected:
    void OnEnable() override { PlayAnimation(); }
    void OnDisable() override { TryStopAnimation(); }

private:
    Ref<GameObject> _pointerTrans;
    float _maxheight = 10.0f;
    TweenPtr _sequence;
};

class RawImageTileAndScroll final : public Component
{
public:
    static void RegisterType(TypeBuilder<RawImageTileAndScroll>& type);

    // UV size = the rectangle's size over the texture's pixel size, so the texture repeats at its own size.
    void RefreshTextureScale(bool resetUV);

    float scrollSpeedX = 0.0f;
    float scrollSpeedY = 0.0f;
    bool scaleOnUpdate = false;

protected:
    void Start() override { RefreshTextureScale(false); }
    void Update() override;

private:
    UIRawImage* image() const;
    RectTransform* rect() const;
};

// Turns its object to look the way the camera looks, at the end of every frame.
class Billboard final : public Component
{
public:
    static void RegisterType(TypeBuilder<Billboard>&) {}

protected:
    void LateUpdate() override;
};

class RotateOverTime final : public Component
{
public:
    static void RegisterType(TypeBuilder<RotateOverTime>& type);

protected:
    void Update() override;

private:
    glm::vec3 _axis{0.0f, 1.0f, 0.0f};
    float _speed = 90.0f; // degrees per second
};

// Keeps the horizontal view the same on every screen shape by setting the camera's vertical field of view;
// with a least vertical one, a wider screen keeps the designed height too and sees more to the sides.
class VirtualCameraFixedHorizontalPerspectiveFOV final : public Component
{
public:
    static void RegisterType(TypeBuilder<VirtualCameraFixedHorizontalPerspectiveFOV>& type);
    // Degrees; null when the screen has no width (minimised).
    static std::optional<float> VerticalFovFor(float horizontalFovDegrees, glm::vec2 screenSize,
                                               float minVerticalFovDegrees = 0.0f);
    void Refresh();

protected:
    void Awake() override { Refresh(); }
    void Update() override;

private:
    float _horizontalFOV = 90.0f;
    float _minVerticalFOV = 0.0f;
    bool _refreshOnUpdate = false;
};

class DestroyedListener final : public Component
{
public:
    static void RegisterType(TypeBuilder<DestroyedListener>& type);
    EventSink<DestroyedListener&> destroyedCodeEvent() { return _destroyedCodeEvent.sink(); }

protected:
    void OnDestroy() override;

private:
    PersistentEvent _destroyedEvent;
    Event<DestroyedListener&> _destroyedCodeEvent;
};

} // namespace sf
