/*
 * Both CreateVfx overloads go through Spawn, which instantiates the template and ensures the
 * object has a Vfx; SetUp then decides whether it follows a target. While enabled, the controller
 * is registered as a service of its world, and the first one registered keeps that place.
 */
#include "game/ui/VfxController.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/content/AssetLoader.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/ui/Vfx.h"

namespace sf
{

void VfxController::RegisterType(TypeBuilder<VfxController>&) {}

Vfx* VfxController::CreateVfx(const AssetKey& asset, const glm::vec3& position, const glm::quat& rotation,
                              GameObject* parent)
{
    Vfx* vfx = Spawn(asset, position, rotation, parent != nullptr ? parent : &gameObject());
    if (vfx != nullptr)
        vfx->SetUp(nullptr, false, glm::vec3(0.0f));
    return vfx;
}

Vfx* VfxController::CreateVfx(const AssetKey& asset, GameObject* followTrans, bool isFixedUpdate,
                              const glm::vec3& position, const glm::quat& rotation,
                              const glm::vec3& followPositionOffset)
{
    // The parent is the controller, not the followed object, so the effect is not tied to the
    // target's hierarchy and moves only through what SetUp arranges.
    Vfx* vfx = Spawn(asset, position, rotation, &gameObject());
    if (vfx != nullptr)
        vfx->SetUp(followTrans, isFixedUpdate, followPositionOffset);
    return vfx;
}

Vfx* VfxController::Spawn(const AssetKey& asset, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent)
{
    // Raised before instantiation, so listeners run while the effect does not exist yet.
    _vfxRequestedEvent.Raise(asset, position, rotation);
    GameObject* object = AssetLoader::InstantiateObject(asset, position, rotation, parent);
    if (object == nullptr)
        return nullptr;
    auto* vfx = object->GetComponent<Vfx>();
    return vfx != nullptr ? vfx : object->AddComponent<Vfx>();
}

void VfxController::OnEnable()
{
    if (auto* existing = world().service<VfxController>(); existing != nullptr && existing != this)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            "VfxController: a second controller in one world is ignored");
        return;
    }
    world().SetService<VfxController>(this);
}

void VfxController::OnDisable()
{
    // A controller turned away in OnEnable may get here too; without this check it would
    // unregister the active one.
    if (world().service<VfxController>() == this)
        world().SetService<VfxController>(nullptr);
}

} // namespace sf
