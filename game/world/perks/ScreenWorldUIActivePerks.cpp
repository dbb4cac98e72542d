/*
 * Shows one icon for each active perk it is given. AddPerk creates an icon from the template, sets
 * its sprite and records it with the perk's address; RemovePerk finds that record again and undoes
 * both. The record list is the only link between perks and icons, so every lookup goes through
 * FindDisplaying.
 */
#include "game/world/perks/ScreenWorldUIActivePerks.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/world/perks/PerkData.h"
#include "game/world/perks/WorldPerk.h"

#include <algorithm>

namespace sf
{

void ScreenWorldUIActivePerks::RegisterType(TypeBuilder<ScreenWorldUIActivePerks>& type)
{
    type.Field("title", &ScreenWorldUIActivePerks::_title, "shows \"ActivePerksTitle\"")
        .Field("emptyPerkImage", &ScreenWorldUIActivePerks::_emptyPerkImage, "the template of one icon")
        .Field("iconParent", &ScreenWorldUIActivePerks::_iconParent, "where icons are placed")
        .Field("transition", &ScreenWorldUIActivePerks::_transition, "shows and hides the list");
}

void ScreenWorldUIActivePerks::Awake()
{
    if (UIText* title = _title.Get())
        title->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenWorld, "ActivePerksTitle").value_or(""));
}

void ScreenWorldUIActivePerks::AddPerk(const IWorldPerk& perk)
{
    // Adding the same perk object again changes nothing, while two picks of one definition are two
    // objects and get an icon each.
    if (IsDisplaying(perk))
        return;
    // Without an iconParent the icons go under this component's own object.
    GameObject* parent = _iconParent ? _iconParent.Get() : &gameObject();
    GameObject* icon = AssetLoader::InstantiateObject(_emptyPerkImage, parent);
    // Nothing is recorded on failure, so a later AddPerk for this perk tries again.
    if (icon == nullptr)
        return;
    icon->SetActive(true);
    UIImage* image = icon->GetComponentInChildren<UIImage>(true);
    if (image != nullptr)
        image->SetSprite(perk.perkData().activeIconSpriteReference());
    // Recorded even when the icon has no image, because RemovePerk needs the instance to release
    // it.
    _displayingPerks.push_back(DisplayingPerk{&perk, Ref<GameObject>(icon), Ref<UIImage>(image)});
}

void ScreenWorldUIActivePerks::AddPerks(const std::vector<IWorldPerk*>& perks)
{
    for (const IWorldPerk* perk : perks)
        if (perk != nullptr)
            AddPerk(*perk);
}

void ScreenWorldUIActivePerks::RemovePerk(const IWorldPerk& perk)
{
    const auto it = FindDisplaying(perk);
    if (it == _displayingPerks.end())
        return;
    // The sprite is cleared while the icon still exists, then the instance is released. Each
    // reference is tested on its own, since either may be empty.
    if (UIImage* image = it->image.Get())
        image->SetSprite({});
    if (GameObject* instance = it->instance.Get())
        AssetLoader::ReleaseInstantiate(instance);
    // Comes last because erasing invalidates `it`, which the steps above still read.
    _displayingPerks.erase(it);
}

std::vector<ScreenWorldUIActivePerks::DisplayingPerk>::const_iterator
ScreenWorldUIActivePerks::FindDisplaying(const IWorldPerk& perk) const
{
    // Matches by address and never reads through the stored pointer. A perk should still be
    // removed before it is destroyed, or a new one at the same address would pass for already
    // shown.
    return std::find_if(_displayingPerks.begin(), _displayingPerks.end(),
                        [&perk](const DisplayingPerk& shown) { return shown.perk == &perk; });
}

bool ScreenWorldUIActivePerks::IsDisplaying(const IWorldPerk& perk) const
{
    return FindDisplaying(perk) != _displayingPerks.end();
}

std::string ScreenWorldUIActivePerks::IconSpriteOf(const IWorldPerk& perk) const
{
    const auto it = FindDisplaying(perk);
    // Empty both for a perk that is not shown and for one whose image is gone.
    return it != _displayingPerks.end() && it->image ? it->image->sprite() : std::string{};
}

ScreenElementTransition* ScreenWorldUIActivePerks::transition() const
{
    return _transition.Get();
}

void ScreenWorldUIActivePerks::OnDestroy()
{
    // Images that are already gone are skipped; the others drop their sprites before the records
    // are cleared.
    for (const DisplayingPerk& shown : _displayingPerks)
        if (UIImage* live = shown.image.Get())
            live->SetSprite({});
    _displayingPerks.clear();
}

} // namespace sf
