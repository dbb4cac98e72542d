/*
 * Builds a ship for show from two separately instantiated templates, the hull and the weapon
 * mounted on it. Create looks up the hull, instantiates it, then calls CreateWeapon and SetMoving
 * on the new display. The display owns the weapon instance: CreateWeapon replaces it and OnDestroy
 * gives it back, both through ReleaseWeapon. The caller of Create owns the hull instance.
 */
#include "game/world/units/UnitUserDisplay.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneFieldCodec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/AssetLoader.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/units/UnitDefs.h"
#include "game/world/units/UnitUserWeaponDisplay.h"
#include "game/world/units/WorldUnitComponentModel.h"

#include <fmt/format.h>

namespace sf
{

void UnitUserDisplay::RegisterType(TypeBuilder<UnitUserDisplay>& type)
{
    type.Field("hullModel", &UnitUserDisplay::_hullModel, "the hull's model; its animator, if any, gets the speed")
        .Field("weaponMount", &UnitUserDisplay::_weaponMount, "where the weapon's display model is mounted")
        .Field("waterTrailParticleSystem", &UnitUserDisplay::_waterTrailParticleSystem,
               "the wake, played while the ship is moving");
}

UnitUserDisplay* UnitUserDisplay::Create(const std::string& hullId, const std::string& weaponId, GameObject* parent,
                                         const glm::vec3& startingPosition, const glm::vec3& startRotation)
{
    const UnitDefsInfo* defs = UnitDefs::info();
    // Definitions that are not loaded and an id they do not contain both end as a null hull, so
    // one warning covers both.
    const ClientItemUnitUserHull* hull = defs != nullptr ? defs->user().hull().GetInfo(hullId) : nullptr;
    if (hull == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("UnitUserDisplay: no hull \"{}\"; no ship is shown", hullId));
        return nullptr;
    }
    GameObject* instance = AssetLoader::InstantiateObject(hull->displayTemplateReference(), startingPosition,
                                                          math::FromEuler(startRotation), parent);
    if (instance == nullptr)
        return nullptr;
    auto* display = instance->GetComponent<UnitUserDisplay>();
    if (display == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("UnitUserDisplay: \"{}\" has no UnitUserDisplay at its root",
                                        hull->displayTemplateReference().key));
        // The instance already exists but the caller gets null and could not release it, so it is
        // given back here.
        AssetLoader::ReleaseInstantiate(instance);
        return nullptr;
    }
    // A weapon that cannot be mounted does not fail the call; the ship is still returned, unarmed.
    display->CreateWeapon(weaponId);
    display->SetMoving(true);
    return display;
}

void UnitUserDisplay::Awake()
{
    // Content may leave the mount unset; the weapon then hangs on the display's own object.
    if (!_weaponMount)
        _weaponMount = &gameObject();
}

void UnitUserDisplay::OnDestroy()
{
    ReleaseWeapon();
}

void UnitUserDisplay::CreateWeapon(const std::string& weaponId)
{
    // Comes before the lookup, so an unknown id also clears the old weapon and two models are not
    // mounted at once.
    ReleaseWeapon();
    const UnitDefsInfo* defs = UnitDefs::info();
    const ClientItemUnitUserWeapon* definition = defs != nullptr ? defs->user().weapon().GetInfo(weaponId) : nullptr;
    if (definition == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("UnitUserDisplay: no weapon \"{}\"; the ship is shown unarmed", weaponId));
        return;
    }
    // Repeats the fallback of Awake, so there is a parent even if the mount reference is empty at
    // this point.
    GameObject* mount = _weaponMount ? _weaponMount.Get() : &gameObject();
    GameObject* instance = AssetLoader::InstantiateObject(definition->displayTemplateReference(), mount);
    if (instance == nullptr)
        return;
    _weapon = instance->GetComponent<UnitUserWeaponDisplay>();
    // ReleaseWeapon reaches the instance through this component. Without it nothing would keep
    // track of the object, so it is released at once.
    if (!_weapon)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kGeneral,
                            fmt::format("UnitUserDisplay: \"{}\" has no UnitUserWeaponDisplay at its root",
                                        definition->displayTemplateReference().key));
        AssetLoader::ReleaseInstantiate(instance);
    }
}

void UnitUserDisplay::SetMoving(bool value)
{
    // Model, animator and wake are each optional; whichever is present is updated. The animator
    // parameter is a plain switch here, 1 for moving and 0 for still.
    if (WorldUnitComponentModel* model = _hullModel.Get())
        if (Animator* animator = model->animator())
            animator->SetFloat(kSpeedParameterName, value ? 1.0f : 0.0f);
    if (ParticleSystem* trail = _waterTrailParticleSystem.Get())
    {
        if (value)
            trail->Play();
        else
            trail->Stop();
    }
}

void UnitUserDisplay::ReleaseWeapon()
{
    if (UnitUserWeaponDisplay* mounted = _weapon.Get())
        AssetLoader::ReleaseInstantiate(&mounted->gameObject());
    // Cleared so that a second call finds nothing to release, as when OnDestroy follows a
    // CreateWeapon that mounted nothing.
    _weapon.Reset();
}

WorldUnitComponentModel* UnitUserDisplay::hullModel() const
{
    return _hullModel.Get();
}

UnitUserWeaponDisplay* UnitUserDisplay::weapon() const
{
    return _weapon.Get();
}

ParticleSystem* UnitUserDisplay::waterTrailParticleSystem() const
{
    return _waterTrailParticleSystem.Get();
}

GameObject* UnitUserDisplay::weaponMount() const
{
    return _weaponMount.Get();
}

} // namespace sf
