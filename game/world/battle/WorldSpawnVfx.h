#pragma once
// The spawn effect a spawn point plays before its occupant appears. The effect's timeline marks moments
// by trigger id ("RequestSpawn", "Finished") through a TimelineIdReceiver bound to
// TimelineGenericCallbackHandler. The spawn point that created the effect decides what each id means.

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace sf
{

class WorldSpawnVfx final : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldSpawnVfx>& type);

    void SetCallback(std::function<void(const std::string&)> callback) { _callback = std::move(callback); }
    void TimelineGenericCallbackHandler(std::string triggerId);

private:
    std::function<void(const std::string&)> _callback;
};

} // namespace sf
