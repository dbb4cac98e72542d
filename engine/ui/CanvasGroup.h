#pragma once
// Alpha and input for a whole branch of UI: the alphas of nested groups multiply, and a group that is not
// interactable (or that does not block raycasts) silences everything under it unless a group below
// ignores its parents. Every change is announced through the UI system's canvasGroupChangedEvent, which
// is how buttons keep their input gate up to date.

#include "engine/core/Component.h"

namespace sf
{

class CanvasGroup final : public Component
{
public:
    static void RegisterType(TypeBuilder<CanvasGroup>& type);

    float alpha() const { return _alpha; }
    bool interactable() const { return _interactable; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetAlpha(float alpha);
    void SetInteractable(bool value);
    void SetBlocksRaycasts(bool value);
    void SetIgnoreParentGroups(bool value);

    // The alpha of everything under `object`: the product of the enabled groups above it.
    static float EffectiveAlpha(const class GameObject& object);
    // Whether the groups above `object` let it take input (interactable and blocking raycasts).
    static bool AllowsInteraction(const class GameObject& object);
    static bool BlocksRaycasts(const class GameObject& object);

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace sf
