#include "game/ui/VfxController.h"

#include "game/log/DebugLoggerChannels.h"

#include "engine/core/DebugEx.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace sf
{

void VfxController::RegisterType(TypeBuilder<VfxController>&) {}

VfxController* VfxController::instance(World& world)
{
    return world.service<VfxController>();
}

GameObject* VfxController::CreateVfx(const AssetKey& asset, const glm::vec3& position, const glm::quat& rotation,
                                     GameObject*)
{
    _vfxRequestedEvent.Raise(asset, position, rotation);
    return nullptr;
}

void VfxController::OnEnable()
{
    if (auto* existing = world().service<VfxController>(); existing != nullptr && existing != this)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral, "VfxController: a second controller in one world is ignored");
        return;
    }
    world().SetService<VfxController>(this);
}

void VfxController::OnDisable()
{
    if (world().service<VfxController>() == this)
        world().SetService<VfxController>(nullptr);
}

} // namespace sf
