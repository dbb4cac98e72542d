#pragma once
// The HUD's perk selector: offers the player up to three random perks when a pick is owed and makes the
// tapped one active. A tap spends a pick only while one is owed and the perk is below its maximum, so a
// second tap during the hide transition does nothing.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"

#include <memory>
#include <vector>

namespace sf
{

class GameObject;
class IWorldPerkUser;
class PerkData;
class ScreenElementTransition;
class ScreenWorldUIPerkSelectorEntry;
class UIText;

class ScreenWorldUIPerkSelector final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldUIPerkSelector>& type);

    // Raised after the tapped perk became active.
    EventSink<const PerkData&> perkSelectedEvent() { return _perkSelectedEvent.sink(); }

    // The user whose picks the selector spends; held weakly, the battle owns it.
    void SetPlayerUserData(const std::shared_ptr<IWorldPerkUser>& playerUserData);
    // Fills the entries with a fresh random offer; false (and nothing shown) when nothing can be offered.
    bool TryDisplayNewPerks();
    // Entry i shows perk i; missing entries are made from the entry template, surplus ones destroyed.
    void SetPerks(const std::vector<std::shared_ptr<const PerkData>>& perkDatas);
    void EntryButtonPressedHandler(ScreenWorldUIPerkSelectorEntry& entry);

    ScreenElementTransition* transition() const;
    // Entries in display order (destroyed ones already left out).
    std::vector<ScreenWorldUIPerkSelectorEntry*> entries() const;

protected:
    void Awake() override;

private:
    struct Entry
    {
        Ref<ScreenWorldUIPerkSelectorEntry> entry;
        ScopedConnection clicked;
    };

    Event<const PerkData&> _perkSelectedEvent;
    Ref<UIText> _title;
    Ref<ScreenElementTransition> _transition;
    // The template each entry is made from, and where the entries go (this object when empty).
    AssetKey _instanceEntry;
    Ref<GameObject> _entryParent;
    std::vector<Entry> _entries;
    std::weak_ptr<IWorldPerkUser> _playerUserData;
};

} // namespace sf
