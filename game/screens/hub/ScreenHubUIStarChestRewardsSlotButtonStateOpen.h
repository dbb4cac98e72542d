#pragma once
// A slot's look once its chest can be opened.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace sf
{

class UIText;

class ScreenHubUIStarChestRewardsSlotButtonStateOpen final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenHubUIStarChestRewardsSlotButtonStateOpen>& type);

protected:
    void Awake() override;

private:
    Ref<UIText> _openText;
};

} // namespace sf
