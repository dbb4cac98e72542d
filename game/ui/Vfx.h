#pragma once
// One spawned effect while it lives: it may follow a target (every frame or every physics step), stops
// emitting when that target goes, and gives itself back to the asset loader once every particle system
// under it has stopped. The effects controller adds it to an effect template that does not carry one.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <vector>

namespace sf
{

class GameObject;
class ParticleSystem;
class TrailRenderer;

class Vfx : public Component
{
public:
    static void RegisterType(TypeBuilder<Vfx>& type);

    // Following is on when `followTrans` is given: position plus offset, rotation and local scale copied from
    // it, in physics steps with `isFixedUpdate`, else in frames.
    void SetUp(GameObject* followTrans, bool isFixedUpdate, const glm::vec3& followPositionOffset);
    // Plays every particle system under the effect from the start.
    void Play();
    // Lets the effect die out where it is: no more following, no new particles; it goes once they are gone.
    void StopFollowing();

    EventSink<> particleSystemStoppedCallback() { return _particleSystemStoppedCallback.sink(); }

    bool isFollowing() const { return _isFollowing; }
    bool isFixedUpdate() const { return _isFixedUpdate; }
    bool isReleased() const { return _isReleased; }

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Follow();
    void StopEmitting();
    void ParticleSystemStoppedHandler();
    void Release();

    Ref<GameObject> _followTrans;
    glm::vec3 _followPositionOffset{0.0f};
    bool _isFixedUpdate = false;
    bool _isFollowing = false;
    bool _isReleased = false;
    std::vector<Ref<ParticleSystem>> _particleSystems;
    std::vector<Ref<TrailRenderer>> _trails;
    std::vector<ScopedConnection> _stoppedConnections;
    int _stoppedCount = 0;
    // An effect made only of trails has no stop of its own: it goes once its trails have faded.
    float _fadeRemaining = -1.0f;
    Event<> _particleSystemStoppedCallback;
};

} // namespace sf
