#pragma once
// One onboarding step on a menu screen: while its requirements are met it covers the screen with an
// invisible blocker and shows a pointer with an explanation; the next progress call takes it away again.
// The steps of a screen sit on one OnboardingBlockerCollection object, which decides their order.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"
#include "game/progression/RequirementInfo.h"

#include <glm/glm.hpp>

#include <string>

namespace sf
{

class OnboardingPointer;
class RectTransform;
class ScreenBaseUI;

class OnboardingBlocker : public Component
{
public:
    static void RegisterType(TypeBuilder<OnboardingBlocker>& type);

    // Shows the step when its requirements are met and it was never shown (true); otherwise removes it
    // if it is showing, whether or not its requirements still hold (false).
    bool TryProgress();
    // Against the cache at the moment of the call; a screen without a server sees nothing met.
    bool AreRequirementsMet() const;

    const RequirementInfoList& activateRequirementInfos() const { return _activateRequirementInfos; }
    const AssetKey& pointerAssetReference() const { return _pointerAssetReference; }
    glm::vec2 pointerPositionOffset() const { return _pointerPositionOffset; }
    const std::string& textId() const { return _textId; }
    RectTransform* holderTransform() const;
    OnboardingPointer* pointer() const;
    bool isTriggered() const { return _isTriggered; }
    bool isRemoved() const { return _isRemoved; }
    // Shown now: triggered and not yet removed.
    bool isShowing() const { return _isTriggered && !_isRemoved; }

    void SetActivateRequirementInfos(RequirementInfoList infos) { _activateRequirementInfos = std::move(infos); }

protected:
    virtual void Create();
    virtual void RemoveThis();
    virtual void CreateHolder();
    virtual RectTransform* GetPointerParent() const;
    virtual void SetPointerPosition();
    // Why the step cannot be shown now (a content fault worth a warning); empty when it can.
    virtual std::string WhyNotShowable() const;

    void OnDestroy() override;

    ScreenBaseUI* FindScreenUI() const;

private:
    void CreatePointer();

    RequirementInfoList _activateRequirementInfos;
    AssetKey _pointerAssetReference;
    glm::vec2 _pointerPositionOffset{0.0f};
    std::string _textId;
    Ref<RectTransform> _holderTransform;
    Ref<OnboardingPointer> _pointer;
    bool _isTriggered = false;
    bool _isRemoved = false;
};

} // namespace sf
