/*
 * Runs a portrait swap as one task with two awaited steps: the slot in use slides out, then the
 * other slot is loaded and slid in. `_currentType` ties the steps together, since it tells which
 * slide to move out and which slot comes next. Starting or hiding stops the task already running,
 * so two swaps never move the slots at once. The two flags cover the moments when neither slide
 * reports movement.
 */
#include "game/cutscenes/ScreenDialogueUIPortrait.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UIImage.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/framework/ScreenUITransitions.h"
#include "game/users/CharacterDefs.h"

#include <fmt/format.h>

namespace sf
{

void ScreenDialogueUIPortrait::RegisterType(TypeBuilder<ScreenDialogueUIPortrait>& type)
{
    using Self = ScreenDialogueUIPortrait;
    type.Field("_imageA", &Self::_imageA, "the first portrait slot")
        .Field("_slideUiTransitionA", &Self::_slideUiTransitionA, "slides the first slot in and out")
        .Field("_imageB", &Self::_imageB, "the second portrait slot")
        .Field("_slideUiTransitionB", &Self::_slideUiTransitionB, "slides the second slot in and out");
}

void ScreenDialogueUIPortrait::SwapCharacter(const std::string& characterId)
{
    // Taken at once, so the next line's check sees the speaker even before the slides begin.
    _currentCharacterId = characterId;
    _isSwapping = true;
    // The earlier routine has to end before its handle is replaced; otherwise both would go on
    // changing `_currentType` and the slots.
    _swapRoutine.Stop();
    _swapRoutine = StartTask(SwapCharacterAsync(characterId), "ScreenDialogueUIPortrait.Swap");
}

void ScreenDialogueUIPortrait::HideCharacter()
{
    _swapRoutine.Stop();
    // The stopped routine no longer reaches the line that clears this flag, so without the reset
    // `IsTransitioning` would stay true.
    _isSwapping = false;
    _isImageLoading = false;
    if (ScreenUISlideOffScreenTransition* slide = CurrentSlide())
        slide->TransitionOut();
    // Comes after the slide-out because `CurrentSlide` picks the slide by this value and gives
    // null for None.
    _currentType = ePortraitType::None;
}

bool ScreenDialogueUIPortrait::IsTransitioning() const
{
    const ScreenUISlideOffScreenTransition* a = _slideUiTransitionA.Get();
    const ScreenUISlideOffScreenTransition* b = _slideUiTransitionB.Get();
    return _isSwapping || _isImageLoading || (a != nullptr && a->isTransitioning()) ||
           (b != nullptr && b->isTransitioning());
}

ScreenUISlideOffScreenTransition* ScreenDialogueUIPortrait::CurrentSlide() const
{
    switch (_currentType)
    {
    case ePortraitType::A:
        return _slideUiTransitionA.Get();
    case ePortraitType::B:
        return _slideUiTransitionB.Get();
    case ePortraitType::None:
        break;
    }
    return nullptr;
}

// Takes the id by value: the coroutine is still running after `SwapCharacter` has returned, when a
// reference to the caller's string could dangle.
Task<> ScreenDialogueUIPortrait::SwapCharacterAsync(std::string characterId)
{
    co_await SlideOutCurrent();
    co_await SlideInOther(std::move(characterId));
    _isSwapping = false;
}

Task<> ScreenDialogueUIPortrait::SlideOutCurrent()
{
    if (ScreenUISlideOffScreenTransition* slide = CurrentSlide())
        co_await slide->TransitionOutAsync();
}

Task<> ScreenDialogueUIPortrait::SlideInOther(std::string characterId)
{
    // From None or B the next slot is A, from A it is B: three swaps in a row use A, B, A, and the
    // first swap after a hide starts at A again.
    const bool toB = _currentType == ePortraitType::A;
    UIImage* image = toB ? _imageB.Get() : _imageA.Get();
    ScreenUISlideOffScreenTransition* slide = toB ? _slideUiTransitionB.Get() : _slideUiTransitionA.Get();
    // Switched before the slide-in is awaited, so a hide or a new swap during it moves the
    // incoming slot out.
    _currentType = toB ? ePortraitType::B : ePortraitType::A;
    if (image != nullptr)
        LoadPortrait(*image, characterId);
    if (slide != nullptr)
        co_await slide->TransitionInAsync();
}

void ScreenDialogueUIPortrait::LoadPortrait(UIImage& image, const std::string& characterId)
{
    _isImageLoading = true;
    // Cleared first, so a character without a portrait does not show the one this slot held
    // before.
    image.SetSprite({});
    const CharacterInfo* character = CharacterDefs::GetCharacterInfo(characterId);
    if (character == nullptr || character->portraitReference().empty())
        DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                            fmt::format("Dialogue portrait: no portrait for the character \"{}\"", characterId));
    else
    {
        image.SetSprite(character->portraitReference());
        image.SetNativeSize();
    }
    // An empty slot slides in as nothing rather than as a blank frame.
    image.SetEnabled(!image.sprite().empty());
    _isImageLoading = false;
}

void ScreenDialogueUIPortrait::OnDestroy()
{
    if (UIImage* a = _imageA.Get())
        a->SetSprite({});
    if (UIImage* b = _imageB.Get())
        b->SetSprite({});
}

} // namespace sf
