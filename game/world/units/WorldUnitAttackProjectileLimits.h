#pragma once
// The two ends of a projectile's flight besides a hit: a distance travelled and a fall below the sea.
// Both sit on the projectile's object after the projectile part, so each step they measure where the
// flight left the shot.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace sf
{

class Rigidbody;
class WorldUnitAttackProjectile;

class WorldUnitAttackProjectileDestroyDistance : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttackProjectileDestroyDistance>& type);

    float distanceTraveled() const { return _distanceTraveled; }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    float _destroyAtDistance = 100.0f;
    Ref<Rigidbody> _rigidbody;
    Ref<WorldUnitAttackProjectile> _projectile;
    glm::vec3 _lastPosition{0.0f};
    float _distanceTraveled = 0.0f;
};

class WorldUnitAttackProjectileDestroyHeight : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttackProjectileDestroyHeight>& type);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    float _heightRequirement = -0.1f;
    Ref<Rigidbody> _rigidbody;
    Ref<WorldUnitAttackProjectile> _projectile;
};

} // namespace sf
