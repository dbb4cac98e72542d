#pragma once
// The popup: a title, a description and zero or more buttons whose texts come from one group of the
// General text table. Without a callback any button closes it; with one, the callback gets the button's
// index (-1 for the close button) and the popup stays until the callback's own work replaces it.

#include "engine/core/Object.h"
#include "game/content/TextDefs.h"
#include "game/screens/framework/ScreenBase.h"

#include <functional>
#include <string>
#include <vector>

namespace sf
{

class ButtonGenericImageAndText;
class UIText;

struct ScreenGenericPopupInitialiseData final : IScreenInitialiseData
{
    ScreenGenericPopupInitialiseData(eTextGeneral textGeneralType, std::string titleId, std::string descriptionId,
                                     std::vector<std::string> buttonTitleIds)
        : textGeneralType(textGeneralType), titleId(std::move(titleId)), descriptionId(std::move(descriptionId)),
          buttonTitleIds(std::move(buttonTitleIds))
    {
    }
    ScreenGenericPopupInitialiseData(std::function<void(int)> overrideCallback, eTextGeneral textGeneralType,
                                     std::string titleId, std::string descriptionId,
                                     std::vector<std::string> buttonTitleIds)
        : overrideCallback(std::move(overrideCallback)), textGeneralType(textGeneralType), titleId(std::move(titleId)),
          descriptionId(std::move(descriptionId)), buttonTitleIds(std::move(buttonTitleIds))
    {
    }

    std::function<void(int)> overrideCallback;
    eTextGeneral textGeneralType = eTextGeneral::None;
    std::string titleId;
    std::string descriptionId;
    std::vector<std::string> buttonTitleIds;
};

class ScreenGenericPopup final : public ScreenBase
{
public:
    static void RegisterType(TypeBuilder<ScreenGenericPopup>& type);
    eScreenType screenType() const override { return eScreenType::GenericPopup; }

    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;
    void UICloseButtonPressedHandler();
    void UIActionButtonPressedHandler(ButtonGenericImageAndText* button);
    const std::vector<ButtonGenericImageAndText*>& actionButtons() const { return _actionButtons; }

protected:
    void Awake() override;
    void ActivatePre() override;
    Task<> Load() override;

private:
    void Close();
    void Bind(ButtonGenericImageAndText& button);

    std::shared_ptr<ScreenGenericPopupInitialiseData> _initialiseData;
    Ref<UIText> _titleText;
    Ref<UIText> _descriptionText;
    Ref<ButtonGenericImageAndText> _actionButton;
    AssetKey _actionButtonTemplate;
    std::vector<ButtonGenericImageAndText*> _actionButtons;
    std::vector<ScopedConnection> _buttonConnections;
};

} // namespace sf
