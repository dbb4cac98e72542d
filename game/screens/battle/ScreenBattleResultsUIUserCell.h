#pragma once
// One user's line of the results ranking: a turning render of the user's ship, the loadout name, the score
// and, for the best of several users, the MVP tab. The player's own line has its own background.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace sf
{

class BattleUserData;
class ScreenBattleResultsUIUserCellMvpTab;
class ScreenElementTransition;
class UIImage;
class UIRawImage;
class UIText;
class UnitUIRenderer;
class RenderTexture;

class ScreenBattleResultsUIUserCell final : public Component
{
public:
    // The display inside the rendering rig faces this way (degrees).
    static constexpr float kUnitYaw = 125.0f;

    static void RegisterType(TypeBuilder<ScreenBattleResultsUIUserCell>& type);

    void SetUser(const BattleUserData& userInfo, int score, bool isMvp, bool isPlayer);
    bool isUserSet() const { return _isUserSet; }
    ScreenElementTransition* transition() const;
    ScreenBattleResultsUIUserCellMvpTab* mvpTab() const;
    UIText* username() const;
    UIText* score() const;
    UIImage* backgroundImage() const;
    UIRawImage* unitIcon() const;
    // The rig made for the user's ship; null before SetUser or when the hull has none.
    UnitUIRenderer* unitUIRenderer() const;

protected:
    void OnDestroy() override;

private:
    void CreateUnitRenderer(const std::string& hullId, const std::string& weaponId);
    void ReleaseUnitRenderer();

    Ref<UIText> _username;
    Ref<UIRawImage> _unitIcon;
    // Where the rig is placed: out of sight of the battle's cameras and of the other cells' rigs.
    Ref<GameObject> _unitDisplayUIRendererHolderTransform;
    Ref<UIText> _score;
    Ref<UIImage> _backgroundImage;
    std::string _playerBackgroundSprite;
    Ref<ScreenElementTransition> _transition;
    Ref<ScreenBattleResultsUIUserCellMvpTab> _mvpTab;
    Ref<UnitUIRenderer> _unitUIRenderer;
    std::shared_ptr<RenderTexture> _unitRenderTexture;
    bool _isUserSet = false;
};

} // namespace sf
