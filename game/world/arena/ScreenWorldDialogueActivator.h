#pragma once
// Opens a dialogue over the battle while active (the world screen is cached meanwhile, which pauses it);
// the arena moves on when the dialogue closes. Deactivating closes the last dialogue screen that started,
// if it is still open. Without a dialogue screen to open, the dialogue counts as read at once, so the
// battle never waits under a screen that will not come.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/screens/framework/ScreenBase.h"
#include "game/world/arena/ScreenWorldProgressionActivator.h"

#include <string>

namespace sf
{

class ScreenWorldDialogueActivator final : public ScreenWorldProgressionActivator
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldDialogueActivator>& type);

    void Activate(ScreenWorldActivatorGroup& activatorGroup) override;
    void Deactivate(ScreenWorldActivatorGroup& activatorGroup) override;

    const std::string& dialogueId() const { return _dialogueId; }
    void SetDialogueId(std::string id) { _dialogueId = std::move(id); }
    ScreenBase* dialogueScreen() const { return _dialogueScreen.Get(); }

protected:
    void Awake() override;

private:
    void ListenToScreens();
    // False (with a warning) when no dialogue screen scene is linked.
    static bool CanOpenDialogueScreen();
    Task<> CompleteNextFrame();

    std::string _dialogueId;
    Ref<ScreenBase> _dialogueScreen;
    ScopedConnection _screenActivateStartedConnection;
};

} // namespace sf
