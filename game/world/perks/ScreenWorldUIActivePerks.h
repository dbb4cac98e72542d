#pragma once
// The HUD's list of the player's picked perks: one icon per world perk (two copies show two icons). The
// icons it loaded are let go when it is destroyed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"

#include <string>
#include <vector>

namespace sf
{

class GameObject;
class IWorldPerk;
class ScreenElementTransition;
class UIImage;
class UIText;

class ScreenWorldUIActivePerks final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldUIActivePerks>& type);

    // Nothing when the perk already shows.
    void AddPerk(const IWorldPerk& perk);
    void AddPerks(const std::vector<IWorldPerk*>& perks);
    void RemovePerk(const IWorldPerk& perk);

    ScreenElementTransition* transition() const;
    bool IsDisplaying(const IWorldPerk& perk) const;
    int displayingCount() const { return static_cast<int>(_displayingPerks.size()); }
    // The sprite key of the perk's icon, empty when it does not show.
    std::string IconSpriteOf(const IWorldPerk& perk) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<UIText> _title;
    // The template of one icon, and where the icons go (this object when empty).
    AssetKey _emptyPerkImage;
    Ref<GameObject> _iconParent;
    Ref<ScreenElementTransition> _transition;
    struct DisplayingPerk
    {
        const IWorldPerk* perk = nullptr;
        Ref<GameObject> instance;
        Ref<UIImage> image;
    };
    // The entry showing `perk`, or the end.
    std::vector<DisplayingPerk>::const_iterator FindDisplaying(const IWorldPerk& perk) const;

    // In the order they were added; keyed by the world perk object, never by perk id.
    std::vector<DisplayingPerk> _displayingPerks;
};

} // namespace sf
