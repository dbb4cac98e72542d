#pragma once
// The developers' shortcuts of debug and editor builds: god mode, pushing a running battle on, the music and
// sound toggles, the save reset, the onboarding run against the backend and a reputation grant. Driven by
// the App every frame; in a release build every entry point returns at once.

#include "engine/core/Event.h"
#include "engine/core/Task.h"

#include <optional>
#include <string>

namespace sf
{

class ServerController;
class World;

class DebugDefs
{
public:
    // Raised after every god-mode toggle with the new state.
    static EventSink<bool> godModeTriggeredEvent() { return _godModeTriggeredEvent.sink(); }
    static inline bool isAppReloadRequired = false;
    static inline bool isGodMode = false;

    // A debug build or the editor; tests may force it.
    static bool IsDebugOn();
    static void SetDebugOnForTesting(std::optional<bool> value) { _debugOnOverride = value; }

    // The screen opener and the shortcuts, from the world's input controller.
    static void ManualUpdate(World& world);
    // "GodMode: True " while god mode is on, else empty; drawn at the bottom left.
    static std::string GodModeLabel();

    static void TriggerGodMode(World& world);
    static void TriggerBattleProgressActiveActivators(World& world);
    static void TriggerBattleProgressToNextStar(World& world);
    static void TriggerBattleEndEarly(World& world);
    static void TriggerDeleteAppAndPlayerSaveData();
    static void ToggleMusic();
    static void ToggleSoundEffects();
    // Completes the four onboarding battles still to do, then the star slot, the reputation level and the
    // starter upgrades. Stops, saying why, on the first failed call or when a completion did not count.
    // True when it ran to the end.
    static Task<bool> SkipOnboarding(ServerController& server);
    static Task<> GrantReputationXp(ServerController& server);

private:
    static inline Event<bool> _godModeTriggeredEvent;
    static inline std::optional<bool> _debugOnOverride;
};

} // namespace sf
