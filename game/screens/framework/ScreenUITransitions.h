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

class ScreenUISlideTransition final : public ScreenElementTransition
{
public:
    static constexpr float kDefaultDuration = 1.0f;
    static void RegisterType(TypeBuilder<ScreenUISlideTransition>& type);
    ScreenUISlideTransition() { _duration = kDefaultDuration; }

    void SetIn() override;
    void SetOut() override;

protected:
    void Awake() override;
    TweenPtr MakeTween(eScreenElementTransitionDirection direction) override;

private:
    glm::vec2 _outPosition{0.0f};
    glm::vec2 _inPosition{0.0f};
    RectTransform* _rect = nullptr;
};

class ScreenUISlideOffScreenTransition final : public ScreenElementTransition
{
public:
    static constexpr float kDefaultDuration = 1.0f;
    static void RegisterType(TypeBuilder<ScreenUISlideOffScreenTransition>& type);
    ScreenUISlideOffScreenTransition() { _duration = kDefaultDuration; }

    void SetIn() override;
    void SetOut() override;
    // Just outside the screen on the out side, from the sizes as they are now.
    glm::vec2 OutPosition() const;

protected:
    void Awake() override;
    TweenPtr MakeTween(eScreenElementTransitionDirection direction) override;

private:
    eDirection _outDirection = eDirection::Down;
    glm::vec2 _inPosition{0.0f};
    RectTransform* _rect = nullptr;
    ScreenBaseUI* _screenBaseUI = nullptr;
};

} // namespace sf
