#pragma once
// One component over the shipyard: its panel of the component's kind, the upgrade through the backend and
// its animation, and the popups for too few tokens or gold. Opened with the component's id, caching the
// shipyard; the back button closes it.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "game/screens/framework/ScreenBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sf
{

class OnboardingBlockerButton;
class OnboardingBlockerCollection;
class ScreenShipyardComponentUIPopup;
class ServerCatalogItemUnitUserComponent;
class ServerController;

struct ScreenShipyardComponentInitialiseData final : IScreenInitialiseData
{
    explicit ScreenShipyardComponentInitialiseData(std::string unitComponentId)
        : _unitComponentId(std::move(unitComponentId))
    {
    }
    const std::string& unitComponentId() const { return _unitComponentId; }

private:
    std::string _unitComponentId;
};

class ScreenShipyardComponent final : public ScreenBase
{
public:
    static constexpr float kBackgroundAlpha = 0.3f;
    static constexpr float kCallDelaySeconds = 0.002f;
    static constexpr float kBattleSelectFadeSeconds = 0.5f;
    static constexpr const char* kGoldId = "CurrencyGold";

    static void RegisterType(TypeBuilder<ScreenShipyardComponent>& type);
    eScreenType screenType() const override { return eScreenType::ShipyardComponent; }

    void SetUp(std::shared_ptr<IScreenInitialiseData> initialiseData) override;

    void UpgradeButtonPressedHandler();
    void BackButtonPressedHandler();

    ScreenShipyardComponentUIPopup* popup() const;
    const std::string& unitComponentId() const;
    // True while a level-up call runs.
    bool isUpgrading() const { return _isUpgrading; }
    // Whether the last level-up raised the cached level.
    std::optional<bool> lastUpgradeSucceeded() const { return _lastUpgradeSucceeded; }

protected:
    void ActivatePre() override;
    void ActivatePost() override;
    Task<> Load() override;
    Task<> Unload() override;

private:
    // The cached level and tokens of the component; level 1 and no tokens when it is not owned.
    struct Progress
    {
        bool owned = false;
        std::int32_t level = 1;
        std::int32_t tokens = 0;
    };
    Progress CurrentProgress() const;
    const ServerCatalogItemUnitUserComponent* CatalogItem() const;
    void FillPopup();
    void CloseWithoutPanel();
    Task<> Upgrade();
    void ShowNotEnoughPopup(const char* titleId, const char* descriptionId, const char* buttonId);
    void UpgradeVfxStoppedHandler();
    // From the longship step's first component-level requirement: this upgrade is the one onboarding asks for.
    bool IsOnboardingRequirementFulfilled() const;
    // Lifts the popup's upgrade button for the longship step, then lets the steps move on.
    void ProgressOnboarding();
    ServerController* server() const;

    std::shared_ptr<ScreenShipyardComponentInitialiseData> _initialiseData;
    Ref<OnboardingBlockerCollection> _onboardingCollection;
    Ref<OnboardingBlockerButton> _unitHullVikingLongshipOnboardingBlocker;
    std::string _unitHullVikingLongshipUpgradedDialogueId;
    bool _isOnboardingRequirementFulfilled = false;
    Ref<ScreenShipyardComponentUIPopup> _popup;
    bool _isUpgrading = false;
    std::optional<bool> _lastUpgradeSucceeded;
    ScopedConnection _backConnection;
    ScopedConnection _upgradeConnection;
    ScopedConnection _vfxStoppedConnection;
};

} // namespace sf
