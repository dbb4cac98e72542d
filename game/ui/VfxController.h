#pragma once
// Spawns effect templates (hits, kills, splashes) in a battle world; one per world, found through
// instance(). Effects arrive with the effects work: until then CreateVfx makes nothing and only raises
// vfxRequestedEvent.

#include "game/ui/UiComponents.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf
{

class GameObject;
class World;

class VfxController : public Component
{
public:
    static void RegisterType(TypeBuilder<VfxController>& type);

    // The enabled controller of `world`, or null (a test world, a screen without effects).
    static VfxController* instance(World& world);

    // The effect at a world pose, under `parent` or under the controller; null until effects are built.
    GameObject* CreateVfx(const AssetKey& asset, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent = nullptr);

    EventSink<const AssetKey&, glm::vec3, glm::quat> vfxRequestedEvent() { return _vfxRequestedEvent.sink(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<const AssetKey&, glm::vec3, glm::quat> _vfxRequestedEvent;
};

} // namespace sf
