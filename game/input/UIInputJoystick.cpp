/*
 * Turns one finger's drag into two axis values and a button on InputVirtualControls. Awake caches
 * the components and the derived radii the drag code relies on; Start gives a dynamic joystick a
 * catcher whose listener forwards events to the same three handlers a fixed one uses.
 * OnPointerDown claims a pointer and notes where its travel is measured from, OnDrag turns the
 * offset into a knob position and m_value, and Release puts everything back, whether on a lift or
 * in OnDisable. Both OnDrag and Release go through Publish, the one place that writes the axes.
 */
#include "game/input/UIInputJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/LoadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UISystem.h"
#include "game/input/InputVirtualControls.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace sf
{

// Matches the exact spelling, case included, and leaves out untouched when it returns false.
bool EnumFromText(std::string_view text, UIInputJoystick::MovementAxes& out)
{
    if (text == "XandY")
        out = UIInputJoystick::MovementAxes::XandY;
    else if (text == "X")
        out = UIInputJoystick::MovementAxes::X;
    else if (text == "Y")
        out = UIInputJoystick::MovementAxes::Y;
    else
        return false;
    return true;
}

void UIInputJoystick::RegisterType(TypeBuilder<UIInputJoystick>& type)
{
    type.Field("xAxis", &UIInputJoystick::_xAxis, "the axis published with the knob's x")
        .Field("yAxis", &UIInputJoystick::_yAxis, "the axis published with the knob's y")
        .Field("button", &UIInputJoystick::_button, "the button held while a finger holds the joystick")
        .Field("movementAxes", &UIInputJoystick::_movementAxes, "XandY, X or Y")
        .Field("valueMultiplier", &UIInputJoystick::_valueMultiplier, "scale of the published values")
        .Field("thumb", &UIInputJoystick::_thumb, "the knob")
        .Field(
            "movementAreaRadius",
            [](UIInputJoystick& o, const Json& v, LoadContext& ctx)
            {
                // The output is divided by it: a stick with no travel is a content mistake, not a 0.
                if (!v.is_number() || v.get<float>() <= 0.0f)
                    ctx.Fail("\"movementAreaRadius\" must be a number above 0, not " + v.dump());
                o._movementAreaRadius = v.get<float>();
            },
            "the knob's travel, in local units; above 0")
        .Field("deadzoneRadius", &UIInputJoystick::_deadzoneRadius, "within it the output is 0")
        .Field("isDynamicJoystick", &UIInputJoystick::_isDynamicJoystick, "jumps to where the finger lands")
        .Field("dynamicJoystickMovementArea", &UIInputJoystick::_dynamicJoystickMovementArea,
               "where a dynamic joystick catches the finger; the whole canvas when empty")
        .Field("canFollowPointer", &UIInputJoystick::_canFollowPointer, "slides after a finger leaving its radius");
}

RectTransform* UIInputJoystick::thumbTR() const
{
    return _thumbTR.Get();
}
RectTransform* UIInputJoystick::joystickTR() const
{
    return _joystickTR.Get();
}
RectTransform* UIInputJoystick::dynamicJoystickMovementArea() const
{
    return _dynamicJoystickMovementArea.Get();
}

void UIInputJoystick::Awake()
{
    // Repeats the loader's check because the reciprocal below divides by this radius.
    if (_movementAreaRadius <= 0.0f)
        throw std::invalid_argument("UIInputJoystick on '" + gameObject().name() +
                                    "': movementAreaRadius must be above 0");
    _joystickTR = gameObject().GetComponent<RectTransform>();
    _background = gameObject().GetComponent<UIGraphic>();
    if (UIGraphic* thumb = _thumb.Get())
        _thumbTR = thumb->gameObject().GetComponent<RectTransform>();
    _opacity = _isDynamicJoystick ? 0.0f : 1.0f;
    // A dynamic joystick's own graphics let pointers through so that its movement area gets them;
    // a fixed one is touched directly.
    for (UIGraphic* graphic : {_thumb.Get(), _background.Get()})
        if (graphic != nullptr)
            graphic->SetRaycastTarget(!_isDynamicJoystick);
    ApplyOpacity();
    _1OverMovementAreaRadius = 1.0f / _movementAreaRadius;
    _movementAreaRadiusSqr = _movementAreaRadius * _movementAreaRadius;
    _deadzoneRadiusSqr = _deadzoneRadius * _deadzoneRadius;
    // Read before any drag can move the joystick, as this is the place Release returns it to.
    if (RectTransform* self = _joystickTR.Get())
        _joystickInitialPos = self->anchoredPosition();
    if (RectTransform* knob = _thumbTR.Get())
        knob->SetAnchoredPosition(glm::vec2(0.0f));
}

void UIInputJoystick::Start()
{
    if (!_isDynamicJoystick)
        return;
    // The catcher of a dynamic joystick: its area, or the whole canvas under everything else.
    RectTransform* area = _dynamicJoystickMovementArea.Get();
    if (area == nullptr)
    {
        RectTransform* self = _joystickTR.Get();
        Canvas* canvas = self != nullptr ? self->canvas() : nullptr;
        if (canvas == nullptr)
            return;
        GameObject* created = world().CreateObject("Dynamic Joystick Movement Area", &canvas->gameObject());
        area = created->AddComponent<RectTransform>();
        area->Stretch();
        area->SetAsFirstSibling();
        created->AddComponent<UIRaycastGraphic>();
        _dynamicJoystickMovementArea = area;
    }
    // An area named in content may have no graphic for a pointer to hit, so it gets one.
    if (area->gameObject().GetComponent<UIGraphic>() == nullptr)
        area->gameObject().AddComponent<UIRaycastGraphic>();
    // A listener holds a single joystick: if two share an area, the one that starts last receives
    // its events.
    auto* listener = area->gameObject().GetComponent<UIInputJoystickPointerListener>();
    if (listener == nullptr)
        listener = area->gameObject().AddComponent<UIInputJoystickPointerListener>();
    listener->SetJoystick(this);
}

void UIInputJoystick::OnDisable()
{
    // A stick switched off mid-drag must not leave the ship sailing on by itself.
    Release();
}

void UIInputJoystick::Update()
{
    if (!_isDynamicJoystick || _joystickHeld || _opacity >= 1.0f)
        return;
    // Unscaled time keeps the fade at the same pace whatever the game's time scale. At 4 per
    // second, going from 0 to 1 takes a quarter of a second.
    _opacity = std::min(1.0f, _opacity + kFadeInSpeed * time().unscaledDeltaTime);
    ApplyOpacity();
}

void UIInputJoystick::ApplyOpacity()
{
    for (UIGraphic* graphic : {_thumb.Get(), _background.Get()})
        if (graphic != nullptr)
            graphic->SetAlpha(_opacity);
}

glm::vec2 UIInputJoystick::PointerCanvas(const PointerEventData& data) const
{
    const RectTransform* self = _joystickTR.Get();
    const Canvas* canvas = self != nullptr ? self->canvas() : nullptr;
    const UISystem* ui = UISystem::Find(world());
    if (canvas == nullptr || ui == nullptr)
        return data.position;
    return UISystem::ScreenToCanvas(*canvas, data.position, ui->screenSize());
}

glm::vec2 UIInputJoystick::PointerLocal(const PointerEventData& data) const
{
    const RectTransform* self = _joystickTR.Get();
    return self != nullptr ? self->CanvasToLocal(PointerCanvas(data)) : glm::vec2(0.0f);
}

void UIInputJoystick::OnPointerDown(PointerEventData& data)
{
    // The first finger keeps the joystick until it lifts; later ones are ignored. The enabled test
    // matters because the listener sits on another object and can forward events while this
    // joystick is disabled.
    if (!isActiveAndEnabled() || _joystickHeld)
        return;
    _joystickHeld = true;
    _pointerId = data.pointerId;
    if (!_button.empty())
        if (InputVirtualControls* controls = InputVirtualControls::Of(world()))
            controls->SetButton(_button, true);
    // A dynamic joystick moves under the finger, so travel starts at its origin. A fixed one stays
    // and remembers the touch point, so the knob does not jump: touched at x 20 and dragged to x
    // 50, it moves 30. No axis is published until the first drag.
    if (_isDynamicJoystick)
    {
        _pointerInitialPos = glm::vec2(0.0f);
        if (RectTransform* self = _joystickTR.Get())
            self->SetPosition(PointerCanvas(data));
        _opacity = 1.0f;
        ApplyOpacity();
    }
    else
        _pointerInitialPos = PointerLocal(data);
}

void UIInputJoystick::OnDrag(PointerEventData& data)
{
    if (!_joystickHeld || data.pointerId != _pointerId)
        return;
    glm::vec2 delta = PointerLocal(data) - _pointerInitialPos;
    // The locked axis is dropped before the length is taken, so a sideways pull uses up none of
    // the travel.
    if (_movementAxes == MovementAxes::Y)
        delta.x = 0.0f;
    else if (_movementAxes == MovementAxes::X)
        delta.y = 0.0f;
    const float lengthSqr = glm::dot(delta, delta);
    glm::vec2 clamped = delta;
    if (lengthSqr > _movementAreaRadiusSqr)
    {
        // Shortens the offset to the radius and keeps its direction. With radius 75, (90, 120) has
        // length 150 and becomes (45, 60), which gives the value (0.6, 0.8) at multiplier 1.
        clamped = delta * (_movementAreaRadius / std::sqrt(lengthSqr));
        // Moves the base by the part beyond the radius: at offset 100 with radius 75 it slides 25,
        // and the same finger position then reads 75.
        if (_canFollowPointer)
            if (RectTransform* self = _joystickTR.Get())
                self->SetPosition(self->LocalToCanvas(delta - clamped));
    }
    // The deadzone silences the output only; the knob still follows the finger. Nothing is
    // rescaled past its edge, so with a deadzone of 15 and radius 75 an offset of 16 gives about
    // 0.21 at once.
    m_value = lengthSqr <= _deadzoneRadiusSqr ? glm::vec2(0.0f) : clamped * _1OverMovementAreaRadius * _valueMultiplier;
    if (RectTransform* knob = _thumbTR.Get())
        knob->SetAnchoredPosition(clamped);
    Publish();
}

void UIInputJoystick::OnPointerUp(PointerEventData& data)
{
    if (data.pointerId == _pointerId)
        Release();
}

void UIInputJoystick::Release()
{
    // OnDisable also comes here with no finger down, and the button is then left alone because
    // this joystick is not holding it.
    const bool wasHeld = _joystickHeld;
    _joystickHeld = false;
    m_value = glm::vec2(0.0f);
    if (RectTransform* knob = _thumbTR.Get())
        knob->SetAnchoredPosition(glm::vec2(0.0f));
    if (RectTransform* self = _joystickTR.Get())
        self->SetAnchoredPosition(_joystickInitialPos);
    // m_value is zero by now, so this clears the last drag's values from both axes.
    Publish();
    if (!_button.empty() && wasHeld)
        if (InputVirtualControls* controls = InputVirtualControls::Of(world()))
            controls->SetButton(_button, false);
    if (_isDynamicJoystick)
    {
        _opacity = 0.0f;
        ApplyOpacity();
    }
}

// Writes both axes even when movement is locked to one; the locked one is sent as 0.
void UIInputJoystick::Publish()
{
    InputVirtualControls* controls = InputVirtualControls::Of(world());
    if (controls == nullptr)
        return;
    controls->SetAxis(_xAxis, m_value.x);
    controls->SetAxis(_yAxis, m_value.y);
}

void UIInputJoystickPointerListener::SetJoystick(UIInputJoystick* joystick)
{
    _joystick = joystick;
}

void UIInputJoystickPointerListener::OnPointerDown(PointerEventData& data)
{
    // Pointer ids and the held state are checked in the joystick, not here; with no joystick set
    // the event is dropped.
    if (UIInputJoystick* joystick = _joystick.Get())
        joystick->OnPointerDown(data);
}

void UIInputJoystickPointerListener::OnDrag(PointerEventData& data)
{
    if (UIInputJoystick* joystick = _joystick.Get())
        joystick->OnDrag(data);
}

void UIInputJoystickPointerListener::OnPointerUp(PointerEventData& data)
{
    if (UIInputJoystick* joystick = _joystick.Get())
        joystick->OnPointerUp(data);
}

} // namespace sf
