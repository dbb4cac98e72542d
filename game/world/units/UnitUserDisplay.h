#pragma once
// A user's ship outside battle: the hull's display template with the weapon's display model on its mount,
// sailing in place with its wake. The hub, the shipyard and the find-users screen place one in their
// scene; a rendering rig (UnitUIRenderer) turns one and draws it into a texture.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

#include <string>

namespace sf
{

class GameObject;
class ParticleSystem;
class UnitUserWeaponDisplay;
class WorldUnitComponentModel;

class UnitUserDisplay final : public Component
{
public:
    static constexpr const char* kSpeedParameterName = "MovementSpeed";

    static void RegisterType(TypeBuilder<UnitUserDisplay>& type);

    // Instantiates the hull's display template through the asset loader at a world position and a
    // rotation in euler degrees under `parent`, mounts the weapon and sets it moving. Null, with a warning,
    // when the hull id or its template is missing. The caller releases it with AssetLoader::ReleaseInstantiate.
    static UnitUserDisplay* Create(const std::string& hullId, const std::string& weaponId, GameObject* parent,
                                   const glm::vec3& startingPosition, const glm::vec3& startRotation);

    // Releases the mounted weapon model, then mounts the weapon's display model; an unknown id leaves the
    // mount empty, with a warning.
    void CreateWeapon(const std::string& weaponId);
    // Sets the hull model's animator speed (when it has an animator) and plays or stops the wake.
    void SetMoving(bool value);

    WorldUnitComponentModel* hullModel() const;
    UnitUserWeaponDisplay* weapon() const;
    ParticleSystem* waterTrailParticleSystem() const;
    GameObject* weaponMount() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ReleaseWeapon();

    Ref<WorldUnitComponentModel> _hullModel;
    Ref<GameObject> _weaponMount;
    Ref<ParticleSystem> _waterTrailParticleSystem;
    Ref<UnitUserWeaponDisplay> _weapon;
};

} // namespace sf
