/*
 * Fills a popup from its initialise data and turns button presses into either a callback or a
 * close. SetUp stores the data, then Load writes the texts and makes one button per title id. The
 * position in _actionButtons is the index handed to the callback, so the order of that list must
 * match the order of the ids.
 */
#include "game/screens/framework/ScreenGenericPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"
#include "game/ui/ButtonGenericImageAndText.h"

#include <fmt/format.h>

namespace sf
{
namespace
{
// A missing text becomes an empty string, so the field is blanked instead of keeping its authored
// text.
std::string Text(eTextGeneral group, const std::string& subId)
{
    return TextDefs::GetText(eTextType::General, group, subId).value_or(std::string());
}
} // namespace

void ScreenGenericPopup::RegisterType(TypeBuilder<ScreenGenericPopup>& type)
{
    type.Inherits<ScreenBase>()
        .Field("titleText", &ScreenGenericPopup::_titleText, "the title's text field")
        .Field("descriptionText", &ScreenGenericPopup::_descriptionText, "the description's text field")
        .Field("actionButton", &ScreenGenericPopup::_actionButton, "the authored button, action 0")
        .Field("actionButtonTemplate", &ScreenGenericPopup::_actionButtonTemplate,
               "the template the authored button is made from; further buttons are copies of it")
        .Method("UICloseButtonPressedHandler", &ScreenGenericPopup::UICloseButtonPressedHandler);
}

void ScreenGenericPopup::Awake()
{
    ScreenBase::Awake();
    // The authored button has to be the first entry, since Load takes the front as action 0 and
    // numbers the copies from 1.
    if (ButtonGenericImageAndText* button = _actionButton.Get())
        _actionButtons.push_back(button);
}

void ScreenGenericPopup::SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData)
{
    // Data of another type casts to null; Load then leaves the title and description alone and
    // hides the authored button.
    _initialiseData = std::dynamic_pointer_cast<ScreenGenericPopupInitialiseData>(initialiseData);
}

void ScreenGenericPopup::ActivatePre()
{
    if (ScreenBaseUI* u = ui())
        u->CreateBackgroundColorOverlay(kColorBlack, ScreenBaseUI::_kBackgroundFadeAlpha);
}

void ScreenGenericPopup::Bind(ButtonGenericImageAndText& button)
{
    ButtonGenericImageAndText* pressed = &button;
    // The listener captures this and the button, so its connection is held by the popup and ends
    // with it.
    _buttonConnections.push_back(button.AddListener([this, pressed] { UIActionButtonPressedHandler(pressed); }));
}

// With the ids {"Yes", "No"}, the authored button shows the text for "Yes" as index 0, and a copy
// named ActionButton1 shows the text for "No" as index 1.
Task<> ScreenGenericPopup::Load()
{
    const eTextGeneral group = _initialiseData ? _initialiseData->textGeneralType : eTextGeneral::None;
    if (_initialiseData)
    {
        if (UIText* title = _titleText.Get())
            title->SetText(Text(group, _initialiseData->titleId));
        if (UIText* description = _descriptionText.Get())
            description->SetText(Text(group, _initialiseData->descriptionId));
    }
    const std::vector<std::string> ids = _initialiseData ? _initialiseData->buttonTitleIds : std::vector<std::string>{};
    ButtonGenericImageAndText* authored = _actionButtons.empty() ? nullptr : _actionButtons.front();
    if (authored == nullptr)
        co_return;
    if (ids.empty())
    {
        authored->gameObject().SetActive(false);
        co_return;
    }
    GameObject* parent = authored->gameObject().parent();
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        if (i > 0)
        {
            // Copies follow the authored button in the parent's layout order.
            auto* copy = AssetLoader::InstantiateObject<ButtonGenericImageAndText>(_actionButtonTemplate, parent);
            // Stops at the first failed copy: going on would index past the end of _actionButtons.
            // Buttons made so far keep working, and the remaining ids get none.
            if (copy == nullptr)
                break;
            copy->gameObject().SetName(fmt::format("ActionButton{}", i));
            _actionButtons.push_back(copy);
        }
        _actionButtons[i]->SetText(Text(group, ids[i]));
        Bind(*_actionButtons[i]);
    }
}

void ScreenGenericPopup::Close()
{
    // The close is only queued with the controller; without that service the popup stays open.
    if (ScreenController* controller = world().service<ScreenController>())
        controller->QueueDeactivation(*this, PlainEffect(), nullptr);
}

void ScreenGenericPopup::UICloseButtonPressedHandler()
{
    if (_initialiseData && _initialiseData->overrideCallback)
    {
        _initialiseData->overrideCallback(-1);
        return;
    }
    Close();
}

// Finds the index by comparing pointers, so a button that is not in the list does nothing. With a
// callback set, this method does not close the popup.
void ScreenGenericPopup::UIActionButtonPressedHandler(ButtonGenericImageAndText* button)
{
    if (!_initialiseData || !_initialiseData->overrideCallback)
    {
        Close();
        return;
    }
    for (std::size_t i = 0; i < _actionButtons.size(); ++i)
        if (_actionButtons[i] == button)
        {
            _initialiseData->overrideCallback(static_cast<int>(i));
            return;
        }
}

} // namespace sf
