/*
 * Binds one perk to a button: SetUp drops the old icon, then fills the icon and name from the new
 * perk, and OnDestroy drops the icon again. The sprite key is stored beside the image, so it can
 * be read back even when no image is bound.
 */
#include "game/world/perks/ScreenWorldUIPerkSelectorEntry.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/content/TextDefs.h"
#include "game/world/perks/PerkData.h"

namespace sf
{

void ScreenWorldUIPerkSelectorEntry::RegisterType(TypeBuilder<ScreenWorldUIPerkSelectorEntry>& type)
{
    type.Inherits<ButtonGenericEmpty>()
        .Field("icon", &ScreenWorldUIPerkSelectorEntry::_icon, "the perk's button icon")
        .Field("title", &ScreenWorldUIPerkSelectorEntry::_title, "the perk's name");
}

void ScreenWorldUIPerkSelectorEntry::SetUp(std::shared_ptr<const PerkData> perkData)
{
    ReleaseIcon();
    _perkData = std::move(perkData);
    // A null perk ends here with no icon and the title text untouched; the selector ignores a tap
    // on such an entry.
    if (_perkData == nullptr)
        return;
    _iconSprite = _perkData->buttonSpriteReference();
    if (UIImage* icon = _icon.Get())
        icon->SetSprite(_iconSprite);
    // A perk without a name text shows its id instead.
    if (UIText* title = _title.Get())
        title->SetText(TextDefs::GetText(eTextType::Perk, _perkData->id(), "Name").value_or(_perkData->id()));
}

void ScreenWorldUIPerkSelectorEntry::ReleaseIcon()
{
    _iconSprite.clear();
    if (UIImage* icon = _icon.Get())
        icon->SetSprite({});
}

std::string ScreenWorldUIPerkSelectorEntry::titleText() const
{
    return _title ? _title->text() : std::string{};
}

void ScreenWorldUIPerkSelectorEntry::OnDestroy()
{
    ButtonGenericEmpty::OnDestroy();
    ReleaseIcon();
}

} // namespace sf
