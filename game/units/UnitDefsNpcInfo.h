#pragma once
// How strong the computer's ships are: the level NPC ships and bot users are built at for a user's
// reputation level, and the component pools bot users are dressed from.

#include "engine/core/SerializedDictionary.h"
#include "game/units/ClientItemUnitUserCaptain.h"
#include "game/units/ClientItemUnitUserHull.h"
#include "game/units/ClientItemUnitUserWeapon.h"

#include <memory>
#include <vector>

namespace sf
{

class UnitDefsUserInfo;

class UnitDefsNpcInfo
{
public:
    // The level for reputation level L. A level the map lacks takes the highest key's value above 0 and the
    // lowest key's value at 0 or below, which for a map keyed 0..n without gaps is what it always was;
    // an empty map gives 1 and a warning.
    int GetNpcBalancedLevel(int reputationLevel) const;

    const SerializedDictionary<int, int>& npcLevelBalancing() const { return _npcLevelBalancing; }
    const std::vector<std::shared_ptr<const ClientItemUnitUserHull>>& hullInfos() const { return _hullInfos; }
    const std::vector<std::shared_ptr<const ClientItemUnitUserWeapon>>& weaponInfos() const { return _weaponInfos; }
    const std::vector<std::shared_ptr<const ClientItemUnitUserCaptain>>& captainInfos() const { return _captainInfos; }

    // The pools name components by id; they must be in the user catalogs, which are read first.
    static UnitDefsNpcInfo FromJson(const Json& json, const UnitDefsUserInfo& user, LoadContext& ctx);

private:
    SerializedDictionary<int, int> _npcLevelBalancing;
    std::vector<std::shared_ptr<const ClientItemUnitUserHull>> _hullInfos;
    std::vector<std::shared_ptr<const ClientItemUnitUserWeapon>> _weaponInfos;
    std::vector<std::shared_ptr<const ClientItemUnitUserCaptain>> _captainInfos;
};

} // namespace sf
