#pragma once
// Spawns effect templates (hits, kills, splashes, wakes, muzzle flashes) in a battle world; one per world,
// found through instance(). Each effect gets a Vfx that releases it once its particle systems stop.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "game/ui/UiComponents.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf
{

class GameObject;
class Vfx;
class World;

class VfxController : public Component
{
public:
    static void RegisterType(TypeBuilder<VfxController>& type);

    // The effect placed at a world pose, under `parent` or under the controller; null when the template
    // cannot be instantiated (a warning is logged).
    Vfx* CreateVfx(const AssetKey& asset, const glm::vec3& position, const glm::quat& rotation,
                   GameObject* parent = nullptr);
    // The effect under the controller, following `followTrans` (in physics steps with `isFixedUpdate`) at
    // `followPositionOffset` until that object goes.
    Vfx* CreateVfx(const AssetKey& asset, GameObject* followTrans, bool isFixedUpdate, const glm::vec3& position,
                   const glm::quat& rotation, const glm::vec3& followPositionOffset);

    // Raised for every request, also for those whose template fails.
    EventSink<const AssetKey&, glm::vec3, glm::quat> vfxRequestedEvent() { return _vfxRequestedEvent.sink(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vfx* Spawn(const AssetKey& asset, const glm::vec3& position, const glm::quat& rotation, GameObject* parent);

    Event<const AssetKey&, glm::vec3, glm::quat> _vfxRequestedEvent;
};

} // namespace sf
