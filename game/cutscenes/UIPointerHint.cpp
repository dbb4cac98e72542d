/*
 * Runs one endless relative tween on a pointer and undoes it on stop; Play goes through Stop, so a
 * restart never takes a half-swung position as the rest.
 */
#include "game/cutscenes/UIPointerHint.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

#include <glm/gtc/quaternion.hpp>

namespace sf
{

void UIPointerHint::Play(RectTransform* pointer, glm::vec2 localOffset, float duration, eEase ease, float delay)
{
    Stop();
    if (pointer == nullptr)
        return;
    _pointer = pointer;
    _restPosition = pointer->anchoredPosition();
    // With the pointer turned a quarter counterclockwise, (10, 0) becomes (0, 10).
    const glm::vec3 offset = pointer->transform().localRotation() * glm::vec3(localOffset, 0.0f);
    _tween = TweenAnchorPos(*pointer, glm::vec2(offset), duration);
    _tween->SetRelative().SetEase(ease).SetDelay(delay).SetLoops(Tween::kInfiniteLoops, eLoopType::Yoyo);
}

void UIPointerHint::Stop()
{
    if (_tween == nullptr)
        return;
    _tween->Kill(false);
    _tween.reset();
    // The pointer may be gone by now; then there is nothing to restore.
    if (RectTransform* pointer = _pointer.Get())
        pointer->SetAnchoredPosition(_restPosition);
}

} // namespace sf
