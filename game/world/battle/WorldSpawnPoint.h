#pragma once
// The small state machine behind every ship and item of a battle: once switched on it waits (optionally),
// plays a spawn effect, asks its owner for the occupant, is linked to it and reacts when it goes. The
// owner listens to requestSpawnEvent, creates the occupant and calls Link.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/content/AssetLoader.h"
#include "game/world/battle/WorldSpawnVfx.h"

#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace sf
{

template <typename T> class TypeBuilder;

enum class eSpawnStatus
{
    None = 0,
    AwaitingSpawn = 1,
    Spawning = 2,
    Occupied = 3
};
std::string_view ToText(eSpawnStatus status);

template <typename T> class WorldSpawnPoint : public Component
{
public:
    using Self = WorldSpawnPoint<T>;

    EventSink<Self&> requestSpawnEvent() { return _requestSpawnEvent.sink(); }
    EventSink<Self&, T&> requestDespawnEvent() { return _requestDespawnEvent.sink(); }
    EventSink<Self&, T&> linkedEvent() { return _linkedEvent.sink(); }
    EventSink<Self&, T&> unlinkedEvent() { return _unlinkedEvent.sink(); }

    // Nothing when already active; from None, spawning starts at once (without the effect when forced).
    void SetActive(bool forceImmediateSpawn)
    {
        if (_isActive)
            return;
        _isActive = true;
        if (_status == eSpawnStatus::None)
            BeginSpawning(forceImmediateSpawn);
    }

    // The status is kept: a point switched off while Spawning stays Spawning.
    void SetInactive(bool isClearOccupied)
    {
        if (!_isActive)
            return;
        _isActive = false;
        RemoveSpawnVfx();
        if (T* occupant = _occupied.Get(); isClearOccupied && occupant != nullptr)
            _requestDespawnEvent.Raise(*this, *occupant);
    }

    void BeginSpawning(bool bypassVFX)
    {
        _status = eSpawnStatus::Spawning;
        if (!bypassVFX && !_spawnVfxTemplateReference.key.empty())
            CreateSpawnVfx();
        else
            RequestSpawn();
    }

    // A delay of 0 waits for something else (a revive area) to start the spawn.
    void BeginSpawningWithDelay(float delay)
    {
        _status = eSpawnStatus::AwaitingSpawn;
        _spawnCountdown = delay;
    }

    virtual void Link(T& occupiedObj)
    {
        _status = eSpawnStatus::Occupied;
        _occupied = &occupiedObj;
        _linkedEvent.Raise(*this, occupiedObj);
    }

    // Stops listening to the occupant first, then forgets it.
    virtual void Unlink()
    {
        T* occupant = _occupied.Get();
        if (occupant == nullptr)
            return;
        _occupantConnections.clear();
        _unlinkedEvent.Raise(*this, *occupant);
        _occupied.Reset();
        _status = eSpawnStatus::None;
    }

    virtual void RequestSpawn() { _requestSpawnEvent.Raise(*this); }

    eSpawnStatus status() const { return _status; }
    bool isActive() const { return _isActive; }
    T* occupied() const { return _occupied.Get(); }
    float spawnCountdown() const { return _spawnCountdown; }
    GameObject* spawnVfx() const { return _spawnVfx.Get(); }
    const AssetKey& spawnVfxTemplateReference() const { return _spawnVfxTemplateReference; }
    void SetSpawnVfxTemplateReference(AssetKey key) { _spawnVfxTemplateReference = std::move(key); }

protected:
    template <typename D> static void RegisterSpawnPointFields(TypeBuilder<D>& type)
    {
        type.template Field<AssetKey>("_spawnVfxTemplateReference", &D::_spawnVfxTemplateReference,
                                      "the spawn effect; empty spawns without one");
    }

    // The countdown runs every frame, whether or not the point is active or gameplay paused.
    void Update() override
    {
        if (_status != eSpawnStatus::AwaitingSpawn || _spawnCountdown <= 0.0f)
            return;
        _spawnCountdown -= time().deltaTime;
        if (_spawnCountdown <= 0.0f)
        {
            _spawnCountdown = 0.0f;
            BeginSpawning(false);
        }
    }

    void OnDestroy() override { RemoveSpawnVfx(); }

    AssetKey _spawnVfxTemplateReference;
    // What a kind listens to on its occupant while linked (killed, destroyed, collected).
    std::vector<ScopedConnection> _occupantConnections;

private:
    void CreateSpawnVfx()
    {
        RemoveSpawnVfx();
        glm::vec3 position = transform().position();
        position.y = 0.0f;
        GameObject* effect = AssetLoader::InstantiateObject(_spawnVfxTemplateReference, position,
                                                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &gameObject());
        if (effect == nullptr)
        {
            // A missing effect must not strand the point in Spawning.
            RequestSpawn();
            return;
        }
        _spawnVfx = effect;
        if (auto* vfx = effect->GetComponentInChildren<WorldSpawnVfx>(true))
            vfx->SetCallback(
                [this](const std::string& triggerId)
                {
                    if (triggerId == "RequestSpawn")
                        RequestSpawn();
                    else if (triggerId == "Finished")
                        RemoveSpawnVfx();
                });
    }

    void RemoveSpawnVfx()
    {
        if (GameObject* effect = _spawnVfx.Get())
        {
            if (auto* vfx = effect->GetComponentInChildren<WorldSpawnVfx>(true))
                vfx->SetCallback({});
            AssetLoader::ReleaseInstantiate(effect);
        }
        _spawnVfx.Reset();
    }

    Event<Self&> _requestSpawnEvent;
    Event<Self&, T&> _requestDespawnEvent;
    Event<Self&, T&> _linkedEvent;
    Event<Self&, T&> _unlinkedEvent;
    Ref<T> _occupied;
    Ref<GameObject> _spawnVfx;
    bool _isActive = false;
    eSpawnStatus _status = eSpawnStatus::None;
    float _spawnCountdown = 0.0f;
};

} // namespace sf
