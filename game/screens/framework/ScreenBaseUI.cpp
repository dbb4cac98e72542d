/*
 * Binds the canvas components on the screen's own object and fades a dimming overlay in and out.
 * Until Awake has found them, the setters do nothing and the getters answer false or 0. The
 * overlay is made on demand, held in one Ref that the create and remove calls share, and destroyed
 * once its fade-out ends.
 */
#include "game/screens/framework/ScreenBaseUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ColorOverlayUI.h"

namespace sf
{

void ScreenBaseUI::RegisterType(TypeBuilder<ScreenBaseUI>& type)
{
    type.Field("backgroundTrans", &ScreenBaseUI::_backgroundTrans,
               "layer behind the content; holds the dimming overlay")
        .Field("contentTrans", &ScreenBaseUI::_contentTrans, "the screen's content")
        .Field("foregroundTrans", &ScreenBaseUI::_foregroundTrans, "layer above the content");
}

void ScreenBaseUI::Awake()
{
    GameObject& self = gameObject();
    _rectTransform = self.GetComponent<RectTransform>();
    _canvas = self.GetComponent<Canvas>();
    _canvasGroup = self.GetComponent<CanvasGroup>();
    // A missing group is added, so the input gate exists after Awake; a missing canvas is not, and
    // the sorting order is then ignored.
    if (_canvasGroup == nullptr)
        _canvasGroup = self.AddComponent<CanvasGroup>();
    _canvasGroup->SetInteractable(false);
}

void ScreenBaseUI::SetInteractable(bool value)
{
    if (_canvasGroup != nullptr)
        _canvasGroup->SetInteractable(value);
}

bool ScreenBaseUI::IsInteractable() const
{
    return _canvasGroup != nullptr && _canvasGroup->interactable();
}

void ScreenBaseUI::SetSortingOrder(int sortingOrder)
{
    if (_canvas != nullptr)
        _canvas->SetSortingOrder(sortingOrder);
}

int ScreenBaseUI::sortingOrder() const
{
    return _canvas ? _canvas->sortingOrder() : 0;
}

void ScreenBaseUI::CreateBackgroundColorOverlay(Color color, float alpha)
{
    // Zero counts as given: with a colour alpha of 0.8, passing 0.3 fades to 0.3, 0 to 0, and -1
    // to 0.8.
    if (alpha >= 0.0f)
        color.a = alpha;
    ColorOverlayUI* overlay = _backgroundColorOverlay.Get();
    // A second call recolours the overlay already there instead of stacking another, and its fade
    // starts from 0 again.
    if (overlay == nullptr)
    {
        GameObject* parent = _backgroundTrans ? &_backgroundTrans->gameObject() : &gameObject();
        GameObject* object = world().CreateObject("FadeOverlay", parent);
        object->AddComponent<RectTransform>();
        overlay = object->AddComponent<ColorOverlayUI>();
        _backgroundColorOverlay = overlay;
    }
    overlay->SetColor(color);
    // Returns at once; the fade runs on in the overlay's own task.
    overlay->StartTask(overlay->AlphaTransition(0.0f, color.a, _kBackgroundFadeSpeed), "Overlay.FadeIn");
}

Task<> ScreenBaseUI::RemoveBackgroundColorOverlay()
{
    Ref<ColorOverlayUI> overlayRef = _backgroundColorOverlay;
    // Let go before the wait: a second removal finds nothing to do, and an overlay asked for
    // during the fade is a new object that this task won't destroy.
    _backgroundColorOverlay.Reset();
    ColorOverlayUI* overlay = overlayRef.Get();
    if (overlay == nullptr)
        co_return;
    // Starting from the present alpha avoids a jump when the fade-in hasn't ended. The overlay may
    // go during the wait, so the Ref is asked again before destroying.
    co_await overlay->AlphaTransition(overlay->alpha(), 0.0f, _kBackgroundFadeSpeed);
    if (ColorOverlayUI* still = overlayRef.Get())
        still->gameObject().Destroy();
}

} // namespace sf
