#pragma once
// A pointer hint: a pointer that swings along one of its own axes and back, without end, while
// its element is shown. Stopping puts it back where it rests, so the next showing starts from there.

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

namespace sf
{

class RectTransform;

class UIPointerHint
{
public:
    // `localOffset` is along the pointer's own axes (its rotation applies).
    void Play(RectTransform* pointer, glm::vec2 localOffset, float duration, eEase ease, float delay = 0.0f);
    void Stop();
    bool isPlaying() const { return _tween != nullptr && _tween->isActive(); }
    const TweenPtr& tween() const { return _tween; }

private:
    Ref<RectTransform> _pointer;
    glm::vec2 _restPosition{0.0f};
    TweenPtr _tween;
};

} // namespace sf
