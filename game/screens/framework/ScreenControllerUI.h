#pragma once
// The full-screen fade image above every screen, on the controller's overlay canvas. One fade runs at a
// time: starting another completes the running one first, so whoever waits on it resumes.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITypes.h"

namespace sf
{

class ScreenControllerUI final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenControllerUI>& type);

    void SetFade(Color color, float startingAlpha);
    // Finishes when the fade does (or when a later fade completes it).
    Task<> FadeTransition(Color color, float startingAlpha, float endingAlpha, float duration);
    void ClearFade();
    void KillFadeTweens();

    UIImage* fadeImage() const { return _fadeImage.Get(); }
    bool isFading() const { return _fadeTween && _fadeTween->isActive(); }

protected:
    void OnDestroy() override { KillFadeTweens(); }

private:
    void ShowFade(Color color, float alpha);

    Ref<UIImage> _fadeImage;
    TweenPtr _fadeTween;
};

} // namespace sf
