#pragma once
// The root of the application in the first scene: it creates every long-lived service once, in a fixed
// order, and hands them out through static accessors. Its per-frame work runs before any other object's.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace sf
{

class AnalyticsController;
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

class App final : public Component
{
public:
    static constexpr int kExecutionOrder = -900;
    static constexpr const char* kLocalNotificationResourcePath =
        "App/LocalNotificationController/LocalNotificationController";

    static void RegisterType(TypeBuilder<App>& type);

    // Empty until the App is created; never cleared or replaced afterwards. Each is also a service of the
    // App's world, which is how the areas below the app reach it.
    static PlatformController* platform() { return _platform; }
    static SaveDataController* saveData() { return _saveData; }
    static InputController* input() { return _input; }
    static AudioController* audioController() { return _audioController; }
    static AnalyticsController* analytics() { return _analytics; }
    static AttributionController* attribution() { return _attribution; }
    static LocalNotificationController* localNotificationController() { return _localNotificationController; }
    static ServerController* server() { return _server; }
    static ScreenController* screen() { return _screen; }
    static FPSTracker* fpsTracker() { return _fpsTracker; }

    // The slots are process-wide; a test that boots an App in a fresh world empties them first.
    // The game itself never calls this; the slots empty themselves when the App that filled them goes.
    static void ResetSlotsForTesting();

    // The app gained or lost the player's attention (the window's focus, the phone's foreground).
    void OnApplicationFocus(bool hasFocus);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Only when the app itself goes (the end of a run, a tool or test dropping its scene): the services
    // go with it, so the slots must not outlive them.
    void OnDestroy() override;

private:
    template <typename T> void SetSlot(T*& slot, T* value, const char* slotName);

    void CreatePlatformController();
    static void ClearSlots();
    void RemoveWorldServices();

    ScopedConnection _focusConnection;

    static inline PlatformController* _platform = nullptr;
    static inline SaveDataController* _saveData = nullptr;
    static inline InputController* _input = nullptr;
    static inline AudioController* _audioController = nullptr;
    static inline AnalyticsController* _analytics = nullptr;
    static inline AttributionController* _attribution = nullptr;
    static inline LocalNotificationController* _localNotificationController = nullptr;
    static inline ServerController* _server = nullptr;
    static inline ScreenController* _screen = nullptr;
    static inline FPSTracker* _fpsTracker = nullptr;
};

// Every component kind of the app shell and of the services it creates.
void RegisterAppComponents(TypeRegistry& registry);

} // namespace sf
