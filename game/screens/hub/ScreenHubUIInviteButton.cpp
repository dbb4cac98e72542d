/*
 * Hides the invite button below the required reputation level whenever it is enabled, and
 * otherwise runs its pointer tween until it is disabled.
 */
#include "game/screens/hub/ScreenHubUIInviteButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/server/ServerController.h"

namespace sf
{

void ScreenHubUIInviteButton::RegisterType(TypeBuilder<ScreenHubUIInviteButton>& type)
{
    type.Field("pointerTrans", &ScreenHubUIInviteButton::_pointerTrans, "the pointer that bobs over the button");
}

void ScreenHubUIInviteButton::OnEnable()
{
    const ServerController* server = world().service<ServerController>();
    // Without a server the level counts as 0, so the button hides; level 2 hides it too, and 3 is
    // the first that shows it.
    const int level = server ? server->cachedData().currentReputationLevel() : 0;
    if (level < kRequiredReputationLevel)
    {
        gameObject().SetActive(false);
        return;
    }
    _pointerTween.Play(_pointerTrans.Get(), {0.0f, kPointerDistance}, kPointerDuration, eEase::InOutSine);
}

void ScreenHubUIInviteButton::OnDisable()
{
    _pointerTween.Stop();
}

} // namespace sf
