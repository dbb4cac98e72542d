#pragma once
// An on-screen joystick: a finger dragging its knob publishes two named axes (the knob's offset over its
// travel radius, -1..1) and, while the finger is down, a held button. A dynamic joystick is invisible until
// a finger lands in its movement area, jumps there, and fades back in after the finger lifts.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace sf
{

class RectTransform;
class UIGraphic;

class UIInputJoystick final : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IDragHandler
{
public:
    enum class MovementAxes
    {
        XandY = 0,
        X = 1,
        Y = 2,
    };
    static constexpr float kFadeInSpeed = 4.0f;
    static void RegisterType(TypeBuilder<UIInputJoystick>& type);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    glm::vec2 Value() const { return m_value; }
    bool joystickHeld() const { return _joystickHeld; }
    float opacity() const { return _opacity; }
    const std::string& xAxis() const { return _xAxis; }
    const std::string& yAxis() const { return _yAxis; }
    RectTransform* thumbTR() const;
    RectTransform* joystickTR() const;
    RectTransform* dynamicJoystickMovementArea() const;
    bool isDynamicJoystick() const { return _isDynamicJoystick; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    glm::vec2 PointerLocal(const PointerEventData& data) const;
    glm::vec2 PointerCanvas(const PointerEventData& data) const;
    void Publish();
    void Release();
    void ApplyOpacity();

    std::string _xAxis = "Horizontal";
    std::string _yAxis = "Vertical";
    std::string _button;
    MovementAxes _movementAxes = MovementAxes::XandY;
    float _valueMultiplier = 1.0f;
    Ref<UIGraphic> _thumb;
    float _movementAreaRadius = 75.0f;
    float _deadzoneRadius = 0.0f;
    bool _isDynamicJoystick = false;
    Ref<RectTransform> _dynamicJoystickMovementArea;
    bool _canFollowPointer = false;

    Ref<RectTransform> _joystickTR;
    Ref<RectTransform> _thumbTR;
    Ref<UIGraphic> _background;
    bool _joystickHeld = false;
    int _pointerId = 0;
    glm::vec2 _pointerInitialPos{0.0f};
    float _1OverMovementAreaRadius = 0.0f;
    float _movementAreaRadiusSqr = 0.0f;
    float _deadzoneRadiusSqr = 0.0f;
    glm::vec2 _joystickInitialPos{0.0f};
    float _opacity = 1.0f;
    glm::vec2 m_value{0.0f};
};

// Hands a dynamic joystick's movement area's pointer events to the joystick.
class UIInputJoystickPointerListener final : public Component,
                                             public IPointerDownHandler,
                                             public IPointerUpHandler,
                                             public IDragHandler
{
public:
    static void RegisterType(TypeBuilder<UIInputJoystickPointerListener>&) {}
    void SetJoystick(UIInputJoystick* joystick);
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

private:
    Ref<UIInputJoystick> _joystick;
};

bool EnumFromText(std::string_view text, UIInputJoystick::MovementAxes& out);

} // namespace sf
