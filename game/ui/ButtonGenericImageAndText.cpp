/*
 * Adds a caption to the image button. Awake finds the text field once and the other methods use
 * that pointer, so without a caption, or before Awake, text() is empty and SetText does nothing.
 */
#include "game/ui/ButtonGenericImageAndText.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIText.h"

namespace sf
{

void ButtonGenericImageAndText::RegisterType(TypeBuilder<ButtonGenericImageAndText>& type)
{
    type.Inherits<ButtonGenericImage>();
}

void ButtonGenericImageAndText::Awake()
{
    // The base sets up its own state in Awake, so an override has to call it.
    ButtonGenericImage::Awake();
    _text = gameObject().GetComponentInChildren<UIText>(true);
}

std::string ButtonGenericImageAndText::text() const
{
    return _text ? _text->text() : std::string();
}

void ButtonGenericImageAndText::SetText(const std::string& text)
{
    if (_text != nullptr)
        _text->SetText(text);
}

void ButtonGenericImageAndText::SetLoadingActive(bool value)
{
    ButtonGenericImage::SetLoadingActive(value);
    if (_text != nullptr)
        _text->gameObject().SetActive(!value);
}

} // namespace sf
