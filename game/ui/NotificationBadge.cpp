/*
 * Shows or hides a badge by switching its whole object on and off, which starts and stops the
 * pulse through OnEnable and OnDisable.
 */
#include "game/ui/NotificationBadge.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace sf
{

void NotificationBadge::SetDisplayed(bool value)
{
    gameObject().SetActive(value);
}

void NotificationBadge::OnEnable()
{
    // The tween starts from the current scale, so this sets the low end of the pulse.
    transform().SetLocalScale(glm::vec3(0.8f));
    // Without a tween manager the badge stays still at 0.8.
    if (TweenManager::Find(world()) == nullptr)
        return;
    _tween = TweenLocalScale(transform(), glm::vec3(1.2f), 0.75f);
    _tween->SetLoops(Tween::kInfiniteLoops, eLoopType::Yoyo);
}

void NotificationBadge::OnDisable()
{
    if (_tween)
        _tween->Kill(false);
    _tween.reset();
    transform().SetLocalScale(glm::vec3(1.0f));
}

} // namespace sf
