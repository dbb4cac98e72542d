#pragma once
// The speaker's portrait beside the box: two slots that take turns, so a new speaker slides in on the slot
// the last one did not use once the last one has slid out. A line by the same speaker keeps the portrait.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/ui/UIImage.h"
#include "game/screens/framework/ScreenUITransitions.h"

#include <string>

namespace sf
{

class ScreenDialogueUIPortrait final : public Component
{
public:
    enum class ePortraitType
    {
        None = 0,
        A = 1,
        B = 2
    };

    static void RegisterType(TypeBuilder<ScreenDialogueUIPortrait>& type);

    // Slides the current portrait out, then the character's in on the other slot.
    void SwapCharacter(const std::string& characterId);
    // Slides the current portrait out and leaves no slot in use.
    void HideCharacter();
    // A slide is moving, a portrait loading, or a swap has yet to start its slides.
    bool IsTransitioning() const;

    const std::string& currentCharacterId() const { return _currentCharacterId; }
    ePortraitType currentType() const { return _currentType; }
    UIImage* imageA() const { return _imageA.Get(); }
    UIImage* imageB() const { return _imageB.Get(); }

protected:
    void OnDestroy() override;

private:
    Task<> SwapCharacterAsync(std::string characterId);
    Task<> SlideOutCurrent();
    Task<> SlideInOther(std::string characterId);
    void LoadPortrait(UIImage& image, const std::string& characterId);
    ScreenUISlideOffScreenTransition* CurrentSlide() const;

    Ref<UIImage> _imageA;
    Ref<ScreenUISlideOffScreenTransition> _slideUiTransitionA;
    Ref<UIImage> _imageB;
    Ref<ScreenUISlideOffScreenTransition> _slideUiTransitionB;
    bool _isImageLoading = false;
    bool _isSwapping = false;
    ePortraitType _currentType = ePortraitType::None;
    std::string _currentCharacterId;
    TaskHandle _swapRoutine;
};

} // namespace sf
