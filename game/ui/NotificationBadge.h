#pragma once
// A badge that pulses while shown (0.8 to 1.2 and back, 0.75 s each way).

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace sf
{

class NotificationBadge final : public Component
{
public:
    static void RegisterType(TypeBuilder<NotificationBadge>&) {}
    void SetDisplayed(bool value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TweenPtr _tween;
};

} // namespace sf
