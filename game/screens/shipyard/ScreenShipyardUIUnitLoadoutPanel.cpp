/*
 * Drives the name, stats and captain area of the shipyard. Callers push a name, a set of compared
 * stats or a captain id, and the panel writes them into its bound texts and images, skipping a
 * stat, text or image whose reference is empty. Renaming is a small state machine held in
 * _activeKeyboard: StartEditing opens a session, Update feeds it platform events, and its end
 * closes the session and redraws. A finished edit is only announced through an event; the stored
 * name changes when SetUsername is called.
 */
#include "game/screens/shipyard/ScreenShipyardUIUnitLoadoutPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/content/TextDefs.h"
#include "game/input/InputController.h"
#include "game/progression/ServerCachedData.h"
#include "game/progression/ServerCatalogItem.h"
#include "game/server/ServerController.h"
#include "game/units/ClientItemUnitUserCaptain.h"

#include <fmt/format.h>

namespace sf
{

// The quoted strings are the names these fields are registered under, separate from the C++
// identifiers, so renaming a member here does not rename its key.
void ScreenShipyardUIUnitLoadoutPanelStat::RegisterType(TypeBuilder<ScreenShipyardUIUnitLoadoutPanelStat>& type)
{
    type.Field("_titleText", &ScreenShipyardUIUnitLoadoutPanelStat::_titleText, "the stat's name")
        .Field("_valueText", &ScreenShipyardUIUnitLoadoutPanelStat::_valueText, "the value, with an arrow on change");
}

void ScreenShipyardUIUnitLoadoutPanelStat::SetTitle(const std::string& title)
{
    if (UIText* text = _titleText.Get())
        text->SetText(title);
}

// Formatting is left to FormatComparedStat, which floors both numbers: 12.9 against 12.1 shows
// plain 12, while 13.0 against 12.9 shows 13 with the increase arrow.
void ScreenShipyardUIUnitLoadoutPanelStat::SetValue(float value, float comparableValue)
{
    if (UIText* text = _valueText.Get())
        text->SetText(FormatComparedStat(value, comparableValue));
}

void ScreenShipyardUIUnitLoadoutPanel::RegisterType(TypeBuilder<ScreenShipyardUIUnitLoadoutPanel>& type)
{
    type.Field("_usernameText", &ScreenShipyardUIUnitLoadoutPanel::_usernameText, "the loadout's name")
        .Field("_statSpeed", &ScreenShipyardUIUnitLoadoutPanel::_statSpeed, "speed")
        .Field("_statHealth", &ScreenShipyardUIUnitLoadoutPanel::_statHealth, "health")
        .Field("_statDamage", &ScreenShipyardUIUnitLoadoutPanel::_statDamage, "damage per second")
        .Field("_captainCharacterPortraitImage", &ScreenShipyardUIUnitLoadoutPanel::_captainCharacterPortraitImage,
               "the captain's card picture")
        .Field("_captainAttackIconImage", &ScreenShipyardUIUnitLoadoutPanel::_captainAttackIconImage,
               "the captain's ability")
        .Field("_captainAttackNameText", &ScreenShipyardUIUnitLoadoutPanel::_captainAttackNameText,
               "the captain's name")
        .Field("_captainAttackLevelText", &ScreenShipyardUIUnitLoadoutPanel::_captainAttackLevelText,
               "the captain's level")
        .Field("_captainLevelTitleText", &ScreenShipyardUIUnitLoadoutPanel::_captainLevelTitleText,
               "the word beside the captain's level")
        .Field("_editingHint", &ScreenShipyardUIUnitLoadoutPanel::_editingHint, "shown while a name is typed")
        .Method("StartEditing", &ScreenShipyardUIUnitLoadoutPanel::StartEditing);
}

// Fills the texts that do not depend on a loadout. A missing text definition gives an empty label
// rather than an error.
void ScreenShipyardUIUnitLoadoutPanel::Awake()
{
    if (UIText* title = _captainLevelTitleText.Get())
        title->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::UnitComponentCard, "DefaultLevelTitle").value_or(""));
    if (GameObject* hint = _editingHint.Get())
    {
        if (UIText* text = hint->GetComponentInChildren<UIText>(true))
            text->SetText(
                TextDefs::GetText(eTextType::General, eTextGeneral::ScreenShipyard, "RenameHint").value_or(""));
        // No session is open at this point, so the hint starts hidden; from here on ShowName keeps
        // its state in step with _activeKeyboard.
        hint->SetActive(false);
    }
}

