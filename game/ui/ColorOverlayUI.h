#pragma once
// A flat colour over its whole parent that also swallows touches: the dimming behind popups. Fades are
// speed-based (alpha units per second).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITypes.h"

namespace sf
{

class ColorOverlayUI final : public Component
{
public:
    static void RegisterType(TypeBuilder<ColorOverlayUI>& type);

    void SetColor(Color color);
    float alpha() const;
    // Completes a running fade first; finishes when this one completes.
    Task<> AlphaTransition(float startingAlpha, float endingAlpha, float speed);
    // Completes and drops the running fade.
    void KillTweens();
    UIImage* image() const { return _image.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override { KillTweens(); }

private:
    Color _color = kColorBlack;
    Ref<UIImage> _image;
    TweenPtr _tween;
};

} // namespace sf
