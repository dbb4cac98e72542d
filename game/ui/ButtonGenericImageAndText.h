#pragma once
// A button with a caption: the first text field among its children.

#include "game/ui/ButtonGenericImage.h"

#include <string>

namespace sf
{

class UIText;

class ButtonGenericImageAndText : public ButtonGenericImage
{
public:
    static void RegisterType(TypeBuilder<ButtonGenericImageAndText>& type);

    std::string text() const;
    void SetText(const std::string& text);
    // The caption hides while the loading marker shows.
    void SetLoadingActive(bool value) override;

protected:
    void Awake() override;

private:
    UIText* _text = nullptr;
};

} // namespace sf
