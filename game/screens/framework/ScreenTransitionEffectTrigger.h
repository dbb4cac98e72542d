#pragma once
// What a screen plays as it comes in or goes out. The plain trigger animates the screen's auto-controlled
// element transitions; the fade trigger fades the controller's full-screen overlay instead. Triggers are
// shared: a DeactivateAll hands the same one to every screen it takes out.

#include "engine/core/Task.h"
#include "engine/ui/UITypes.h"
#include "game/screens/framework/ScreenTypes.h"

#include <memory>

namespace sf
{

class ScreenBase;

class ScreenTransitionEffectTrigger
{
public:
    virtual ~ScreenTransitionEffectTrigger() = default;
    virtual void PrepTransitionEffect(ScreenBase&, eScreenElementTransitionDirection) {}
    // Finishes when the effect has.
    virtual Task<> PlayTransitionEffect(ScreenBase& screen, eScreenElementTransitionDirection direction);
};

class ScreenTransitionEffectFadeTrigger final : public ScreenTransitionEffectTrigger
{
public:
    explicit ScreenTransitionEffectFadeTrigger(float duration) : _duration(duration) {}
    ScreenTransitionEffectFadeTrigger(Color color, float duration) : _color(color), _duration(duration) {}

    void PrepTransitionEffect(ScreenBase& screen, eScreenElementTransitionDirection direction) override;
    Task<> PlayTransitionEffect(ScreenBase& screen, eScreenElementTransitionDirection direction) override;

    Color color() const { return _color; }
    float duration() const { return _duration; }

private:
    Color _color = kColorBlack;
    float _duration = 0.0f;
};

using ScreenEffectPtr = std::shared_ptr<ScreenTransitionEffectTrigger>;

inline ScreenEffectPtr PlainEffect()
{
    return std::make_shared<ScreenTransitionEffectTrigger>();
}
inline ScreenEffectPtr FadeEffect(float duration, Color color = kColorBlack)
{
    return std::make_shared<ScreenTransitionEffectFadeTrigger>(color, duration);
}

} // namespace sf
