/*
 * Keeps the background sprite in step with the state and active flag held by the base button. Each
 * override calls the base first, so the flag or state is already updated when the sprite is
 * chosen. The inactive look has priority: state changes on an inactive button still scale it but
 * leave its sprite alone.
 */
#include "game/ui/ButtonGenericImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIImage.h"

namespace sf
{

void ButtonGenericImage::RegisterType(TypeBuilder<ButtonGenericImage>& type)
{
    type.Inherits<ButtonGenericEmpty>()
        .Field("backgroundSpritePressed", &ButtonGenericImage::_backgroundSpritePressed, "sprite while held down")
        .Field("backgroundSpriteInactive", &ButtonGenericImage::_backgroundSpriteInactive, "sprite while inactive")
        .Field("backgroundSpriteAltDefaults", &ButtonGenericImage::_backgroundSpriteAltDefaults,
               "other default looks, chosen by SetAltDefaultSpriteIndex")
        .Field("loadingObj", &ButtonGenericImage::_loadingObj, "shown while the button's work is loading");
}

void ButtonGenericImage::Awake()
{
    ButtonGenericEmpty::Awake();
    _backgroundImage = gameObject().GetComponent<UIImage>();
    // The sprite authored on the image is the default look, so it must be recorded before Show
    // first replaces it.
    if (_backgroundImage != nullptr)
        _backgroundSpriteDefault = _backgroundImage->sprite();
    if (GameObject* loading = _loadingObj.Get())
        loading->SetActive(false);
}

// An index outside the list, including the initial -1, falls back to the authored sprite. With two
// alternatives, 0 and 1 select one and 2 gives the default.
const std::string& ButtonGenericImage::DefaultLook() const
{
    if (_altDefaultIndex >= 0 && static_cast<std::size_t>(_altDefaultIndex) < _backgroundSpriteAltDefaults.size())
        return _backgroundSpriteAltDefaults[static_cast<std::size_t>(_altDefaultIndex)];
    return _backgroundSpriteDefault;
}

const std::string& ButtonGenericImage::currentSprite() const
{
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::string kNone;
    return _backgroundImage ? _backgroundImage->sprite() : kNone;
}

void ButtonGenericImage::Show(const std::string& sprite)
{
    // A look that was never authored leaves the image as it is.
    if (_backgroundImage != nullptr && !sprite.empty())
        _backgroundImage->SetSprite(sprite);
}

void ButtonGenericImage::SetActive(bool value)
{
    ButtonGenericEmpty::SetActive(value);
    // The pressed state is tested too, so a button reactivated while held shows its pressed look,
    // not the default.
    if (!value)
        Show(_backgroundSpriteInactive);
    else if (_state == eButtonState::Pressed)
        Show(_backgroundSpritePressed);
    else
        Show(DefaultLook());
}

void ButtonGenericImage::SetStateDefault()
{
    ButtonGenericEmpty::SetStateDefault();
    if (_isActive)
        Show(DefaultLook());
}

void ButtonGenericImage::SetStatePressed()
{
    ButtonGenericEmpty::SetStatePressed();
    if (_isActive)
        Show(_backgroundSpritePressed);
}

void ButtonGenericImage::SetAltDefaultSpriteIndex(int index)
{
    _altDefaultIndex = index;
    // While pressed or inactive the index is only stored; the next SetStateDefault on an active
    // button, or SetActive(true) outside the pressed state, shows it.
    if (_state == eButtonState::Default && _isActive)
        Show(DefaultLook());
}

void ButtonGenericImage::SetLoadingActive(bool value)
{
    if (GameObject* loading = _loadingObj.Get())
        loading->SetActive(value);
}

} // namespace sf
