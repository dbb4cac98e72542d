/*
 * Shows one of two sprites on a round button and, when it is pressed, queues the screen change
 * that belongs to its current type. Awake binds the click and draws the type held at that moment.
 * SetType can change it later, and a press acts on the type set last.
 */
#include "game/screens/shared/ScreenSharedUITopBarMainButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UIImage.h"
#include "game/screens/framework/ScreenController.h"
#include "game/ui/ButtonGenericEmpty.h"

namespace sf
{
namespace
{
constexpr float kBackFadeDuration = 0.5f;
}

void ScreenSharedUITopBarMainButton::RegisterType(TypeBuilder<ScreenSharedUITopBarMainButton>& type)
{
    type.Field("backSprite", &ScreenSharedUITopBarMainButton::_backSprite, "the look of the back button")
        .Field("settingSprite", &ScreenSharedUITopBarMainButton::_settingSprite, "the look of the settings button")
        .Field("backgroundImage", &ScreenSharedUITopBarMainButton::_backgroundImage, "the image that shows either");
}

void ScreenSharedUITopBarMainButton::Awake()
{
    // The button is on this object or below it; its clicks come here, so content binds nothing.
    auto* button = gameObject().GetComponent<ButtonGenericEmpty>();
    if (button == nullptr)
        button = gameObject().GetComponentInChildren<ButtonGenericEmpty>(true);
    if (button != nullptr)
        _clicked = button->AddListener([this] { PressedHandler(); });
    // Draws the type already held, so a SetType call made before Awake is kept; without one it is
    // Settings.
    SetType(_currentType);
}

void ScreenSharedUITopBarMainButton::SetType(eType type)
{
    // Stored before the image is looked up, so presses follow the new type even when no image is
    // bound.
    _currentType = type;
    if (UIImage* image = _backgroundImage.Get())
        image->SetSprite(type == eType::Settings ? _settingSprite : _backSprite);
}

void ScreenSharedUITopBarMainButton::PressedHandler()
{
    ScreenController* controller = world().service<ScreenController>();
    if (controller == nullptr)
        return;
    // Two taps before the screen opens would queue it twice.
    if (_currentType == eType::Settings)
    {
        if (!controller->IsScreenInQueueToActivate(eScreenType::Settings))
            controller->QueueActivation(eScreenType::Settings, {}, nullptr, nullptr, PlainEffect(),
                                        eScreenActivationTransitionType::CacheCurrent);
        // Leaves even when Settings was already queued, so a second tap does not fall through and
        // queue the hub.
        return;
    }
    if (!controller->IsScreenInQueueToActivate(eScreenType::Hub))
        controller->QueueActivation(eScreenType::Hub, {}, nullptr, FadeEffect(kBackFadeDuration),
                                    FadeEffect(kBackFadeDuration), eScreenActivationTransitionType::DeactivateAll);
}

} // namespace sf
