#pragma once
// A step that lifts one element with a button above its blocker, so that button is the only thing the
// player can press; pressing it removes the step and still does what the button does. The screen names
// the element at run time (a card, a land's button) unless content gives it.

#include "engine/core/Event.h"
#include "game/cutscenes/OnboardingBlocker.h"

namespace sf
{

class ButtonGenericEmpty;

class OnboardingBlockerButton final : public OnboardingBlocker
{
public:
    static void RegisterType(TypeBuilder<OnboardingBlockerButton>& type);

    void SetIsolateTransform(RectTransform* isolateTransform);

    RectTransform* isolateTransform() const;
    bool embedPointerInIsolateTransform() const { return _embedPointerInIsolateTransform; }
    RectTransform* isolateTransformOriginParent() const;
    ButtonGenericEmpty* button() const;
    RectTransform* replacementIsolateTransform() const;

protected:
    void Create() override;
    void RemoveThis() override;
    void CreateHolder() override;
    RectTransform* GetPointerParent() const override;
    void SetPointerPosition() override;
    std::string WhyNotShowable() const override;

private:
    ButtonGenericEmpty* FindButton() const;
    // The element the screen or content named, else the one at `_isolateTransformPath` under the screen's UI.
    RectTransform* ResolveIsolateTransform() const;

    Ref<RectTransform> _isolateTransform;
    std::string _isolateTransformPath;
    bool _embedPointerInIsolateTransform = false;
    Ref<RectTransform> _isolateTransformOriginParent;
    Ref<ButtonGenericEmpty> _button;
    Ref<RectTransform> _replacementIsolateTransform;
    ScopedConnection _buttonClicked;
};

} // namespace sf
