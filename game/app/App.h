#pragma once
// The root of the application in the first scene: it creates every long-lived service once, in a fixed
// order, installs each as a service of its world, and takes them away again when it goes. The static
// accessors answer from the world bound to the calling thread (see World::bound), the game's world in
// the game. Its per-frame work runs before any other object's.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <array>
#include <memory>
#include <optional>

namespace sf
{

class AnalyticsController;
class AppAnalytics;
class BattleResultsHubSpew;
class AttributionController;
class AudioController;
class FPSTracker;
class InputController;
class LocalNotificationController;
class PlatformController;
class SaveDataController;
class ScreenController;
class ServerController;
class TypeRegistry;
class UIText;
struct ServerPopupRequest;

class App final : public Component
{
public:
    App();
    ~App() override;
    static constexpr int kExecutionOrder = -900;
    static constexpr const char* kLocalNotificationResourcePath =
        "App/LocalNotificationController/LocalNotificationController";
    static constexpr const char* kDebugLabelResourcePath = "App/DebugGodModeLabel/DebugGodModeLabel";
    // The first scene's sea and harbour under the App: behind every screen but a battle, whose arena has
    // its own camera and sun, and a screen that brings a sea of its own.
    static constexpr std::array<const char*, 2> kBackdropNames = {"SeaView", "Harbour"};

    static void RegisterType(TypeBuilder<App>& type);

    // Empty until the App is created, and again once it has gone.
    static PlatformController* platform() { return World::boundService<PlatformController>(); }
    static SaveDataController* saveData() { return World::boundService<SaveDataController>(); }
    static InputController* input() { return World::boundService<InputController>(); }
    static AudioController* audioController() { return World::boundService<AudioController>(); }
    static AnalyticsController* analytics() { return World::boundService<AnalyticsController>(); }
    static AttributionController* attribution() { return World::boundService<AttributionController>(); }
    static LocalNotificationController* localNotificationController()
    {
        return World::boundService<LocalNotificationController>();
    }
    static ServerController* server() { return World::boundService<ServerController>(); }
    static ScreenController* screen() { return World::boundService<ScreenController>(); }
    static FPSTracker* fpsTracker() { return World::boundService<FPSTracker>(); }

    // The app gained or lost the player's attention (the window's focus, the phone's foreground).
    void OnApplicationFocus(bool hasFocus);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Only when the app itself goes (the end of a run, a tool or test dropping its scene): the services
    // go with it, so the world must not keep them.
    void OnDestroy() override;

private:
    // Installs `value` as the world's T; a second App keeps the first one's.
    template <typename T> void Install(T* value, const char* name);

    void CreatePlatformController();
    void ShowServerPopup(const ServerPopupRequest& popup);
    // The error popups' restart: the loading screen again, from its policy step.
    void RestartStartUp();
    void RefreshBackdrop();

    ScopedConnection _focusConnection;
    ScopedConnection _chestUnlockConnection;
    ScopedConnection _popupConnection;
    ScopedConnection _restartConnection;
    ScopedConnection _screenActivateConnection;
    ScopedConnection _screenDeactivateConnection;
    std::unique_ptr<AppAnalytics> _appAnalytics;
    std::unique_ptr<BattleResultsHubSpew> _battleResultsHubSpew;
    // The god-mode label of the debug tools (debug builds only).
    Ref<UIText> _debugLabel;
    std::optional<ServiceInstalls> _installs;
};

// Every component kind of the app shell and of the services it creates.
void RegisterAppComponents(TypeRegistry& registry);

} // namespace sf
