#pragma once
// A computer-controlled ship: set up from its NPC definition at one level for every part, always under
// AI control, in the group its spawn point gives.

#include "game/world/units/WorldUnit.h"

#include <memory>

namespace sf
{

class UnitNpcInfo;
class WorldUnitUINpc;

class WorldUnitNpc : public WorldUnit
{
public:
    static void RegisterType(TypeBuilder<WorldUnitNpc>& type);

    EventSink<WorldUnitNpc&> killedEvent() { return _killedEvent.sink(); }

    void SetUp(std::shared_ptr<const UnitNpcInfo> info, int level, eUnitTargetGroup targetGroup);
    void MarkAsChild();

    const UnitNpcInfo* info() const { return _info.get(); }
    WorldUnitUINpc* ui() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Event<WorldUnitNpc&> _killedEvent;
    Ref<WorldUnitUINpc> _ui;
    std::shared_ptr<const UnitNpcInfo> _info;
    ScopedConnection _killConnection;
};

} // namespace sf
