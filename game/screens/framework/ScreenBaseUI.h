#pragma once
// A screen's canvas half: its canvas (drawing order), its canvas group (the input gate, closed from
// creation until the screen's activation enables input) and the layers authored for its content. Popups
// put a dimming overlay in the background layer, removed again as the screen goes out.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "game/ui/ColorOverlayUI.h"

namespace sf
{

class Canvas;
class CanvasGroup;
class ColorOverlayUI;

class ScreenBaseUI final : public Component
{
public:
    static constexpr float _kBackgroundFadeAlpha = 0.3f;
    static constexpr float _kBackgroundFadeSpeed = 2.0f;

    static void RegisterType(TypeBuilder<ScreenBaseUI>& type);

    void SetInteractable(bool value);
    bool IsInteractable() const;
    void SetSortingOrder(int sortingOrder);
    int sortingOrder() const;

    // A negative alpha keeps the colour's own.
    void CreateBackgroundColorOverlay(Color color, float alpha);
    Task<> RemoveBackgroundColorOverlay();
    bool isBackgroundColorOverlay() const { return _backgroundColorOverlay.Get() != nullptr; }
    ColorOverlayUI* backgroundColorOverlay() const { return _backgroundColorOverlay.Get(); }

    RectTransform* rectTransform() const { return _rectTransform; }
    RectTransform* contentTrans() const { return _contentTrans.Get(); }
    RectTransform* foregroundTrans() const { return _foregroundTrans.Get(); }
    RectTransform* backgroundTrans() const { return _backgroundTrans.Get(); }
    Canvas* canvas() const { return _canvas; }
    CanvasGroup* canvasGroup() const { return _canvasGroup; }

protected:
    void Awake() override;

private:
    Ref<RectTransform> _backgroundTrans;
    Ref<RectTransform> _contentTrans;
    Ref<RectTransform> _foregroundTrans;
    RectTransform* _rectTransform = nullptr;
    Canvas* _canvas = nullptr;
    CanvasGroup* _canvasGroup = nullptr;
    Ref<ColorOverlayUI> _backgroundColorOverlay;
};

} // namespace sf
