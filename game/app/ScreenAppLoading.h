#pragma once
// The first screen of every run, and the one the app returns to when it must start over. While shown it
// runs the start-up steps: the content definitions, the local saves, the privacy policy, the backend
// login, the player's state for analytics, and then the hub or, for a player who has never finished a
// battle, the first battle. Each step sets `currentState` to itself when it begins; progressing runs the
// step after the one that ran last.

#include "engine/core/Object.h"
#include "game/screens/framework/ScreenAppLoadingInitialiseData.h"
#include "game/screens/framework/ScreenBase.h"

#include <memory>
#include <string_view>

namespace sf
{

class FillBarUI;
class RectTransform;
class SaveDataController;
class UIText;
class World;

std::string_view ToText(eScreenAppLoadingState state);

class ScreenAppLoading final : public ScreenBase
{
public:
    static void RegisterType(TypeBuilder<ScreenAppLoading>& type);
    eScreenType screenType() const override { return eScreenType::AppLoading; }

    // With a record, the sequence resumes after the step before its starting state; without one it starts
    // from the beginning.
    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;

    eScreenAppLoadingState currentState() const { return _currentState; }
    // How far the bar means to be for the step that ran last, 0..1.
    static float ProgressForState(eScreenAppLoadingState state);
    // Loads the local saves and hands their player and settings to analytics and audio; throws when the
    // saves cannot be read. A battle started on its own runs this step without the screen.
    static void LoadSaves(SaveDataController& saves, World& world);

protected:
    void ActivatePost() override;
    void CachePost() override;
    void UncachePre() override;
    void UncachePost() override;
    void Update() override;

private:
    void Progress();
    void Begin(eScreenAppLoadingState state);
    void LoadInfos();
    void LoadAppSaveData();
    void RequestPrivacyData();
    Task<> ServerLogin();
    void LoadGameSaveSata();
    void Complete();
    void QueueHub();

    std::shared_ptr<ScreenAppLoadingInitialiseData> _initialiseData;
    Ref<UIText> _title;
    // The game's name and its plate: put away while another screen lies over this one, which brings its own.
    Ref<RectTransform> _logo;
    Ref<UIText> _logoText;
    Ref<UIText> _logoShadowText;
    Ref<UIText> _taglineText;
    Ref<UIText> _stepText;
    Ref<FillBarUI> _progressBar;
    eScreenAppLoadingState _currentState = eScreenAppLoadingState::None;
    float _shownProgress = 0.0f;
    // While the login waits, the bar creeps on towards the next step's mark.
    float _waitProgress = 0.0f;
    bool _isLoginFailed = false;
};

} // namespace sf