// Safe to call during an edit: the name is stored, but ShowName goes on drawing the typed text
// until the session ends.
void ScreenShipyardUIUnitLoadoutPanel::SetUsername(const std::string& name)
{
    _username = name;
    ShowName();
}

// The one place that draws the name, so it must run after each change to _username, to the typed
// text or to whether a session exists.
void ScreenShipyardUIUnitLoadoutPanel::ShowName()
{
    // The bar after the typed text stands in for a cursor: typing Nova shows "Nova|". It is added
    // to the display only and never reaches the session or the raised event.
    if (UIText* text = _usernameText.Get())
        text->SetText(_activeKeyboard ? _activeKeyboard->text() + "|" : _username);
    if (GameObject* hint = _editingHint.Get())
        hint->SetActive(_activeKeyboard.has_value());
}

// Calling this during an edit replaces the running session and starts again from the stored name.
// _username itself is left alone, which is what lets a cancel restore it.
void ScreenShipyardUIUnitLoadoutPanel::StartEditing()
{
    _activeKeyboard.emplace(_username, kUsernameCharacterLimit);
    ShowName();
}

void ScreenShipyardUIUnitLoadoutPanel::Update()
{
    if (!_activeKeyboard)
        return;
    // Several events can arrive in one frame; they are applied in order and the text is redrawn
    // once afterwards.
    bool edited = false;
    if (const InputController* input = InputController::Of(world()))
        for (const PlatformEvent& event : input->textEntryEvents())
        {
            _activeKeyboard->Apply(event);
            edited = true;
        }
    switch (_activeKeyboard->status())
    {
    case eTextEntryStatus::Visible:
        if (edited)
            ShowName();
        return;
    case eTextEntryStatus::Done:
    {
        // Copied out first because the reset below destroys the session that holds the text.
        const std::string typed = _activeKeyboard->text();
        _activeKeyboard.reset();
        ShowName();
        // Raised last, when the session is closed and the old name is back on screen, so a
        // listener sees isEditing() as false and can call SetUsername without the result being
        // overdrawn.
        _requestUsernameChangeEvent.Raise(typed);
        return;
    }
    // Dropping the session is enough to undo the edit, since the typed text was never written to
    // _username.
    case eTextEntryStatus::Canceled:
        _activeKeyboard.reset();
        ShowName();
        return;
    }
}

void ScreenShipyardUIUnitLoadoutPanel::SetStats(const ShipyardLoadoutStats& stats)
{
    if (auto* speed = _statSpeed.Get())
        speed->SetValue(stats.speed.value, stats.speed.comparableValue);
    if (auto* health = _statHealth.Get())
        health->SetValue(stats.health.value, stats.health.comparableValue);
    if (auto* damage = _statDamage.Get())
        damage->SetValue(stats.damage.value, stats.damage.comparableValue);
    SetCaptain(stats.captainId, stats.captainLevel);
}

void ScreenShipyardUIUnitLoadoutPanel::SetCaptain(const std::string& captainId, std::int32_t captainLevel)
{
    // Sprites are shown by key and owned by the sprite library, so the old ones go when the keys change.
    if (UIImage* portrait = _captainCharacterPortraitImage.Get())
        portrait->SetSprite("");
    if (UIImage* icon = _captainAttackIconImage.Get())
        icon->SetSprite("");
    // Each step of this lookup may come up empty: no server service, no catalog item for the id,
    // or an item with no captain definition. All of them end in the null check below.
    const ServerController* server = world().service<ServerController>();
    const auto item =
        server ? server->cachedData().GetCatalogItem<ServerCatalogItemUnitUserCaptain>(captainId) : nullptr;
    const ClientItemUnitUserCaptain* captain = item ? item->captainClientItem() : nullptr;
    if (captain == nullptr)
        return;
    if (UIText* name = _captainAttackNameText.Get())
        name->SetText(TextDefs::GetText(eTextType::Character, captain->characterInfo(), "Name").value_or(""));
    if (UIText* level = _captainAttackLevelText.Get())
        level->SetText(fmt::format("{}", captainLevel));
    if (UIImage* portrait = _captainCharacterPortraitImage.Get())
        portrait->SetSprite(captain->cardIconReference().key);
    if (UIImage* icon = _captainAttackIconImage.Get())
        icon->SetSprite(captain->attackIconReference().key);
}

} // namespace sf
