#pragma once
// The game's button: presses scale it down to 0.93 and clicks play the button sound, then raise onClick.
// It reacts only while the canvas groups above it allow interaction (a screen's input gate), while it is
// enabled, and while active unless it is marked to react when inactive.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

#include <glm/glm.hpp>

#include <functional>

namespace sf
{

class RectTransform;

class ButtonGenericEmpty : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler
{
public:
    enum class eButtonState
    {
        None = 0,
        Default = 1,
        Pressed = 2
    };

    static constexpr float _pressedScaleFactor = 0.93f;
    static void RegisterType(TypeBuilder<ButtonGenericEmpty>& type);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

    virtual void SetActive(bool value) { _isActive = value; }
    virtual void SetStateDefault();
    virtual void SetStatePressed();

    bool IsInteractable() const;
    bool isActive() const { return _isActive; }
    eButtonState state() const { return _state; }
    bool groupsAllowInteraction() const { return _groupsAllowInteraction; }
    RectTransform* rectTransform() const { return _rectTransform; }

    ScopedConnection AddListener(std::function<void()> action)
    {
        return _onClickListeners.Subscribe(std::move(action));
    }
    // Content-bound listeners (authored "onClick") run before the code ones.
    const PersistentEvent& onClick() const { return _onClick; }

    // Bounces the button up by `amount` and back, once a second, until it is destroyed.
    void PlayJumpTween(float amount);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool _isReactiveWhenInactive = false;
    bool _isActive = true;
    eButtonState _state = eButtonState::Default;

private:
    void RefreshGroups();

    RectTransform* _rectTransform = nullptr;
    PersistentEvent _onClick;
    Event<> _onClickListeners;
    bool _groupsAllowInteraction = true;
    TweenPtr _tween;
    glm::vec3 _defaultScale{1.0f};
    ScopedConnection _groupChanged;
};

} // namespace sf
