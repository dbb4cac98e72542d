#pragma once
// The root of one ship in battle (the player's, a bot user's or an NPC's). Finds its hull part and weapon,
// flashes the models when the hull loses hit points, plays the bump sound, and reports its pose from the
// hull's body.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/audio/AudioTypes.h"
#include "game/world/units/WorldUnitTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sf
{

class Rigidbody;

// Sounds are named in content ("VessleBumpSfx"); the audio area has names only one way.
bool EnumFromText(std::string_view text, eAudioSfxName& out);

class WorldUnit : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnit>& type);

    static constexpr float kCollisionSfxVolume = 0.6f;

    EventSink<WorldUnit&> takenDamageEvent() { return _takenDamageEvent.sink(); }
    EventSink<WorldUnit&> destroyedEvent() { return _destroyedEvent.sink(); }

    // The hull body's current pose when the hull moves, else the root object's; zero velocity without one.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 velocity() const;

    WorldUnitBase* base() const;
    WorldUnitWeapon* weapon() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetWeapon(WorldUnitWeapon* weapon);

private:
    void TakenDamageHandler();
    Rigidbody* body() const;

    Event<WorldUnit&> _takenDamageEvent;
    Event<WorldUnit&> _destroyedEvent;
    eAudioSfxName _collisionSfxClip = eAudioSfxName::None;
    Ref<WorldUnitBase> _base;
    Ref<WorldUnitWeapon> _weapon;
    ScopedConnection _damageConnection;
    ScopedConnection _collisionConnection;
};

} // namespace sf
