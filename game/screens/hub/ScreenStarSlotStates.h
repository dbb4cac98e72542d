#pragma once
// The star-slot popup's four looks, one per slot state; the popup shows exactly one of them.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/progression/UtcClock.h"
#include "game/screens/hub/ScreenHubUIUnlockCountdown.h"
#include "game/ui/ButtonGenericImageAndText.h"

#include <cstdint>

namespace sf
{

class ButtonGenericImageAndText;
class FillBarWithTextUI;
class ScreenSharedUIDateTimeCountdown;
class UIText;

// Collecting stars: how many of the chest's stars are in.
class ScreenStarSlotStateUnacquired final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenStarSlotStateUnacquired>& type);
    void SetUp(std::int32_t stars, std::int32_t requiredStars);

protected:
    void Awake() override;

private:
    Ref<UIText> _title;
    Ref<FillBarWithTextUI> _fillBar;
};

// Full, timer not started: the unlock time and the button that starts it.
class ScreenStarSlotStateLocked final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenStarSlotStateLocked>& type);
    void SetUp(std::int32_t unlockTimeSeconds);
    EventSink<> buttonPressedEvent() { return _buttonPressedEvent.sink(); }
    ButtonGenericImageAndText* button() const { return _button.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<UIText> _countdown;
    Ref<ButtonGenericImageAndText> _button;
    Event<> _buttonPressedEvent;
    ScopedConnection _pressed;
};

// The timer running: a countdown to the unlock time, whose end it reports.
class ScreenStarSlotStateUnlocking final : public ScreenHubUIUnlockCountdown
{
public:
    static void RegisterType(TypeBuilder<ScreenStarSlotStateUnlocking>& type);
    void SetUp(UtcClock::TimePoint unlockDateTime) { SetUnlockDateTime(unlockDateTime); }
};

// The timer has run out: the button that opens the chest.
class ScreenStarSlotStateOpen final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenStarSlotStateOpen>& type);
    void SetUp();
    EventSink<> buttonPressedEvent() { return _buttonPressedEvent.sink(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<ButtonGenericImageAndText> _button;
    Event<> _buttonPressedEvent;
    ScopedConnection _pressed;
};

} // namespace sf
