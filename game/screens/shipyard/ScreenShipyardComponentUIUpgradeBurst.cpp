/*
 * Plays a one-shot flash by tweening a progress value from 0 to 1 and turning it into scale and
 * opacity in Show. The object is inactive except while playing: Play activates it, and completion
 * hides it again before raising the stopped event.
 */
#include "game/screens/shipyard/ScreenShipyardComponentUIUpgradeBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIGraphic.h"

#include <glm/glm.hpp>

namespace sf
{

void ScreenShipyardComponentUIUpgradeBurst::RegisterType(TypeBuilder<ScreenShipyardComponentUIUpgradeBurst>& type)
{
    type.Field("duration", &ScreenShipyardComponentUIUpgradeBurst::_duration, "seconds")
        .Field("startScale", &ScreenShipyardComponentUIUpgradeBurst::_startScale, "scale at the start")
        .Field("endScale", &ScreenShipyardComponentUIUpgradeBurst::_endScale, "scale when it has faded")
        .Field("startAlpha", &ScreenShipyardComponentUIUpgradeBurst::_startAlpha, "opacity at the start");
}

void ScreenShipyardComponentUIUpgradeBurst::Awake()
{
    gameObject().SetActive(false);
}

void ScreenShipyardComponentUIUpgradeBurst::OnDestroy()
{
    // The tween's callbacks capture this, so it must not outlive the component.
    if (_tween)
        _tween->Kill();
    _tween = nullptr;
}

void ScreenShipyardComponentUIUpgradeBurst::Play()
{
    if (_tween)
        _tween->Kill();
    gameObject().SetActive(true);
    // Applies the starting look right away, so a replay doesn't begin with the faded end state of
    // the last run.
    Show(0.0f);
    _tween = TweenValue(world(), 0.0f, 1.0f, _duration, [this](float t) { Show(t); });
    _tween->OnComplete(
        [this]
        {
            // Cleared before the event, so a listener sees isPlaying() as false and may call Play
            // again.
            _tween = nullptr;
            gameObject().SetActive(false);
            _stoppedEvent.Raise();
        });
}

void ScreenShipyardComponentUIUpgradeBurst::Show(float t)
{
    // With the default fields, t = 0.5 gives scale 1.0 and alpha 0.5.
    const float scale = glm::mix(_startScale, _endScale, t);
    gameObject().transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    if (auto* graphic = gameObject().GetComponent<UIGraphic>())
    {
        Color color = graphic->color();
        color.a = _startAlpha * (1.0f - t);
        graphic->SetColor(color);
    }
}

} // namespace sf
