#pragma once
// The player's aiming line on the sea: shown and pointed along the aim stick, tinted white while a shot
// is ready and red while reloading.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace sf
{

class GameObject;
class WorldUnitWeaponReloader;

class WorldUnitWeaponPlayerAimerVisuals : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitWeaponPlayerAimerVisuals>& type);

    static constexpr float kHeight = 0.01f;

    void SetAim(glm::vec3 direction);
    void SetRechargeStatus(float ammoCount, int ammoMax);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> _aimingVisualImage;
    Ref<WorldUnitWeaponReloader> _reloader;
    ScopedConnection _ammoConnection;
};

} // namespace sf
