#pragma once
// Changes the battle's status when switched: the only setter of Playing and Cutscene, so an arena decides
// when its battle begins and when a cutscene pauses it.

#include "game/world/arena/ScreenWorldActivator.h"
#include "game/world/battle/ScreenWorldStatus.h"

namespace sf
{

class IBattleScreen;

class ScreenWorldStatusActivator final : public ScreenWorldActivator
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldStatusActivator>& type);

    void Activate(ScreenWorldActivatorGroup& activatorGroup) override;
    void Deactivate(ScreenWorldActivatorGroup& activatorGroup) override;

    void SetMasks(eScreenWorldStatus activateAdd, eScreenWorldStatus activateRemove, eScreenWorldStatus deactivateAdd,
                  eScreenWorldStatus deactivateRemove)
    {
        _activateAddStatus = activateAdd;
        _activateRemoveStatus = activateRemove;
        _deactivateAddStatus = deactivateAdd;
        _deactivateRemoveStatus = deactivateRemove;
    }
    // The battle screen above, else the world's running one.
    IBattleScreen* battleScreen() const;

private:
    void Swap(eScreenWorldStatus addStatus, eScreenWorldStatus removeStatus) const;

    eScreenWorldStatus _activateAddStatus = eScreenWorldStatus::None;
    eScreenWorldStatus _activateRemoveStatus = eScreenWorldStatus::None;
    eScreenWorldStatus _deactivateAddStatus = eScreenWorldStatus::None;
    eScreenWorldStatus _deactivateRemoveStatus = eScreenWorldStatus::None;
};

} // namespace sf
