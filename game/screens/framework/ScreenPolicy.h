#pragma once
// Asks a new player to accept the privacy policy during start-up; the page itself opens in the browser.

#include "engine/core/Object.h"
#include "game/screens/framework/ScreenBase.h"

namespace sf
{

class ButtonGenericImageAndText;
class UIText;

class ScreenPolicy final : public ScreenBase
{
public:
    static void RegisterType(TypeBuilder<ScreenPolicy>& type);
    eScreenType screenType() const override { return eScreenType::Policy; }

    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;
    void PrivacyPolicyButtonPressedHandler();
    void AcceptButtonPressedHandler();

protected:
    void ActivatePre() override;

private:
    Ref<UIText> _descriptionText;
    Ref<UIText> _tutorialText;
    Ref<ButtonGenericImageAndText> _privacyPolicyButton;
    Ref<ButtonGenericImageAndText> _acceptButton;
};

} // namespace sf
