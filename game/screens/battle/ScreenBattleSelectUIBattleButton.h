#pragma once
// The buttons of the battle-select map, one per land, standing over the land's marker: the base places the
// button and names the land; the unlocked one offers the land's next battle, the reputation-locked one the
// level that opens the land, and the locked one says the land's battles are still to come.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIText.h"
#include "game/ui/ButtonGenericEmpty.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace sf
{

class BattleModeServerData;
class BattleSelectServerData;
class Camera;
class Reward;
class ScreenBaseUI;

// Which button a land of the map gets.
enum class eBattleSelectButtonKind
{
    ReputationLocked = 0,
    Unlocked = 1,
    ComingSoon = 2,
};

// Locked by reputation (a land missing from the list counts as locked), else unlocked when it has battles,
// else coming soon.
eBattleSelectButtonKind GetBattleSelectButtonKind(const BattleSelectServerData& battleList, const std::string& landId,
                                                  int currentReputationLevel);
// The battle's "ReputationXp" reward to show, or null: an unlocked button without one stays hidden.
const Reward* FindReputationXpReward(const BattleModeServerData& battle);

class ScreenBattleSelectUIBattleButton : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleSelectUIBattleButton>& type);

    // Raised with the battle id (unlocked) or the land id (locked kinds).
    EventSink<const std::string&> buttonSelectedEvent() { return _buttonSelectedEvent.sink(); }

    virtual eBattleSelectButtonKind kind() const = 0;
    // The land's name, and what the kind shows of the cached battle list.
    virtual void Setup(const std::string& landId, const BattleSelectServerData& battleList);
    void SetTitleText(const std::string& landId);
    // Stands the button where `camera` sees the point, in the screen UI's space, and keeps it there when the
    // screen changes shape.
    void SetWorldPosition(Camera& camera, const glm::vec3& worldPosition);

    const std::string& landId() const { return _landId; }
    ButtonGenericEmpty* button() const { return _button.Get(); }
    UIText* titleText() const { return _titleText.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // Whatever the button's press raises.
    virtual std::string SelectedValue() const { return _landId; }

private:
    void Pressed();
    void Place();

    Event<const std::string&> _buttonSelectedEvent;
    Ref<UIText> _titleText;
    Ref<ButtonGenericEmpty> _button;
    std::string _landId;
    ScreenBaseUI* _screenUI = nullptr;
    ScopedConnection _clicked;
    Ref<Camera> _camera;
    glm::vec3 _worldPosition{0.0f};
    glm::vec2 _placedForScreen{0.0f};
};

class ScreenBattleSelectUIBattleButtonUnlocked final : public ScreenBattleSelectUIBattleButton
{
public:
    static constexpr float kBobDistance = -15.0f;
    static constexpr float kBobSeconds = 1.5f;
    static void RegisterType(TypeBuilder<ScreenBattleSelectUIBattleButtonUnlocked>& type);

    eBattleSelectButtonKind kind() const override { return eBattleSelectButtonKind::Unlocked; }
    // Hidden when the land's battle shows no reputation XP.
    void Setup(const std::string& landId, const BattleSelectServerData& battleList) override;
    const BattleModeServerData* battle() const { return _battle; }
    UIText* starText() const { return _starText.Get(); }
    UIText* rewardText() const { return _rewardText.Get(); }
    bool isBobbing() const { return _pointerTween && _pointerTween->isActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::string SelectedValue() const override;

private:
    void StartBob();

    Ref<UIText> _starText;
    Ref<UIText> _rewardText;
    TweenPtr _pointerTween;
    glm::vec3 _bobOrigin{0.0f};
    // Held by the cached list, which the screen keeps while it is shown.
    const BattleModeServerData* _battle = nullptr;
    bool _isSetUp = false;
};

class ScreenBattleSelectUIBattleButtonReputationLocked final : public ScreenBattleSelectUIBattleButton
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleSelectUIBattleButtonReputationLocked>& type);

    eBattleSelectButtonKind kind() const override { return eBattleSelectButtonKind::ReputationLocked; }
    // A land the list lacks shows no level.
    void Setup(const std::string& landId, const BattleSelectServerData& battleList) override;
    UIText* requiredReputationLevel() const { return _requiredReputationLevel.Get(); }

private:
    Ref<UIText> _requiredReputationLevel;
    // The badge around the number, hidden with it.
    Ref<GameObject> _requiredReputationBadge;
};

class ScreenBattleSelectUIBattleButtonLocked final : public ScreenBattleSelectUIBattleButton
{
public:
    static void RegisterType(TypeBuilder<ScreenBattleSelectUIBattleButtonLocked>& type);

    eBattleSelectButtonKind kind() const override { return eBattleSelectButtonKind::ComingSoon; }
};

} // namespace sf
