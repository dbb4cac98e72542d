/*
 * Runs an effect made of the particle systems and trails under its object, optionally following a
 * target, and releases the object once when it is over. Losing the target or calling StopFollowing
 * stops emission, after which the effect stays until it has died down. With particle systems the
 * end comes from counting their stopped events; with trails alone it comes from a countdown in
 * Update.
 */
#include "game/ui/Vfx.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/content/AssetLoader.h"

#include <algorithm>

namespace sf
{

void Vfx::RegisterType(TypeBuilder<Vfx>& type)
{
    type.Method("Play", &Vfx::Play);
}

void Vfx::Awake()
{
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren(systems);
    for (ParticleSystem* system : systems)
    {
        _particleSystems.emplace_back(system);
        // The handler captures this, so the connections are kept and cleared in OnDestroy.
        _stoppedConnections.push_back(system->stoppedEvent().Subscribe([this] { ParticleSystemStoppedHandler(); }));
    }
    std::vector<TrailRenderer*> trails;
    gameObject().GetComponentsInChildren(trails);
    for (TrailRenderer* trail : trails)
        _trails.emplace_back(trail);
}

void Vfx::SetUp(GameObject* followTrans, bool isFixedUpdate, const glm::vec3& followPositionOffset)
{
    _followTrans = followTrans;
    _isFixedUpdate = isFixedUpdate;
    _followPositionOffset = followPositionOffset;
    _isFollowing = followTrans != nullptr;
    // Snaps to the target at once, so the effect is not left at its old place until the next
    // update.
    if (_isFollowing)
        Follow();
}

void Vfx::Play()
{
    // A replay must count its stops from zero, or those of the last run would end it early.
    _stoppedCount = 0;
    for (const Ref<ParticleSystem>& system : _particleSystems)
        if (ParticleSystem* live = system.Get())
            live->Play();
}

void Vfx::Update()
{
    if (_isFollowing && !_isFixedUpdate)
        Follow();
    // A negative value means no countdown is running, so 0 is a real one that releases on the next
    // frame with a positive delta.
    if (_fadeRemaining >= 0.0f)
    {
        _fadeRemaining -= world().time().deltaTime;
        if (_fadeRemaining < 0.0f)
            Release();
    }
}

void Vfx::FixedUpdate()
{
    if (_isFollowing && _isFixedUpdate)
        Follow();
}

void Vfx::Follow()
{
    GameObject* target = _followTrans.Get();
    // A target marked for destruction is gone for the effect: it lives on only to let its particles die.
    if (target == nullptr || target->isDestroyRequested())
    {
        _isFollowing = false;
        _followTrans.Reset();
        StopEmitting();
        return;
    }
    transform().SetPositionAndRotation(target->transform().position() + _followPositionOffset,
                                       target->transform().rotation());
    transform().SetLocalScale(target->transform().localScale());
}

void Vfx::StopFollowing()
{
    _isFollowing = false;
    _followTrans.Reset();
    StopEmitting();
}

void Vfx::StopEmitting()
{
    for (const Ref<ParticleSystem>& system : _particleSystems)
        if (ParticleSystem* live = system.Get())
            live->Stop();
    float longestTrail = 0.0f;
    for (const Ref<TrailRenderer>& trail : _trails)
        if (TrailRenderer* live = trail.Get())
        {
            live->SetEmitting(false);
            longestTrail = std::max(longestTrail, live->trailTime());
        }
    // Trails raise no stopped event here, so their longest time is the wait: trails of 0.5 s and
    // 1.2 s give 1.2 s.
    if (_particleSystems.empty())
        _fadeRemaining = longestTrail;
}

void Vfx::ParticleSystemStoppedHandler()
{
    // With three systems the first two stops return here and the third ends the effect.
    if (++_stoppedCount < static_cast<int>(_particleSystems.size()))
        return;
    // Raised before the release, so listeners still find the effect in place.
    _particleSystemStoppedCallback.Raise();
    Release();
}

void Vfx::Release()
{
    _fadeRemaining = -1.0f;
    // The countdown and the stopped events can both lead here, and the object must be handed back
    // only once.
    if (_isReleased)
        return;
    _isReleased = true;
    _isFollowing = false;
    AssetLoader::ReleaseInstantiate(&gameObject());
}

void Vfx::OnDestroy()
{
    _stoppedConnections.clear();
}

} // namespace sf
