/*
 * Shows the privacy policy prompt, with one button that opens the policy page and one that accepts
 * and closes the screen. SetUp fills in the texts, and the two handlers do the work through
 * ScreenLinks, UserDefs and the screen controller.
 */
#include "game/screens/framework/ScreenPolicy.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/save/SaveDataController.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenLinks.h"
#include "game/ui/ButtonGenericImageAndText.h"
#include "game/users/UserDefs.h"

namespace sf
{
namespace
{
// Looks only in the ScreenPolicy group; an id without a text gives an empty string.
std::string Text(const char* subId)
{
    return TextDefs::GetText(eTextType::General, eTextGeneral::ScreenPolicy, subId).value_or(std::string());
}
} // namespace

void ScreenPolicy::RegisterType(TypeBuilder<ScreenPolicy>& type)
{
    type.Inherits<ScreenBase>()
        .Field("descriptionText", &ScreenPolicy::_descriptionText, "the description's text field")
        .Field("tutorialText", &ScreenPolicy::_tutorialText, "the how-to line's text field")
        .Field("privacyPolicyButton", &ScreenPolicy::_privacyPolicyButton, "opens the policy page")
        .Field("acceptButton", &ScreenPolicy::_acceptButton, "accepts and closes")
        .Method("PrivacyPolicyButtonPressedHandler", &ScreenPolicy::PrivacyPolicyButtonPressedHandler)
        .Method("AcceptButtonPressedHandler", &ScreenPolicy::AcceptButtonPressedHandler);
}

// The initialise data is ignored, as the texts are fixed by id. Each field is optional, and one
// that is not set is skipped.
void ScreenPolicy::SetUp(std::shared_ptr<IScreenInitialiseData>)
{
    if (UIText* t = _descriptionText.Get())
        t->SetText(Text("Description"));
    if (UIText* t = _tutorialText.Get())
        t->SetText(Text("Tutorial"));
    if (ButtonGenericImageAndText* b = _privacyPolicyButton.Get())
        b->SetText(Text("PrivacyPolicyButton"));
    if (ButtonGenericImageAndText* b = _acceptButton.Get())
        b->SetText(Text("AcceptButton"));
}

void ScreenPolicy::ActivatePre()
{
    // Without a ui component there is nothing to hold the overlay, so the screen goes on without
    // one.
    if (ScreenBaseUI* u = ui())
        u->CreateBackgroundColorOverlay(kColorBlack, ScreenBaseUI::_kBackgroundFadeAlpha);
}

void ScreenPolicy::PrivacyPolicyButtonPressedHandler()
{
    // Leaves the screen open, so the player still has to accept. With no address configured,
    // OpenUrl refuses the empty string and returns false, which is not used here.
    ScreenLinks::OpenUrl(ScreenLinks::kPolicyUrl());
}

void ScreenPolicy::AcceptButtonPressedHandler()
{
    const SaveDataController* saves = world().service<SaveDataController>();
    // Acceptance is passed on before the close is queued, so it does not depend on a controller
    // being there. The user is null when the world has no save service.
    UserDefs::AcceptPolicy(saves != nullptr ? saves->user() : nullptr, eUserPolicyType::PrivacyPolicy);
    if (ScreenController* controller = ScreenController::Current())
        controller->QueueDeactivation(*this, FadeEffect(0.5f), FadeEffect(0.5f));
}

} // namespace sf
