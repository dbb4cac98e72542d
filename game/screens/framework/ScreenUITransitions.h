#pragma once
// The three element transitions: scaling (on game time), sliding the anchored position to an authored
// point, and sliding just off one side of the screen (both on unscaled time, so they play while paused).

#include "game/screens/framework/ScreenElementTransition.h"

#include <glm/glm.hpp>

namespace sf
{

class RectTransform;
class ScreenBaseUI;

class ScreenUIScaleTransition final : public ScreenElementTransition
{
public:
    static constexpr float kDefaultDuration = 0.3f;
    static void RegisterType(TypeBuilder<ScreenUIScaleTransition>& type);
    ScreenUIScaleTransition() { _duration = kDefaultDuration; }

    void SetIn() override;
    void SetOut() override;

protected:
    void Awake() override;
    TweenPtr MakeTween(eScreenElementTransitionDirection direction) override;

private:
    glm::vec3 _outScale{0.0f};
    glm::vec3 _inScale{1.0f};
};

// The two slides: the anchored position tweened between its authored "in" point and an out point the kind
// chooses.
class ScreenUIAnchoredSlideTransition : public ScreenElementTransition
{
public:
    static constexpr float kDefaultDuration = 1.0f;
    ScreenUIAnchoredSlideTransition() { _duration = kDefaultDuration; }

    void SetIn() override;
    void SetOut() override;
    virtual glm::vec2 OutPosition() const = 0;

protected:
    void Awake() override;
    TweenPtr MakeTween(eScreenElementTransitionDirection direction) override;

    glm::vec2 _inPosition{0.0f};
    RectTransform* _rect = nullptr;
};

class ScreenUISlideTransition final : public ScreenUIAnchoredSlideTransition
{
public:
    static void RegisterType(TypeBuilder<ScreenUISlideTransition>& type);

    glm::vec2 OutPosition() const override { return _outPosition; }

private:
    glm::vec2 _outPosition{0.0f};
};

class ScreenUISlideOffScreenTransition final : public ScreenUIAnchoredSlideTransition
{
public:
    static void RegisterType(TypeBuilder<ScreenUISlideOffScreenTransition>& type);

    // Just outside the screen on the out side, from the sizes as they are now.
    glm::vec2 OutPosition() const override;

protected:
    void Awake() override;
    // Out and at rest, it stays just outside a screen that changed shape since (or was laid out after it
    // was put out), instead of peeking in from the old edge.
    void LateUpdate() override;

private:
    eDirection _outDirection = eDirection::Down;
    ScreenBaseUI* _screenBaseUI = nullptr;
};

} // namespace sf
