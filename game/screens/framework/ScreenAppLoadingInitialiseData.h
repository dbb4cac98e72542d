#pragma once
// The steps of the app-loading screen and the record that restarts it. Here, below every screen that may
// send the app back to its start (the backend's error popups, the debug tools, the battle's end), while
// the screen itself lives with the program.

#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenTransitionEffectTrigger.h"
#include "game/screens/framework/ScreenTypes.h"

#include <memory>

namespace sf
{

// The numbers are not the order of execution: a restart from `LoadInfos` resumes after `LoadAppSaveData`.
enum class eScreenAppLoadingState
{
    None = 0,
    LoadAppSaveData = 1,
    LoadInfos = 2,
    RequestPrivacyData = 3,
    ServerLogin = 4,
    LoadGameSaveSata = 5,
    Complete = 6
};

class ScreenAppLoadingInitialiseData final : public IScreenInitialiseData
{
public:
    explicit ScreenAppLoadingInitialiseData(eScreenAppLoadingState startingState) : startingState(startingState) {}

    eScreenAppLoadingState startingState;
};

// Starts the sequence over from its policy step, replacing every screen with 0.5 s black fades: the
// definitions and saves in memory stay. Does nothing while a loading screen is already queued or being
// activated, so two presses on an error popup start one login. True when it queued one.
inline bool QueueAppLoadingRestart(ScreenController& screens)
{
    if (screens.IsScreenInQueueToActivate(eScreenType::AppLoading))
        return false;
    screens.QueueActivation(eScreenType::AppLoading, {},
                            std::make_shared<ScreenAppLoadingInitialiseData>(eScreenAppLoadingState::LoadInfos),
                            FadeEffect(0.5f), FadeEffect(0.5f), eScreenActivationTransitionType::DeactivateAll);
    return true;
}

} // namespace sf
