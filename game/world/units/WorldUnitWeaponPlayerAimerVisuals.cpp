/*
 * Two separate inputs drive one image object: SetAim decides whether it shows and where it points,
 * and the reloader's ammunition event decides its colour. The image starts hidden and appears with
 * the first non-zero direction. The reloader is listened to only between OnEnable and OnDisable.
 * With no image set, both paths do nothing.
 */
#include "game/world/units/WorldUnitWeaponPlayerAimerVisuals.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MaterialPropertyOverrides.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/units/WorldUnitWeaponReloader.h"

#include <vector>

namespace sf
{

void WorldUnitWeaponPlayerAimerVisuals::RegisterType(TypeBuilder<WorldUnitWeaponPlayerAimerVisuals>& type)
{
    type.Field("aimingVisualImage", &WorldUnitWeaponPlayerAimerVisuals::_aimingVisualImage, "the line on the sea")
        .Field("reloader", &WorldUnitWeaponPlayerAimerVisuals::_reloader, "whose ammunition tints the line")
        .Method("SetAim", &WorldUnitWeaponPlayerAimerVisuals::SetAim);
}

void WorldUnitWeaponPlayerAimerVisuals::Awake()
{
    if (GameObject* image = _aimingVisualImage.Get())
        image->SetActive(false);
    // Only the height is replaced, by 0.01; x and z stay where the content put them.
    glm::vec3 position = transform().position();
    position.y = kHeight;
    transform().SetPosition(position);
}

void WorldUnitWeaponPlayerAimerVisuals::OnEnable()
{
    // The handler captures this, so the connection is kept in a member and cut in OnDisable.
    // Without a reloader the line keeps its colour.
    if (WorldUnitWeaponReloader* reloader = _reloader.Get())
        _ammoConnection = reloader->ammoCountChangedEvent().Subscribe([this](float ammoCount, int ammoMax)
                                                                      { SetRechargeStatus(ammoCount, ammoMax); });
}

void WorldUnitWeaponPlayerAimerVisuals::OnDisable()
{
    _ammoConnection.Disconnect();
}

void WorldUnitWeaponPlayerAimerVisuals::SetAim(glm::vec3 direction)
{
    GameObject* image = _aimingVisualImage.Get();
    if (image == nullptr)
        return;
    // A zero vector has no heading to turn to, so it hides the line and leaves the rotation alone.
    const bool shown = glm::length(direction) > 0.0f;
    image->SetActive(shown);
    if (shown)
        image->transform().SetRotation(math::LookRotation(direction, math::kUp, image->transform().rotation()));
}

void WorldUnitWeaponPlayerAimerVisuals::SetRechargeStatus(float ammoCount, int)
{
    GameObject* image = _aimingVisualImage.Get();
    if (image == nullptr)
        return;
    // The same threshold as the reloader's IsAmmoAvailable: 0.99 of a shot is still red, while
    // 1.0, or 2.4 out of 3, is white.
    const glm::vec4 color = ammoCount >= 1.0f ? glm::vec4(1.0f) : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    // The whole line, tip and all, turns red while reloading.
    std::vector<MeshRenderer*> renderers;
    image->GetComponentsInChildren(renderers, true);
    for (MeshRenderer* renderer : renderers)
        renderer->propertyOverrides().SetColor(MaterialPropertyOverrides::kColor, color);
}

} // namespace sf
