#pragma once
// The map of the lands: each land of the scene gets a button over its marker in the 3D view, showing
// whether reputation still locks the land, whether its battles are still to come, or its next battle with
// the stars to earn and the reputation XP it gives. Choosing a battle opens the find-users screen.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"
#include "game/progression/RequirementInfo.h"
#include "game/screens/framework/ScreenBase.h"

#include <memory>
#include <string>
#include <vector>

namespace sf
{

class BattleSelectServerData;
class Camera;
class OnboardingBlockerCollection;
class RectTransform;
class ScreenBattleSelectUIBattleButton;
class ScreenSharedUITopBar;

// A land on the map, placed in the scene.
class ScreenBattleSelectLand final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleSelectLand>& type);

    const std::string& landId() const { return _landId; }
    // Where the land's button stands in the 3D scene; the land itself when no point is given.
    glm::vec3 pointerPosition() const;

private:
    std::string _landId;
    Ref<GameObject> _pointerPosition;
};

class ScreenBattleSelect final : public ScreenBase
{
public:
    static constexpr float kScreenFadeSeconds = 0.5f;
    static constexpr const char* kButtonReputationLockedKey = "ScreenBattleSelectUIBattleButtonReputationLocked";
    static constexpr const char* kButtonUnlockedKey = "ScreenBattleSelectUIBattleButtonUnlocked";
    static constexpr const char* kButtonLockedKey = "ScreenBattleSelectUIBattleButtonLocked";

    static void RegisterType(TypeBuilder<ScreenBattleSelect>& type);
    eScreenType screenType() const override { return eScreenType::BattleSelect; }

    void BattleButtonPressedHandler(const std::string& battleId);
    void ReputationLockedBattleButtonPressedHandler(const std::string& landId);
    void ComingSoonBattleButtonPressedHandler(const std::string& landId);

    // The lands in scene order, and their buttons in the same order.
    const std::vector<ScreenBattleSelectLand*>& lands() const { return _lands; }
    const std::vector<ScreenBattleSelectUIBattleButton*>& battleButtons() const { return _battleButtons; }
    ScreenBattleSelectUIBattleButton* GetBattleButton(const std::string& landId) const;
    ScreenSharedUITopBar* topBar() const;

    // The button an onboarding step isolates: only when exactly one step is active, the button of the land
    // its first next-battle requirement names. Null when no step qualifies or no button matches.
    ScreenBattleSelectUIBattleButton*
    GetOnboardingIsolateButton(const std::vector<const RequirementInfoList*>& activeBlockerRequirements) const;

protected:
    Task<> Load() override;
    Task<> Unload() override;

private:
    void FindLands();
    void CreateBattleButtons(const BattleSelectServerData& battleList, int reputationLevel);
    ScreenBattleSelectUIBattleButton* CreateBattleButton(const ScreenBattleSelectLand& land,
                                                         const BattleSelectServerData& battleList, int reputationLevel);
    void ReleaseBattleButtons();
    void QueuePopup(const std::string& titleId, const std::string& descriptionId);

    void ProgressOnboarding();

    Ref<OnboardingBlockerCollection> _onboardingCollection;
    Ref<RectTransform> _parentTransform;
    Ref<ScreenSharedUITopBar> _topBar;
    Ref<Camera> _mapCamera;
    std::vector<ScreenBattleSelectLand*> _lands;
    std::vector<ScreenBattleSelectUIBattleButton*> _battleButtons;
    std::vector<ScopedConnection> _buttonConnections;
    // The list the buttons were made from: its battles outlive a refresh of the cache while shown.
    std::shared_ptr<const BattleSelectServerData> _battleList;
};

} // namespace sf
