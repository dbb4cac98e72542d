/*
 * Publishes the play reminder's two switches as named methods and enters the component in the type
 * registry.
 */
#include "game/notifications/LocalNotificationController.h"

#include "engine/core/TypeRegistry.h"

namespace sf
{

void LocalNotificationController::RegisterType(TypeBuilder<LocalNotificationController>& type)
{
    type.Method("SchedulePlayReminder", &LocalNotificationController::SchedulePlayReminder)
        .Method("CancelPlayReminder", &LocalNotificationController::CancelPlayReminder);
}

// Has to run before the registry can know the component by this name.
void RegisterNotificationComponents(TypeRegistry& registry)
{
    registry.Register<LocalNotificationController>("LocalNotificationController");
}

} // namespace sf
