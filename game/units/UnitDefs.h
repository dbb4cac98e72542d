#pragma once
// The unit definitions of a world, loaded by key once during its set-up and kept with the world bound to
// the calling thread (see World::bound).

#include "game/units/UnitDefsInfo.h"

#include <memory>

namespace sf
{

class UnitDefs
{
public:
    // Reads "UnitDefsInfo" from the bound world's catalog; throws ContentError naming the file and the
    // place of a bad record.
    static std::shared_ptr<const UnitDefsInfo> Load();
    // Loads them into the bound world.
    static void LoadInfos() { SetInfo(Load()); }
    // Null until loaded, and where no world is bound.
    static const UnitDefsInfo* info();
    // Installs definitions made elsewhere (tools, tests) in the bound world.
    static void SetInfo(std::shared_ptr<const UnitDefsInfo> info);
};

} // namespace sf
