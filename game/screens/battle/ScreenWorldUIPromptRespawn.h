#pragma once
// The prompt shown while the player's ship waits to come back: how it comes back depends on the battle's
// respawn rule.

#include "engine/core/Component.h"
#include "game/world/battle/BattleDefs.h"

namespace sf
{

class ScreenElementTransition;
class UIText;

class ScreenWorldUIPromptRespawn final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldUIPromptRespawn>& type);

    // A rule without a way back leaves the description as it is.
    void SetType(eUserRespawnType type);

    UIText* title() const;
    UIText* description() const;
    ScreenElementTransition* transition() const;

protected:
    void Awake() override;

private:
    Ref<UIText> _title;
    Ref<UIText> _description;
    Ref<ScreenElementTransition> _transition;
};

} // namespace sf
