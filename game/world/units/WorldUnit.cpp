/*
 * Ties one ship together: Awake finds the hull part and the weapon, OnEnable subscribes to hull
 * damage and body collisions, and OnDisable drops both. Damage flashes the models and is then
 * passed on through the ship's own event. Position, rotation and velocity come from the hull's
 * movement when there is one, with the root object as fallback.
 */
#include "game/world/units/WorldUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/audio/AudioController.h"
#include "game/units/UnitDefs.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseMovement.h"
#include "game/world/units/WorldUnitComponentModel.h"
#include "game/world/units/WorldUnitWeapon.h"

namespace sf
{

bool EnumFromText(std::string_view text, eAudioSfxName& out)
{
    // Compares the text with the name of each value from 0 up to IndividualRewardSfx. This relies
    // on the values having no gaps and on that one being the last; a value added after it would
    // not be found.
    for (int i = 0; i <= static_cast<int>(eAudioSfxName::IndividualRewardSfx); ++i)
        if (ToText(static_cast<eAudioSfxName>(i)) == text)
            return out = static_cast<eAudioSfxName>(i), true;
    return false;
}

void WorldUnit::RegisterType(TypeBuilder<WorldUnit>& type)
{
    type.Field("collisionSfxClip", &WorldUnit::_collisionSfxClip,
               "sound when the ship bumps into anything; None for none");
}

void WorldUnit::Awake()
{
    // Must run before OnEnable, which reaches the damage event and the body through this
    // reference.
    _base = gameObject().GetComponentInChildren<WorldUnitBase>(true);
    _weapon = gameObject().GetComponentInChildren<WorldUnitWeapon>(true);
}

void WorldUnit::OnEnable()
{
    if (WorldUnitBase* base = _base.Get())
        _damageConnection = base->takenDamageEvent().Subscribe([this] { TakenDamageHandler(); });
    if (Rigidbody* rigidbody = body())
        _collisionConnection = rigidbody->collisionEnterEvent().Subscribe(
            [this](const Collision&)
            {
                if (_collisionSfxClip == eAudioSfxName::None)
                    return;
                if (AudioController* audio = world().service<AudioController>())
                    audio->Play3DSFX(_collisionSfxClip, transform(), kCollisionSfxVolume);
            });
}

void WorldUnit::OnDisable()
{
    _damageConnection.Disconnect();
    _collisionConnection.Disconnect();
}

void WorldUnit::OnDestroy()
{
    // Raised while the ship is being destroyed, so listeners should drop the reference they are
    // given rather than keep it.
    _destroyedEvent.Raise(*this);
}

void WorldUnit::TakenDamageHandler()
{
    // Missing definitions skip only the flash; the event below is raised either way. Hull and
    // weapon are handled apart, so a ship without one still flashes the other.
    if (const UnitDefsInfo* defs = UnitDefs::info())
    {
        const glm::vec4& color = defs->takenDamageFlashColor();
        const float duration = defs->takenDamageFlashDuration();
        if (WorldUnitBase* base = _base.Get())
            if (WorldUnitComponentModel* model = base->model())
                model->FlashColor(color, duration);
        if (WorldUnitWeapon* weapon = _weapon.Get())
            if (WorldUnitComponentModel* model = weapon->model())
                model->FlashColor(color, duration);
    }
    _takenDamageEvent.Raise(*this);
}

Rigidbody* WorldUnit::body() const
{
    WorldUnitBase* base = _base.Get();
    WorldUnitBaseMovement* movement = base != nullptr ? base->movement() : nullptr;
    // The root's own body is a fallback for a ship without movement. If movement exists, its
    // answer is returned as it is, even when null.
    return movement != nullptr ? movement->rigidbody() : gameObject().GetComponent<Rigidbody>();
}

glm::vec3 WorldUnit::position() const
{
    WorldUnitBase* base = _base.Get();
    WorldUnitBaseMovement* movement = base != nullptr ? base->movement() : nullptr;
    // Read from the movement because the body may move apart from the root object, whose transform
    // would then be out of date.
    return movement != nullptr ? movement->position() : transform().position();
}

glm::quat WorldUnit::rotation() const
{
    WorldUnitBase* base = _base.Get();
    WorldUnitBaseMovement* movement = base != nullptr ? base->movement() : nullptr;
    return movement != nullptr ? movement->rotation() : transform().rotation();
}

glm::vec3 WorldUnit::velocity() const
{
    WorldUnitBase* base = _base.Get();
    WorldUnitBaseMovement* movement = base != nullptr ? base->movement() : nullptr;
    return movement != nullptr ? movement->velocity() : glm::vec3(0.0f);
}

WorldUnitBase* WorldUnit::base() const
{
    return _base.Get();
}

WorldUnitWeapon* WorldUnit::weapon() const
{
    return _weapon.Get();
}

void WorldUnit::SetWeapon(WorldUnitWeapon* weapon)
{
    // Replaces the weapon found in Awake; later damage flashes go to the new one.
    _weapon = weapon;
}

} // namespace sf
