#pragma once
// How a ship shows its damage, for looks only: smoke and fire once its health falls below a share, and its
// hull sinking with a list once it is killed, left behind by the ship that is removed at once.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/ui/Vfx.h"

#include <glm/glm.hpp>

namespace sf
{

class WorldUnitBaseHealth;

// On any object of a ship: the effect follows that object while the ship is badly hurt.
class WorldUnitDamageSmoke : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitDamageSmoke>& type);

    bool isBurning() const { return _effect.Get() != nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HpChanged(float hp, float maxHp);
    void Extinguish();

    AssetKey _vfxDamaged;
    float _healthShare = 1.0f / 3.0f;
    glm::vec3 _offset{0.0f};
    Ref<WorldUnitBaseHealth> _health;
    Ref<Vfx> _effect;
    ScopedConnection _hpConnection;
};

// On a ship's model: when the ship is killed the model leaves it, heels over and goes down, then is gone.
class WorldUnitSinkingModel : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitSinkingModel>& type);

    bool isSinking() const { return _isSinking; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void BeginSinking();

    float _sinkSeconds = 4.0f;
    float _sinkDepth = 4.0f;
    float _listDegrees = 40.0f;
    bool _isSinking = false;
    float _sunkSeconds = 0.0f;
    glm::vec3 _startPosition{0.0f};
    glm::quat _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    ScopedConnection _killConnection;
};

} // namespace sf
