/*
 * Fills in the settings screen's title and player id, and keeps two audio buttons in step with the
 * mute flags of the saved settings. Awake reads the flags to give the buttons their first look.
 * Each audio press then flips one flag through the AudioController, reads the settings again and
 * updates its button. The flags mean muted while the buttons mean sound on, so the value is
 * inverted on its way to a button.
 */
#include "game/screens/framework/ScreenSettings.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioController.h"
#include "game/content/TextDefs.h"
#include "game/save/SaveDataController.h"
#include "game/save/SettingsSaveData.h"
#include "game/save/UserSaveData.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/screens/framework/ScreenController.h"
#include "game/screens/framework/ScreenLinks.h"
#include "game/server/ServerController.h"
#include "game/ui/ButtonGenericImage.h"

namespace sf
{
namespace
{
// Uses the world bound to the current thread, so it needs no screen to start from. The result is
// null when there is no save controller or it has no settings, so callers test it before use.
SettingsSaveData* Settings()
{
    SaveDataController* saves = World::boundService<SaveDataController>();
    return saves ? saves->settings() : nullptr;
}
} // namespace

// The strings are the names the registry knows these members by. A C++ member can be renamed
// freely, but changing its string breaks whatever looks it up by that name.
void ScreenSettings::RegisterType(TypeBuilder<ScreenSettings>& type)
{
    type.Inherits<ScreenBase>()
        .Field("titleText", &ScreenSettings::_titleText, "the title's text field")
        .Field("userIdText", &ScreenSettings::_userIdText, "shows the player's id")
        .Field("audioSfxButton", &ScreenSettings::_audioSfxButton, "active look: sound effects on")
        .Field("audioSoundtrackButton", &ScreenSettings::_audioSoundtrackButton, "active look: music on")
        .Method("ButtonAudioSFXPressedHandler", &ScreenSettings::ButtonAudioSFXPressedHandler)
        .Method("ButtonAudioSoundtrackPressedHandler", &ScreenSettings::ButtonAudioSoundtrackPressedHandler)
        .Method("ButtonDiscordPressedHandler", &ScreenSettings::ButtonDiscordPressedHandler)
        .Method("ButtonClosePressedHandler", &ScreenSettings::ButtonClosePressedHandler);
}

void ScreenSettings::Awake()
{
    ScreenBase::Awake();
    if (UIText* title = _titleText.Get())
        title->SetText(TextDefs::GetText(eTextType::General, eTextGeneral::ScreenSettings, "Title").value_or(""));
    if (UIText* id = _userIdText.Get())
    {
        // The backend's id of the logged-in player; nothing before the first login.
        std::string playerId;
        if (const ServerController* server = world().service<ServerController>(); server && server->currentPlayer())
            playerId = server->currentPlayer()->playerId;
        // A missing text entry gives an empty prefix, so the bare id is shown; with no player,
        // only the prefix is left.
        id->SetText(TextDefs::GetText(eTextType::General, eTextGeneral::ScreenSettings, "UserId").value_or("") +
                    playerId);
    }
    const SettingsSaveData* settings = Settings();
    // Without settings, sound counts as on, so both buttons start in their active look. With
    // settings, a mute flag of true passes false here.
    SetAudioSfxButtonActive(settings == nullptr || !settings->IsSfxMuted());
    SetAudioSoundtrackButtonActive(settings == nullptr || !settings->IsSoundtrackMuted());
}

void ScreenSettings::ActivatePre()
{
    if (ScreenBaseUI* u = ui())
        u->CreateBackgroundColorOverlay(kColorBlack, ScreenBaseUI::_kBackgroundFadeAlpha);
}

void ScreenSettings::SetAudioSfxButtonActive(bool value)
{
    if (ButtonGenericImage* button = _audioSfxButton.Get())
        button->SetActive(value);
}

void ScreenSettings::SetAudioSoundtrackButtonActive(bool value)
{
    if (ButtonGenericImage* button = _audioSoundtrackButton.Get())
        button->SetActive(value);
}

void ScreenSettings::ButtonAudioSFXPressedHandler()
{
    SettingsSaveData* settings = Settings();
    AudioController* audio = world().service<AudioController>();
    // Both are needed before anything changes: the settings give the value to flip and the
    // controller applies it. If either is absent the press does nothing and the button keeps its
    // look.
    if (settings == nullptr || audio == nullptr)
        return;
    // The controller marks the save, so the settings file is written once, at the end of this frame.
    audio->SetAndSaveSFXMute(!settings->IsSfxMuted());
    // Read again after the call, so the button follows what the settings now hold. Starting
    // unmuted, the controller is passed true, the flag then reads true and the button gets false.
    SetAudioSfxButtonActive(!settings->IsSfxMuted());
}

void ScreenSettings::ButtonAudioSoundtrackPressedHandler()
{
    SettingsSaveData* settings = Settings();
    AudioController* audio = world().service<AudioController>();
    if (settings == nullptr || audio == nullptr)
        return;
    // The same flip as for sound effects, on the separate music flag, so either can be muted
    // alone.
    audio->SetAndSaveSoundtrackMuted(!settings->IsSoundtrackMuted());
    SetAudioSoundtrackButtonActive(!settings->IsSoundtrackMuted());
}

void ScreenSettings::ButtonDiscordPressedHandler()
{
    ScreenLinks::OpenUrl(ScreenLinks::kDiscordUrl());
}

void ScreenSettings::ButtonClosePressedHandler()
{
    // The close is only queued here; the controller carries it out. The plain effect plays the
    // screen's auto-controlled element transitions rather than a fade of the overlay.
    if (ScreenController* controller = world().service<ScreenController>())
        controller->QueueDeactivation(*this, PlainEffect(), nullptr);
}

} // namespace sf
