#pragma once
// One choice of the perk selector: a generic button showing a perk's icon and name.

#include "engine/core/Object.h"
#include "game/ui/ButtonGenericEmpty.h"

#include <memory>
#include <string>

namespace sf
{

class PerkData;
class UIImage;
class UIText;

class ScreenWorldUIPerkSelectorEntry final : public ButtonGenericEmpty
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldUIPerkSelectorEntry>& type);

    // Shows the perk: the icon it had is let go before the new one is taken.
    void SetUp(std::shared_ptr<const PerkData> perkData);
    // Lets go of the icon.
    void ReleaseIcon();

    const std::shared_ptr<const PerkData>& perkData() const { return _perkData; }
    // The sprite key the icon shows, empty when none.
    const std::string& iconSprite() const { return _iconSprite; }
    std::string titleText() const;

protected:
    void OnDestroy() override;

private:
    Ref<UIImage> _icon;
    Ref<UIText> _title;
    std::shared_ptr<const PerkData> _perkData;
    std::string _iconSprite;
};

} // namespace sf
