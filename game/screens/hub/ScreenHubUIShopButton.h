#pragma once
// The shop button of a shop not open yet: a press shakes it sideways.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace sf
{

class ScreenHubUIShopButton final : public Component
{
public:
    static constexpr glm::vec2 kPunch{20.0f, 0.0f};
    static constexpr float kPunchDuration = 0.4f;
    static constexpr int kPunchVibrato = 12;
    static constexpr float kPunchElasticity = 1.0f;
    static void RegisterType(TypeBuilder<ScreenHubUIShopButton>&) {}

    // A shake already running is ended first, back at rest, so presses never walk the button away.
    void Punch();
    const TweenPtr& tween() const { return _tween; }

protected:
    void OnDestroy() override;

private:
    TweenPtr _tween;
};

} // namespace sf
