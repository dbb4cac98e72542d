/*
 * Turns physics contacts into effects: the sea listens to trigger enters on its collider, the land
 * to collisions. Both subscribe in OnEnable and disconnect in OnDisable, since the handlers
 * capture the component. Without a collider, an effect key or the effects service, nothing is
 * shown.
 */
#include "game/world/units/WorldSeaAndLand.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/ui/VfxController.h"

namespace sf
{

void WorldSea::RegisterType(TypeBuilder<WorldSea>& type)
{
    type.Field("vfxHit", &WorldSea::_vfxHit, "splash where anything enters the sea; may be empty");
}

void WorldSea::OnEnable()
{
    if (auto* collider = gameObject().GetComponent<Collider>())
        _enterConnection = collider->triggerEnterEvent().Subscribe(
            [this](Collider& other)
            {
                if (_vfxHit.empty())
                    return;
                if (auto* vfx = world().service<VfxController>())
                {
                    const glm::vec3 at = other.transform().position();
                    // The height is replaced by 0 to put the splash on the surface: a body at (4,
                    // -2, 7) splashes at (4, 0, 7). The quaternion is w first, so it means no
                    // rotation.
                    vfx->CreateVfx(_vfxHit, {at.x, 0.0f, at.z}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                }
            });
}

void WorldSea::OnDisable()
{
    _enterConnection.Disconnect();
}

void WorldLandmass::RegisterType(TypeBuilder<WorldLandmass>& type)
{
    type.Field("vfxHit", &WorldLandmass::_vfxHit, "impact where a body runs into this land; may be empty");
}

void WorldLandmass::OnEnable()
{
    if (auto* collider = gameObject().GetComponent<Collider>())
        _collisionConnection = collider->collisionEnterEvent().Subscribe(
            [this](const Collision& collision)
            {
                if (_vfxHit.empty())
                    return;
                // Unlike the splash, the impact uses the contact point itself, height included.
                if (auto* vfx = world().service<VfxController>())
                    vfx->CreateVfx(_vfxHit, collision.contact.point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            });
}

void WorldLandmass::OnDisable()
{
    _collisionConnection.Disconnect();
}

} // namespace sf
