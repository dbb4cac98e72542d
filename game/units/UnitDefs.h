#pragma once
// The unit definitions of the run, loaded by key once during start-up and never released.

#include "game/units/UnitDefsInfo.h"

#include <memory>

namespace sf
{

class UnitDefs
{
public:
    // Loads "UnitDefsInfo"; throws ContentError naming the file and the place of a bad record.
    static void LoadInfos();
    // Null until loaded.
    static const UnitDefsInfo* info() { return _info.get(); }
    // Installs definitions made elsewhere (tools, tests).
    static void SetInfo(std::shared_ptr<const UnitDefsInfo> info) { _info = std::move(info); }

private:
    static inline std::shared_ptr<const UnitDefsInfo> _info;
};

} // namespace sf
