#pragma once
// Fires the attack triggers on its own object when its ship is killed (an explosion round a sinking ship).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <vector>

namespace sf
{

class WorldUnitAttackTrigger;
class WorldUnitBase;

class WorldUnitAttackTriggerOnUnitKilled : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitAttackTriggerOnUnitKilled>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<WorldUnitBase> _base;
    std::vector<Ref<WorldUnitAttackTrigger>> _triggers;
    ScopedConnection _killConnection;
};

} // namespace sf
