#pragma once
// Small parts that animate a hull from its movement: propellers spin with speed, the rudder follows the
// target heading, the vessel heels into its turns and rides the sea's waves (looks only: the ship itself
// stays on a flat sea) and the wake trails behind. Each finds the movement part
// among its ancestors.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"

#include <glm/glm.hpp>

namespace sf
{

class Animator;
class GameObject;
class WorldUnitBaseMovement;

class WorldUnitBaseMovementPropellerTurner : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitBaseMovementPropellerTurner>& type);

protected:
    void Awake() override;
    void Update() override;

private:
    glm::vec3 _axis{0.0f, 0.0f, 1.0f};
    float _speedMultiplier = 35.0f;
    bool _useLocalRotation = true;
    Ref<WorldUnitBaseMovement> _movement;
};

class WorldUnitBaseMovementRudderAligner : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitBaseMovementRudderAligner>& type);

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<GameObject> _localizeAgainstParent;
    float _alignSpeed = 5.0f;
    Ref<WorldUnitBaseMovement> _movement;
};

class WorldUnitBaseMovementVesselTilter : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitBaseMovementVesselTilter>& type);

protected:
    void Awake() override;
    void Update() override;

private:
    float _angleMultiplier = -10.0f;
    float _tiltSpeed = 10.0f;
    float _waveFollow = 1.0f;
    glm::vec2 _waveSpan{2.0f, 6.0f};
    Ref<WorldUnitBaseMovement> _movement;
    float _heel = 0.0f;
    glm::vec3 _restPosition{0.0f};
    glm::vec3 _restAngles{0.0f};
};

// Tells the model's animator how fast the ship goes ("MovementSpeed", never below a floor so that oars and
// sails keep some life while the ship lies still).
class WorldUnitBaseMovementAnimatorSpeedSetter : public Component
{
public:
    static constexpr const char* kMovementSpeedParameter = "MovementSpeed";
    static void RegisterType(TypeBuilder<WorldUnitBaseMovementAnimatorSpeedSetter>& type);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    float _speedMinPercentage = 0.1f;
    Ref<Animator> _animator;
    Ref<WorldUnitBaseMovement> _movement;
};

// Spawns the wake once, before the ship's first frame, and leaves it following in physics steps; the
// effect stops and fades out by itself when the ship goes.
class WorldUnitBaseMovementTrail : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitBaseMovementTrail>& type);

    const AssetKey& vfxTrail() const { return _vfxTrail; }

protected:
    void Start() override;

private:
    AssetKey _vfxTrail;
    glm::vec3 _offset{0.0f};
};

} // namespace sf
