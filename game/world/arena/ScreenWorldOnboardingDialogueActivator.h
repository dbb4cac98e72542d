#pragma once
// A tutorial hint bubble: when activated from a phase that has a dialogue in its map, it shows its object
// with that dialogue's first line (as the dialogue's content names it) and pops it in; deactivating shrinks it away and
// hides it. A phase with no entry leaves it hidden. Unlike the other kinds it re-runs Activate while already active (a
// later phase may swap the line); only Deactivate checks the flag. The object is hidden when the arena starts.

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIText.h"
#include "game/world/arena/ScreenWorldActivator.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sf
{

class ScreenWorldOnboardingDialogueActivator final : public ScreenWorldActivator
{
public:
    static constexpr float kScaleDuration = 0.5f;

    static void RegisterType(TypeBuilder<ScreenWorldOnboardingDialogueActivator>& type);

    void Activate(ScreenWorldActivatorGroup& activatorGroup) override;
    void Deactivate(ScreenWorldActivatorGroup& activatorGroup) override;

    // Empty when the phase has no entry.
    std::string DialogueIdForPhase(const ScreenWorldActivatorGroup& contextGroup) const;
    void SetDialogueIdForPhase(ScreenWorldActivatorGroup& contextGroup, std::string dialogueId);
    UIText* dialogueText() const { return _dialogueText.Get(); }
    void SetDialogueText(UIText* text) { _dialogueText = text; }

protected:
    void Awake() override;

private:
    void RememberShownScale();
    void TweenScale(glm::vec3 from, glm::vec3 to, bool hideAtEnd);

    std::vector<std::pair<Ref<ScreenWorldActivatorGroup>, std::string>> _dialogueIdForActivePhase;
    Ref<UIText> _dialogueText;
    std::optional<glm::vec3> _shownScale;
    TweenPtr _scaleTween;
};

} // namespace sf
