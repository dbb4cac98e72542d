#include "game/cutscenes/OnboardingBlockerButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/cutscenes/OnboardingPointer.h"
#include "game/screens/framework/ScreenBaseUI.h"
#include "game/ui/ButtonGenericEmpty.h"

#include <algorithm>

namespace sf
{

void OnboardingBlockerButton::RegisterType(TypeBuilder<OnboardingBlockerButton>& type)
{
    type.Inherits<OnboardingBlocker>()
        .Field("_isolateTransform", &OnboardingBlockerButton::_isolateTransform,
               "the element to lift above the blocker; screens may set it at run time")
        .Field("_isolateTransformPath", &OnboardingBlockerButton::_isolateTransformPath,
               "names the element by its path under the screen's UI (\"Content/TopBar/MainButton\"), for one "
               "inside a template")
        .Field("_embedPointerInIsolateTransform", &OnboardingBlockerButton::_embedPointerInIsolateTransform,
               "the pointer rides inside the lifted element instead of the holder");
}

// An element set here wins over the path, and null falls back to it. Set it before the step shows:
// after the lift, RemoveThis puts back whatever this field holds.
void OnboardingBlockerButton::SetIsolateTransform(RectTransform* isolateTransform)
{
    _isolateTransform = isolateTransform;
}

// Walks the path one name at a time from the screen UI's object, stopping with null at the first
// name that has no child. For "Content/TopBar/MainButton" (25 characters) the slashes are found at
// 7 and 14, so the names start at 0, 8 and 15; the last search finds no slash, is clamped to 25,
// and start becomes 26, which ends the loop.
RectTransform* OnboardingBlockerButton::ResolveIsolateTransform() const
{
    if (RectTransform* named = _isolateTransform.Get())
        return named;
    const ScreenBaseUI* screenUI = FindScreenUI();
    if (_isolateTransformPath.empty() || screenUI == nullptr)
        return nullptr;
    GameObject* object = &screenUI->gameObject();
    for (std::size_t start = 0; object != nullptr && start <= _isolateTransformPath.size();)
    {
        const std::size_t slash = std::min(_isolateTransformPath.find('/', start), _isolateTransformPath.size());
        object = object->FindChild(_isolateTransformPath.substr(start, slash - start));
        start = slash + 1;
    }
    return object != nullptr ? object->GetComponent<RectTransform>() : nullptr;
}

ButtonGenericEmpty* OnboardingBlockerButton::FindButton() const
{
    const RectTransform* element = ResolveIsolateTransform();
    return element != nullptr ? element->gameObject().GetComponentInChildren<ButtonGenericEmpty>() : nullptr;
}

// The first failing check gives the reason. The element must be known before its path can be
// reported, and an inactive ancestor counts as hidden too. The base class's own conditions come
// last.
std::string OnboardingBlockerButton::WhyNotShowable() const
{
    const RectTransform* element = ResolveIsolateTransform();
    if (element == nullptr)
        return "it has no element to lift";
    if (!element->gameObject().activeInHierarchy())
        return "its element " + element->gameObject().Path() + " is hidden";
    if (FindButton() == nullptr)
        return "its element " + element->gameObject().Path() + " has no button";
    return OnboardingBlocker::WhyNotShowable();
}

void OnboardingBlockerButton::Create()
{
    // The base goes first because _button is filled in by CreateHolder; without a stored button
    // there is nothing to listen to.
    OnboardingBlocker::Create();
    if (ButtonGenericEmpty* button = _button.Get())
        _buttonClicked = button->AddListener(
            [this]
            {
                // A press that arrives while the step is not showing must not take it down.
                if (isShowing())
                    RemoveThis();
            });
}

void OnboardingBlockerButton::CreateHolder()
{
    OnboardingBlocker::CreateHolder();
    // Stored even when it came from the path, so the pointer and RemoveThis deal with the same
    // element that was lifted here. It is dereferenced below without a check, so it must resolve.
    _isolateTransform = ResolveIsolateTransform();
    RectTransform* element = _isolateTransform.Get();
    RectTransform* holder = holderTransform();
    _button = FindButton();
    // Measured before the stand-in joins its layout; a screen that is still loading has not been laid out yet.
    if (UISystem* ui = UISystem::Find(world()))
        ui->ForceUpdateCanvases();
    // Position and size are taken while the element is still in its old parent; the move and the
    // new anchors below would change both.
    const glm::vec2 placed = element->position();
    const glm::vec2 size = element->size();
    GameObject& elementObject = element->gameObject();
    GameObject* originParent = elementObject.parent();
    // Empty when the parent has no RectTransform, in which case RemoveThis does not move the
    // element back.
    _isolateTransformOriginParent = originParent ? originParent->GetComponent<RectTransform>() : nullptr;

    // A stand-in keeps the element's place, so layouts around it do not close the gap.
    GameObject* replacement = world().CreateObject("OnboardingIsolateReplacement", originParent);
    replacement->SetSiblingIndex(elementObject.siblingIndex());
    auto* replacementRect = replacement->AddComponent<RectTransform>();
    replacementRect->SetAnchors(element->anchorMin(), element->anchorMax());
    replacementRect->SetPivot(element->pivot());
    replacementRect->SetSizeDelta(element->sizeDelta());
    replacementRect->SetAnchoredPosition(element->anchoredPosition());
    replacementRect->SetSiblingOrder(element->siblingOrder());
    replacement->transform().SetLocalRotation(elementObject.transform().localRotation());
    replacement->transform().SetLocalScale(elementObject.transform().localScale());
    _replacementIsolateTransform = replacementRect;

    // Kept where it is on screen, drawn above the blocking graphic.
    elementObject.SetParent(&holder->gameObject(), false);
    if (element->anchorMin() != element->anchorMax())
    {
        // Stretched in its old parent: a fixed size here, or the full-screen holder would stretch it.
        element->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        // With both anchors at one point, the size delta is the size itself. An element stretched
        // over an 800 wide parent with a delta of -40 measures 760; it gets 760 here and keeps it
        // whatever the holder's width.
        element->SetSizeDelta(size);
    }
    element->SyncTransform();
    // Set after the parent and anchors have changed, since either would shift an element placed
    // earlier.
    element->SetPosition(placed);
    element->SetAsLastSibling();
}

// Must make the same choice as SetPointerPosition, whose offset is measured from the parent picked
// here.
RectTransform* OnboardingBlockerButton::GetPointerParent() const
{
    return _embedPointerInIsolateTransform ? _isolateTransform.Get() : holderTransform();
}

void OnboardingBlockerButton::SetPointerPosition()
{
    OnboardingPointer* pointer = this->pointer();
    RectTransform* rect = pointer != nullptr ? pointer->rectTransform() : nullptr;
    const RectTransform* element = _isolateTransform.Get();
    if (rect == nullptr)
        return;
    // Inside the element the offset alone places the pointer, since moving with its parent does
    // the rest. The same applies when there is no element to measure from.
    if (_embedPointerInIsolateTransform || element == nullptr)
    {
        rect->SetAnchoredPosition(pointerPositionOffset());
        return;
    }
    // Read after the lift, so the element's anchored position is relative to the holder.
    rect->SetAnchors(element->anchorMin(), element->anchorMax());
    // The sum is meaningful because pointer and element now share anchors: an element at (120,
    // -40) with an offset of (0, 80) puts the pointer at (120, 40).
    rect->SetAnchoredPosition(element->anchoredPosition() + pointerPositionOffset());
}

void OnboardingBlockerButton::RemoveThis()
{
    // Cut first, so a further press no longer reaches this step while it is being taken apart.
    _buttonClicked.Disconnect();
    RectTransform* element = _isolateTransform.Get();
    RectTransform* replacement = _replacementIsolateTransform.Get();
    RectTransform* originParent = _isolateTransformOriginParent.Get();
    // Back before the holder goes, or the element would be destroyed with it.
    if (element != nullptr && originParent != nullptr)
    {
        GameObject& elementObject = element->gameObject();
        elementObject.SetParent(&originParent->gameObject(), false);
        if (replacement != nullptr)
        {
            elementObject.SetSiblingIndex(replacement->gameObject().siblingIndex());
            element->SetSiblingOrder(replacement->siblingOrder());
            element->SetAnchors(replacement->anchorMin(), replacement->anchorMax());
            element->SetPivot(replacement->pivot());
            element->SetAnchoredPosition(replacement->anchoredPosition());
            element->SetSizeDelta(replacement->sizeDelta());
            element->SyncTransform();
        }
    }
    // Destroyed after its values have been copied back, and even if the element itself is gone, so
    // no empty gap stays in the layout.
    if (replacement != nullptr)
        replacement->gameObject().Destroy();
    _replacementIsolateTransform.Reset();
    OnboardingBlocker::RemoveThis();
}

RectTransform* OnboardingBlockerButton::isolateTransform() const
{
    return _isolateTransform.Get();
}

RectTransform* OnboardingBlockerButton::isolateTransformOriginParent() const
{
    return _isolateTransformOriginParent.Get();
}

ButtonGenericEmpty* OnboardingBlockerButton::button() const
{
    return _button.Get();
}

RectTransform* OnboardingBlockerButton::replacementIsolateTransform() const
{
    return _replacementIsolateTransform.Get();
}

} // namespace sf
