#pragma once
// The player's special button: raises its content-bound event when "CaptainAttackButton" goes down
// (bound to the captain's TryActivate). The battle HUD's special button drives the same name.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/SceneFieldCodec.h"

namespace sf
{

class WorldUnitCaptainPlayerInput : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitCaptainPlayerInput>& type);

    static constexpr const char* kButton = "CaptainAttackButton";

protected:
    void Update() override;

private:
    PersistentEvent _activateEvent;
};

} // namespace sf
