/*
 * Runs one onboarding step through three states: not yet shown, showing and removed. TryProgress
 * drives it, with _isTriggered marking the first change and _isRemoved the second; neither flag is
 * set back here, so a step shows at most once. Showing builds a transparent, touch-catching holder
 * under the screen's foreground and then, if one is configured, a pointer inside it. Removal takes
 * both down, either on the next TryProgress or when the step itself is destroyed.
 */
#include "game/cutscenes/OnboardingBlocker.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/content/AssetLoader.h"
#include "game/cutscenes/OnboardingPointer.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/server/ServerController.h"

#include <fmt/format.h>

namespace sf
{

void OnboardingBlocker::RegisterType(TypeBuilder<OnboardingBlocker>& type)
{
    type.Field(
            "_activateRequirementInfos",
            [](OnboardingBlocker& self, const Json& value, LoadContext&)
            { self._activateRequirementInfos = RequirementInfo::ReadList(value); },
            "requirements that must all be met for the step to show")
        .Field("_pointerAssetReference", &OnboardingBlocker::_pointerAssetReference,
               "template of the pointer to show; empty for none")
        .Field("_pointerPositionOffset", &OnboardingBlocker::_pointerPositionOffset, "where the pointer stands")
        .Field("_textId", &OnboardingBlocker::_textId, "the explanation's text id; empty for none");
}

// The server is tested first, since without one there is no cached data to check the requirements
// against.
bool OnboardingBlocker::AreRequirementsMet() const
{
    const ServerController* server = world().service<ServerController>();
    return server != nullptr && RequirementInfo::AreAllRequirementsMet(_activateRequirementInfos, server->cachedData());
}

bool OnboardingBlocker::TryProgress()
{
    // A triggered step skips this branch even if its requirements still hold, which is what lets
    // the next call take it away.
    if (!_isTriggered && AreRequirementsMet())
    {
        // A blocker with nothing to press would leave the player stuck behind it.
        if (const std::string why = WhyNotShowable(); !why.empty())
        {
            DebugEx::LogWarning(DebugLoggerChannels::kCutscene,
                                fmt::format("The onboarding step {} is not shown: {}", gameObject().Path(), why));
            // _isTriggered is still false here, so a later call tries again and can show the step
            // once the screen has a foreground.
            return false;
        }
        Create();
        return true;
    }
    // Once the step is removed neither branch applies, and further calls do nothing but return
    // false.
    if (_isTriggered && !_isRemoved)
        RemoveThis();
    return false;
}

// Tests ahead of time what CreateHolder relies on. Without a foreground the holder would be
// created with no parent, outside the screen it is meant to cover.
std::string OnboardingBlocker::WhyNotShowable() const
{
    const ScreenBaseUI* screenUI = FindScreenUI();
    return screenUI != nullptr && screenUI->foregroundTrans() != nullptr ? std::string()
                                                                         : "it is not on a screen with a foreground";
}

ScreenBaseUI* OnboardingBlocker::FindScreenUI() const
{
    return gameObject().GetComponentInParent<ScreenBaseUI>();
}

void OnboardingBlocker::Create()
{
    // The holder must exist before the pointer, because GetPointerParent hands it out as the
    // pointer's parent.
    _isTriggered = true;
    CreateHolder();
    CreatePointer();
}

void OnboardingBlocker::CreateHolder()
{
    ScreenBaseUI* screenUI = FindScreenUI();
    RectTransform* foreground = screenUI != nullptr ? screenUI->foregroundTrans() : nullptr;
    GameObject* holder = world().CreateObject("OnboardingHolder", foreground ? &foreground->gameObject() : nullptr);
    auto* rect = holder->AddComponent<RectTransform>();
    rect->Stretch();
    // The holder goes first among the foreground's children, so siblings placed after it are drawn
    // over it.
    rect->SetAsFirstSibling();
    holder->SetSiblingIndex(0);
    // Draws nothing, catches every touch.
    auto* blocker = holder->AddComponent<UIImage>();
    // Alpha 0 keeps the image invisible, while the raycast target below makes it take the touches.
    blocker->SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    blocker->SetRaycastTarget(true);
    _holderTransform = rect;
}

void OnboardingBlocker::CreatePointer()
{
    // Having no pointer is a valid setup: the step then consists of the blocker alone.
    if (_pointerAssetReference.empty())
        return;
    RectTransform* parent = GetPointerParent();
    auto* pointer = AssetLoader::InstantiateObject<OnboardingPointer>(_pointerAssetReference,
                                                                      parent ? &parent->gameObject() : nullptr);
    // The step still counts as showing when the pointer fails. The holder stays and blocks touches
    // until the next TryProgress removes it.
    if (pointer == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kCutscene,
                            fmt::format("The onboarding pointer {} of {} cannot be made", _pointerAssetReference.key,
                                        gameObject().Path()));
        return;
    }
    _pointer = pointer;
    // Above the lifted element, which the holder draws above its blocking graphic.
    if (RectTransform* rect = pointer->rectTransform())
        rect->SetAsLastSibling();
    // Goes through a virtual method that reads _pointer, so the reference must be stored before
    // this call.
    SetPointerPosition();
    // Without a text id the pointer still shows, but with its dialogue hidden.
    if (_textId.empty())
        pointer->HideDialogue();
    else
        pointer->SetDialogueText(_textId);
}

RectTransform* OnboardingBlocker::GetPointerParent() const
{
    return _holderTransform.Get();
}

// Does nothing when the pointer is gone or has no rect. The offset is applied as an anchored
// position, so it is relative to the pointer's anchors in its parent.
void OnboardingBlocker::SetPointerPosition()
{
    if (OnboardingPointer* pointer = _pointer.Get(); pointer != nullptr && pointer->rectTransform() != nullptr)
        pointer->rectTransform()->SetAnchoredPosition(_pointerPositionOffset);
}

// The pointer is released first, through the AssetLoader that instantiated it, because it normally
// sits under the holder and would otherwise be destroyed along with it. Either part may be
// missing: a step without a pointer just drops its holder.
void OnboardingBlocker::RemoveThis()
{
    if (OnboardingPointer* pointer = _pointer.Get())
        AssetLoader::ReleaseInstantiate(&pointer->gameObject());
    _pointer.Reset();
    if (RectTransform* holder = _holderTransform.Get())
        holder->gameObject().Destroy();
    _holderTransform.Reset();
    // Ends the step for good: isShowing() turns false, so a later OnDestroy does not remove it a
    // second time.
    _isRemoved = true;
}

void OnboardingBlocker::OnDestroy()
{
    // The holder lives under the screen's foreground, not under the step: it goes with the step.
    if (isShowing())
        RemoveThis();
}

RectTransform* OnboardingBlocker::holderTransform() const
{
    return _holderTransform.Get();
}

OnboardingPointer* OnboardingBlocker::pointer() const
{
    return _pointer.Get();
}

} // namespace sf
