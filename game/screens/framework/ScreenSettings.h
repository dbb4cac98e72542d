/*
 * Declares the settings screen, whose press handlers are registered by name and whose text and
 * button references are tested before use, so a layout may leave one out.
 */
#pragma once
// Music and sound-effect toggles, the player's backend id, and the community chat link.

#include "engine/core/Object.h"
#include "game/screens/framework/ScreenBase.h"

namespace sf
{

class ButtonGenericImage;
class UIText;

class ScreenSettings final : public ScreenBase
{
public:
    static void RegisterType(TypeBuilder<ScreenSettings>& type);
    eScreenType screenType() const override { return eScreenType::Settings; }

    void ButtonAudioSFXPressedHandler();
    void ButtonAudioSoundtrackPressedHandler();
    void ButtonDiscordPressedHandler();
    void ButtonClosePressedHandler();
    // True means sound on, the opposite of the mute flag kept in the settings.
    void SetAudioSfxButtonActive(bool value);
    void SetAudioSoundtrackButtonActive(bool value);

protected:
    void Awake() override;
    void ActivatePre() override;

private:
    Ref<UIText> _titleText;
    Ref<UIText> _userIdText;
    Ref<ButtonGenericImage> _audioSfxButton;
    Ref<ButtonGenericImage> _audioSoundtrackButton;
};

} // namespace sf
