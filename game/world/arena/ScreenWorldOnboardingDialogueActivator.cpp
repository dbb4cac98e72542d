/*
 * Shows a hint bubble whose text depends on the phase that activates it, and animates its scale in
 * and out. Content fills a list of group and dialogue id pairs; Activate looks up the calling
 * group there, sets the text and grows the bubble, while Deactivate shrinks it and hides the
 * object at the end. Both go through TweenScale, which keeps one tween at a time. The full scale
 * has to be remembered before the first tween changes it.
 */
#include "game/world/arena/ScreenWorldOnboardingDialogueActivator.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "game/content/TextDefs.h"
#include "game/cutscenes/DialogueDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/world/arena/ScreenWorldActivatorGroup.h"

#include <fmt/format.h>

namespace sf
{

namespace
{

// {"<id of a group object>": "<dialogue id>", ...}
void ReadPhaseDialogues(std::vector<std::pair<Ref<ScreenWorldActivatorGroup>, std::string>>& out, const Json& value,
                        LoadContext& ctx)
{
    if (!value.is_object())
        ctx.Fail("expected an object from group ids to dialogue ids, found " + DescribeJsonType(value));
    out.clear();
    // Sized first: each reference resolves into its slot once the whole document exists.
    out.resize(value.size());
    std::size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i)
    {
        if (!it.value().is_string())
            ctx.Fail("the dialogue id of \"" + it.key() + "\" must be a string");
        // The key is wrapped as a JSON value so that the reference codec can read it like an id
        // stored in an ordinary field.
        FieldCodec<Ref<ScreenWorldActivatorGroup>>::Read(out[i].first, Json(it.key()), ctx);
        out[i].second = it.value().get<std::string>();
    }
}

// The dialogue's first line as its text table has it; empty, with a warning, when there is none.
std::string FirstLineText(const std::string& dialogueId)
{
    const DialogueInfo* dialogue = DialogueDefs::GetDialogueInfo(dialogueId);
    if (dialogue == nullptr || dialogue->lineInfos.empty())
    {
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("Onboarding hint: the dialogue '{}' has no line to show", dialogueId));
        return {};
    }
    // A line whose text is not in the table gives an empty string, without the warning above.
    return TextDefs::GetText(eTextType::Dialogue, dialogueId, dialogue->lineInfos.front().textId).value_or("");
}

} // namespace

void ScreenWorldOnboardingDialogueActivator::RegisterType(TypeBuilder<ScreenWorldOnboardingDialogueActivator>& type)
{
    using Self = ScreenWorldOnboardingDialogueActivator;
    type.Inherits<ScreenWorldActivator>()
        .Field("_dialogueIdForActivePhase",
               std::function<void(Self&, const Json&, LoadContext&)>(
                   [](Self& self, const Json& value, LoadContext& ctx)
                   { ReadPhaseDialogues(self._dialogueIdForActivePhase, value, ctx); }),
               "the dialogue shown for each phase (the id of its group's object) that leads here")
        .Field("_dialogueText", &Self::_dialogueText, "the text that shows the line");
}

void ScreenWorldOnboardingDialogueActivator::Awake()
{
    RememberShownScale();
    // A hint activated before its Awake runs has to stay visible, hence the check.
    if (!_isActive)
        gameObject().SetActive(false);
}

void ScreenWorldOnboardingDialogueActivator::RememberShownScale()
{
    // Taken once only: after a shrink the local scale is zero, and reading it again would make the
    // bubble grow from zero to zero.
    if (!_shownScale)
        _shownScale = transform().localScale();
}

std::string
ScreenWorldOnboardingDialogueActivator::DialogueIdForPhase(const ScreenWorldActivatorGroup& contextGroup) const
{
    // The first entry for a group wins; a reference that resolves to nothing matches no group.
    for (const auto& [group, dialogueId] : _dialogueIdForActivePhase)
        if (group.Get() == &contextGroup)
            return dialogueId;
    return {};
}

void ScreenWorldOnboardingDialogueActivator::SetDialogueIdForPhase(ScreenWorldActivatorGroup& contextGroup,
                                                                   std::string dialogueId)
{
    _dialogueIdForActivePhase.emplace_back(&contextGroup, std::move(dialogueId));
}

void ScreenWorldOnboardingDialogueActivator::Activate(ScreenWorldActivatorGroup& activatorGroup)
{
    // Runs before the lookup, so a phase without an entry still goes through the base activation
    // but leaves the object, text and tween untouched.
    ScreenWorldActivator::Activate(activatorGroup);
    const std::string dialogueId = DialogueIdForPhase(activatorGroup);
    if (dialogueId.empty())
        return;
    // Needed here as well as in Awake, which may not have run yet: TweenScale dereferences the
    // stored scale and first sets the transform to zero.
    RememberShownScale();
    // Shown before the tween starts, because TweenScale jumps straight to the end on an object
    // that is inactive in the hierarchy.
    gameObject().SetActive(true);
    if (UIText* text = _dialogueText.Get())
        text->SetText(FirstLineText(dialogueId));
    TweenScale(glm::vec3(0.0f), *_shownScale, false);
}

void ScreenWorldOnboardingDialogueActivator::Deactivate(ScreenWorldActivatorGroup& activatorGroup)
{
    if (!_isActive)
        return;
    ScreenWorldActivator::Deactivate(activatorGroup);
    // Starts from the present scale, so a bubble caught halfway through growing shrinks from there
    // without a jump.
    TweenScale(transform().localScale(), glm::vec3(0.0f), true);
}

void ScreenWorldOnboardingDialogueActivator::TweenScale(glm::vec3 from, glm::vec3 to, bool hideAtEnd)
{
    // A shrink left running would fight over the scale and then hide a bubble that had been shown
    // again.
    if (_scaleTween)
        _scaleTween->Kill();
    _scaleTween.reset();
    transform().SetLocalScale(from);
    // A world without tweens (a tool, a bare test) jumps to the end.
    if (TweenManager::Find(world()) == nullptr || !gameObject().activeInHierarchy())
    {
        transform().SetLocalScale(to);
        if (hideAtEnd)
            gameObject().SetActive(false);
        return;
    }
    _scaleTween = TweenLocalScale(transform(), to, kScaleDuration);
    // OutBack overshoots the full scale slightly and settles back, which gives the pop; the shrink
    // keeps the default ease.
    if (!hideAtEnd)
        _scaleTween->SetEase(eEase::OutBack);
    else
    {
        // Held weakly, since the object may be destroyed before the tween completes.
        const Ref<GameObject> object(&gameObject());
        _scaleTween->OnComplete(
            [object]
            {
                if (GameObject* live = object.Get())
                    live->SetActive(false);
            });
    }
}

} // namespace sf
