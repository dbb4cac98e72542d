/*
 * Shows a random perk offer as a row of reusable entries and turns a tap on one into an active
 * perk. TryDisplayNewPerks asks the user for an offer and hands it to SetPerks, which matches
 * entries to perks by index. Each entry's click leads to EntryButtonPressedHandler, which checks
 * the pick again, adds the perk and then raises the event. The user is held weakly, so
 * SetPlayerUserData must come first, and without a living user neither an offer nor a tap does
 * anything.
 */
#include "game/world/perks/ScreenWorldUIPerkSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/screens/framework/ScreenElementTransition.h"
#include "game/world/perks/IWorldPerkUser.h"
#include "game/world/perks/PerkData.h"
#include "game/world/perks/ScreenWorldUIPerkSelectorEntry.h"

namespace sf
{

void ScreenWorldUIPerkSelector::RegisterType(TypeBuilder<ScreenWorldUIPerkSelector>& type)
{
    type.Field("title", &ScreenWorldUIPerkSelector::_title, "shows \"PerkSelectorTitle\"")
        .Field("transition", &ScreenWorldUIPerkSelector::_transition, "shows and hides the selector")
        .Field("instanceEntry", &ScreenWorldUIPerkSelector::_instanceEntry, "the template of one entry")
        .Field("entryParent", &ScreenWorldUIPerkSelector::_entryParent, "where entries are placed");
}

void ScreenWorldUIPerkSelector::Awake()
{
    if (UIText* title = _title.Get())
        title->SetText(
            TextDefs::GetText(eTextType::General, eTextGeneral::ScreenWorld, "PerkSelectorTitle").value_or(""));
}

void ScreenWorldUIPerkSelector::SetPlayerUserData(const std::shared_ptr<IWorldPerkUser>& playerUserData)
{
    _playerUserData = playerUserData;
}

bool ScreenWorldUIPerkSelector::TryDisplayNewPerks()
{
    std::shared_ptr<IWorldPerkUser> user = _playerUserData.lock();
    if (user == nullptr)
        return false;
    const auto perks = user->GenerateListOfRandomSelectablePerks(Random::Of(world()));
    // An empty offer returns before SetPerks, so the entries keep what they showed before.
    if (perks.empty())
        return false;
    SetPerks(perks);
    return true;
}

void ScreenWorldUIPerkSelector::SetPerks(const std::vector<std::shared_ptr<const PerkData>>& perkDatas)
{
    // Entries whose object is gone are dropped first, because the loop below reuses entries by
    // index and calls SetUp through the Ref without a check. With 3 perks and 1 entry left, index
    // 0 is reused and 1 and 2 are made.
    std::erase_if(_entries, [](const Entry& entry) { return !entry.entry; });
    GameObject* parent = _entryParent ? _entryParent.Get() : &gameObject();
    for (std::size_t i = 0; i < perkDatas.size(); ++i)
    {
        if (i >= _entries.size())
        {
            auto* made = AssetLoader::InstantiateObject<ScreenWorldUIPerkSelectorEntry>(_instanceEntry, parent);
            if (made == nullptr)
                return;
            made->gameObject().SetActive(true);
            Ref<ScreenWorldUIPerkSelectorEntry> ref(made);
            // The listener holds a Ref, not the raw pointer, so a click after the entry is gone
            // finds null. The connection is stored beside the entry and ends when the entry is
            // removed or the selector goes, which keeps the captured this valid.
            Entry entry{ref, made->AddListener(
                                 [this, ref]
                                 {
                                     if (ScreenWorldUIPerkSelectorEntry* live = ref.Get())
                                         EntryButtonPressedHandler(*live);
                                 })};
            _entries.push_back(std::move(entry));
        }
        _entries[i].entry->SetUp(perkDatas[i]);
    }
    // Surplus goes from the back, so the entries just set up keep their indices: going from 3
    // perks to 1 removes entries 2 and 1.
    while (_entries.size() > perkDatas.size())
    {
        if (ScreenWorldUIPerkSelectorEntry* surplus = _entries.back().entry.Get())
            AssetLoader::ReleaseInstantiate(&surplus->gameObject());
        _entries.pop_back();
    }
}

void ScreenWorldUIPerkSelector::EntryButtonPressedHandler(ScreenWorldUIPerkSelectorEntry& entry)
{
    std::shared_ptr<IWorldPerkUser> user = _playerUserData.lock();
    // Copied, not referenced: a listener of the event below may refill this entry with another
    // perk, and the copy keeps the picked one alive until Raise returns.
    const std::shared_ptr<const PerkData> perk = entry.perkData();
    if (user == nullptr || perk == nullptr)
        return;
    // A tap that comes when no pick is owed (a double tap, a tap during the hide) spends nothing.
    if (user->perkSelectableCount() <= 0 || user->GetActivePerkCountForId(perk->id()) >= perk->activeMaxCount())
        return;
    user->TryAddActivePerk(*perk, true);
    _perkSelectedEvent.Raise(*perk);
}

ScreenElementTransition* ScreenWorldUIPerkSelector::transition() const
{
    return _transition.Get();
}

std::vector<ScreenWorldUIPerkSelectorEntry*> ScreenWorldUIPerkSelector::entries() const
{
    std::vector<ScreenWorldUIPerkSelectorEntry*> live;
    // An object can be marked for destruction while its Ref still resolves, so both are checked.
    for (const Entry& entry : _entries)
        if (ScreenWorldUIPerkSelectorEntry* e = entry.entry.Get();
            e != nullptr && !e->gameObject().isDestroyRequested())
            live.push_back(e);
    return live;
}

} // namespace sf
