/*
 * Implements the chest screen's three views, each paced by a timeline. A view's starting call
 * activates its object, prepares what is shown, then rewinds and plays the director; markers or
 * the director's stop move the view on, and its finished event tells the screen to continue.
 * Connections are made in OnEnable and dropped in OnDisable, so an object has to be active before
 * its director plays. Where a director is missing, each view takes the next step at once, so the
 * sequence can still reach its end.
 */
#include "game/screens/hub/ScreenChestRewardsStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/timeline/TimelineDirector.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollRect.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioController.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/screens/hub/ScreenChestRewardsEntry.h"
#include "game/server/ServerController.h"
#include "game/ui/ButtonGenericImageAndText.h"

#include <glm/gtc/quaternion.hpp>

namespace sf
{
namespace
{
void PlayRewardSound(World& world)
{
    // Restarts the playing sample rather than stacking a second voice.
    if (AudioController* audio = world.service<AudioController>())
        audio->PlaySFX(eAudioSfxName::IndividualRewardSfx, eAudioSfxPlayMode::SkipToStart);
}
// The pointer leads into data held by the server controller, so it is fetched for each use and not
// kept. It is null without that service, and the views then show no cards.
const ServerCachedData* CachedData(World& world)
{
    const ServerController* server = world.service<ServerController>();
    return server ? &server->cachedData() : nullptr;
}
} // namespace

// The angle follows the frame time, so the speed does not depend on the frame rate: 30 degrees per
// second over a frame of 0.02 s turns the rays by 0.6 degrees.
void TurnStarburst(RectTransform* starburst, float degreesPerSecond, float deltaTime)
{
    if (starburst == nullptr)
        return;
    Transform& transform = starburst->transform();
    const glm::quat turn = glm::angleAxis(glm::radians(degreesPerSecond * deltaTime), glm::vec3(0.0f, 0.0f, 1.0f));
    // Multiplying on the right turns the rays about their own z axis, onward from where the last
    // frame left them.
    transform.SetLocalRotation(transform.localRotation() * turn);
}

void ScreenChestRewardsStateChestOpening::RegisterType(TypeBuilder<ScreenChestRewardsStateChestOpening>& type)
{
    type.Field("_starburstTransform", &ScreenChestRewardsStateChestOpening::_starburstTransform,
               "the rays turning behind the chest")
        .Field("_chestTransform", &ScreenChestRewardsStateChestOpening::_chestTransform, "what drops in and shakes")
        .Field("_chestClosedImage", &ScreenChestRewardsStateChestOpening::_chestClosedImage, "the closed chest")
        .Field("_chestOpenImage", &ScreenChestRewardsStateChestOpening::_chestOpenImage, "the open chest")
        .Field("_director", &ScreenChestRewardsStateChestOpening::_director, "plays the opening")
        .Field("_animateInSeconds", &ScreenChestRewardsStateChestOpening::_animateInSeconds,
               "the chest's drop and scale in")
        .Field("_shakeSeconds", &ScreenChestRewardsStateChestOpening::_shakeSeconds, "the shake before it opens")
        .Field("_shakeStrength", &ScreenChestRewardsStateChestOpening::_shakeStrength, "canvas units");
}

void ScreenChestRewardsStateChestOpening::OnEnable()
{
    _connections.clear();
    if (TimelineDirector* director = _director.Get())
    {
        _connections.push_back(director->markerEvent().Subscribe([this](TimelineDirector&, const TimelineMarker& marker)
                                                                 { MarkerHandler(marker); }));
        _connections.push_back(director->stoppedEvent().Subscribe([this](TimelineDirector&) { StoppedHandler(); }));
    }
}

// Also runs when SetState(None) switches the object off. Killing the tweens keeps them from moving
// a hidden chest, and AnimateIn sets the scale anew at the next showing.
void ScreenChestRewardsStateChestOpening::OnDisable()
{
    _connections.clear();
    for (TweenPtr& tween : _tweens)
        tween->Kill();
    _tweens.clear();
}

void ScreenChestRewardsStateChestOpening::Update()
{
    TurnStarburst(_starburstTransform.Get(), _kStarburstRotationSpeed, world().time().deltaTime);
}

void ScreenChestRewardsStateChestOpening::AnimateIn(const std::string& chestAssetId)
{
    // Activation comes first, because OnEnable connects the handlers that the director's markers
    // and stop must reach.
    gameObject().SetActive(true);
    // Set before the director plays, since the marker that ends the drop is accepted in this state
    // alone.
    _state = eState::AnimatingIn;
    if (UIImage* closed = _chestClosedImage.Get())
    {
        // An id of "ChestGold" would give "ChestGoldClosedLargeSprite" here and
        // "ChestGoldOpenLargeSprite" below.
        closed->SetSprite(chestAssetId + "ClosedLargeSprite");
        closed->gameObject().SetActive(true);
    }
    if (UIImage* open = _chestOpenImage.Get())
    {
        open->SetSprite(chestAssetId + "OpenLargeSprite");
        open->gameObject().SetActive(false);
    }
    if (RectTransform* chest = _chestTransform.Get())
    {
        // The tween starts from the current scale, so an earlier showing's full size has to be
        // undone first.
        chest->transform().SetLocalScale(glm::vec3(0.0f));
        TweenPtr in = TweenLocalScale(chest->transform(), glm::vec3(1.0f), _animateInSeconds);
        in->SetEase(eEase::OutBack);
        _tweens.push_back(in);
    }
    if (TimelineDirector* director = _director.Get())
    {
        director->Rewind();
        director->Play();
    }
    else
    {
        // Without a timeline the chest waits for its tap and opens at once.
        _state = eState::AwaitingInput;
    }
}

// The screen sets AwaitingRewards once the opening has finished and None when the rewards take
// over. None deactivates the object, so the connections and tweens go with it.
void ScreenChestRewardsStateChestOpening::SetState(eState state)
{
    _state = state;
    if (state == eState::None)
        gameObject().SetActive(false);
}

// Only a chest that has landed takes the tap; a second tap during the burst finds AnimatingOut and
// does nothing.
void ScreenChestRewardsStateChestOpening::Tap()
{
    if (_state != eState::AwaitingInput)
        return;
    // Set before the director resumes, because StoppedHandler ignores a stop in any other state.
    _state = eState::AnimatingOut;
    // The timeline was paused when the chest landed, so it plays on from there. Without one the
    // opening finishes within this call.
    if (TimelineDirector* director = _director.Get())
        director->Resume();
    else
        StoppedHandler();
}

void ScreenChestRewardsStateChestOpening::MarkerHandler(const TimelineMarker& marker)
{
    // The state check keeps this marker from pausing the timeline again after the tap, which would
    // leave the opening without its stop.
    if (marker.name == _kTimelineReceiverIdAnimatingInFinishedKey && _state == eState::AnimatingIn)
    {
        _state = eState::AwaitingInput;
        // Holds the timeline until Tap resumes it, however long the player waits.
        if (TimelineDirector* director = _director.Get())
            director->Pause();
    }
    else if (marker.name == kShakeMarker)
    {
        // The shake is half as strong vertically: a strength of 20 moves the chest by 20 sideways
        // and 10 up and down.
        if (RectTransform* chest = _chestTransform.Get())
            _tweens.push_back(ShakeLocalPosition(
                chest->transform(), glm::vec3(_shakeStrength, _shakeStrength * 0.5f, 0.0f), _shakeSeconds, 14));
    }
    else if (marker.name == kOpenMarker)
    {
        if (UIImage* closed = _chestClosedImage.Get())
            closed->gameObject().SetActive(false);
        if (UIImage* open = _chestOpenImage.Get())
            open->gameObject().SetActive(true);
        // The punch works on x and y only and lasts 0.4 s, which covers the swap of the two
        // pictures.
        if (RectTransform* chest = _chestTransform.Get())
            _tweens.push_back(PunchLocalScale(chest->transform(), glm::vec3(0.25f, 0.25f, 0.0f), 0.4f, 6));
    }
}

// Reached from the director's stop, or straight from Tap when there is no director. A stop before
// the tap is not the end of the opening, so it raises nothing.
void ScreenChestRewardsStateChestOpening::StoppedHandler()
{
    if (_state != eState::AnimatingOut)
        return;
    // Kept as the last step: the handler may go through TryProgress and deactivate this object
    // before the raise returns.
    _finishedEvent.Raise();
}

void ScreenChestRewardsStateIndividualRewards::RegisterType(TypeBuilder<ScreenChestRewardsStateIndividualRewards>& type)
{
    type.Field("_starburstTransform", &ScreenChestRewardsStateIndividualRewards::_starburstTransform,
               "the rays turning behind the reward")
        .Field("_entryParent", &ScreenChestRewardsStateIndividualRewards::_entryParent, "where the entry stands")
        .Field("_director", &ScreenChestRewardsStateIndividualRewards::_director, "paces each reward")
        .Method("FinishReward", &ScreenChestRewardsStateIndividualRewards::FinishReward);
}

void ScreenChestRewardsStateIndividualRewards::OnEnable()
{
    // The end of the timeline is what allows the next tap, so a card can't be skipped while its
    // timeline still plays.
    if (TimelineDirector* director = _director.Get())
        _stopped = director->stoppedEvent().Subscribe([this](TimelineDirector&) { _isAwaitingInput = true; });
}

void ScreenChestRewardsStateIndividualRewards::OnDisable()
{
    _stopped = {};
    // This is how the last card goes away, since neither Tap nor FinishReward releases it.
    ReleaseDisplayedEntry();
}

void ScreenChestRewardsStateIndividualRewards::Update()
{
    TurnStarburst(_starburstTransform.Get(), _kStarburstRotationSpeed, world().time().deltaTime);
}

void ScreenChestRewardsStateIndividualRewards::Show(std::vector<std::shared_ptr<const RewardResult>> rewardResults)
{
    _rewardResults = std::move(rewardResults);
    gameObject().SetActive(true);
    // ShowNextReward advances the index before reading it, so -1 makes the first card that of
    // index 0.
    _displayingInventoryEntryIndex = -1;
    ShowNextReward();
}

void ScreenChestRewardsStateIndividualRewards::ShowNextReward()
{
    // Cleared before the timeline restarts, so that taps are ignored again until this card's
    // timeline has stopped.
    _isAwaitingInput = false;
    ++_displayingInventoryEntryIndex;
    PlayRewardSound(world());
    // The previous card is released before the next one is loaded, so they do not stand on the
    // same spot together.
    ReleaseDisplayedEntry();
    const auto index = static_cast<std::size_t>(_displayingInventoryEntryIndex);
    const RewardResult* reward = index < _rewardResults.size() ? _rewardResults[index].get() : nullptr;
    GameObject* parent = _entryParent.Get() ? _entryParent.Get() : &gameObject();
    const ServerCachedData* cache = CachedData(world());
    // With no reward, cache or entry the place stays empty, but the timeline below still runs, so
    // the player can tap on to the next one.
    if (reward != nullptr && cache != nullptr)
        if (ScreenChestRewardsEntry* entry = ScreenChestRewardsEntry::LoadEntry(reward->type, *parent))
        {
            entry->SetRewardData(*reward, *cache);
            entry->AnimateIn();
            _displayedEntry = entry;
        }
    if (TimelineDirector* director = _director.Get())
    {
        director->Rewind();
        director->Play();
    }
    else
    {
        _isAwaitingInput = true;
    }
}

void ScreenChestRewardsStateIndividualRewards::Tap()
{
    if (!_isAwaitingInput)
        return;
    // With three rewards the indexes 0 and 1 lead to another card and 2 finishes. The size is cast
    // to a signed type first, so an empty list gives -1 and not a huge unsigned number, and the
    // tap finishes.
    if (_displayingInventoryEntryIndex < static_cast<std::int32_t>(_rewardResults.size()) - 1)
    {
        ShowNextReward();
        return;
    }
    // Cleared before the event, so a further tap can't raise it a second time.
    _isAwaitingInput = false;
    _finishedEvent.Raise();
}

// Ends the view whatever is left of the list, while Tap goes through every card first.
// RegisterType exposes it under this name as a string, which a rename has to take into account.
void ScreenChestRewardsStateIndividualRewards::FinishReward()
{
    _isAwaitingInput = false;
    _finishedEvent.Raise();
}

void ScreenChestRewardsStateIndividualRewards::ReleaseDisplayedEntry()
{
    // The reference may be empty already, before the first card or when the object is gone; then
    // there is nothing to release.
    if (ScreenChestRewardsEntry* entry = _displayedEntry.Get())
        AssetLoader::ReleaseInstantiate(&entry->gameObject());
    _displayedEntry.Reset();
}

void ScreenChestRewardsStateAllRewards::RegisterType(TypeBuilder<ScreenChestRewardsStateAllRewards>& type)
{
    type.Field("_titleText", &ScreenChestRewardsStateAllRewards::_titleText, "the heading")
        .Field("_continueButton", &ScreenChestRewardsStateAllRewards::_continueButton, "back to the hub")
        .Field("_director", &ScreenChestRewardsStateAllRewards::_director, "brings in the title and the button")
        .Field("_scrollRect", &ScreenChestRewardsStateAllRewards::_scrollRect, "the entries go under its content");
}

// Run at each Show, so the captions are looked up afresh. A text that is not found leaves its
// caption blank.
void ScreenChestRewardsStateAllRewards::SetCaptions()
{
    auto text = [](const char* id)
    { return TextDefs::GetText(eTextType::General, eTextGeneral::ScreenChestRewards, id).value_or(""); };
    if (UIText* title = _titleText.Get())
        title->SetText(text("ScreenChestRewardAllRewardsTitle"));
    if (ButtonGenericImageAndText* button = _continueButton.Get())
        button->SetText(text("ScreenChestRewardAllRewardsButtonTitle"));
}

void ScreenChestRewardsStateAllRewards::OnEnable()
{
    _connections.clear();
    if (ButtonGenericImageAndText* button = _continueButton.Get())
        _connections.push_back(button->AddListener([this] { _finishedEvent.Raise(); }));
    if (TimelineDirector* director = _director.Get())
        _connections.push_back(director->markerEvent().Subscribe(
            [this](TimelineDirector&, const TimelineMarker& marker)
            {
                // The markers only scale up what Show has shrunk to zero; a marker for a missing
                // title or button is passed over.
                if (marker.name == kTitleInMarker && _titleText.Get())
                    PopIn(_titleText.Get()->transform());
                else if (marker.name == kButtonInMarker && _continueButton.Get())
                    PopIn(_continueButton.Get()->transform());
            }));
}

void ScreenChestRewardsStateAllRewards::OnDisable()
{
    _connections.clear();
    for (TweenPtr& tween : _tweens)
        tween->Kill();
    _tweens.clear();
}

// Disabling this view keeps its cards, unlike the single-reward view, so they are released here or
// by the next Show.
void ScreenChestRewardsStateAllRewards::OnDestroy()
{
    ReleaseEntries();
}

// Grows from the current scale, so the caller has to set it to zero beforehand for the effect to
// be seen.
void ScreenChestRewardsStateAllRewards::PopIn(Transform& transform)
{
    TweenPtr in = TweenLocalScale(transform, glm::vec3(1.0f), ScreenChestRewardsEntry::_kAnimationInDuration);
    in->SetEase(eEase::OutBack);
    _tweens.push_back(in);
}

void ScreenChestRewardsStateAllRewards::Show(const std::vector<std::shared_ptr<const RewardResult>>& rewardResults)
{
    gameObject().SetActive(true);
    SetCaptions();
    // Cards from an earlier showing would otherwise stay under the same parent and count towards
    // the layout below.
    ReleaseEntries();
    UIScrollRect* scroll = _scrollRect.Get();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    GameObject* parent = content ? &content->gameObject() : &gameObject();
    const ServerCachedData* cache = CachedData(world());
    for (const auto& reward : rewardResults)
    {
        if (reward == nullptr || cache == nullptr)
            continue;
        ScreenChestRewardsEntry* entry = ScreenChestRewardsEntry::LoadEntry(reward->type, *parent);
        if (entry == nullptr)
            continue;
        entry->SetRewardData(*reward, *cache);
        // Hidden at once, because the animation starts only after every card is loaded and the row
        // has been laid out.
        entry->transform().SetLocalScale(glm::vec3(0.0f));
        _displayedEntries.emplace_back(entry);
    }
    // A short row stands centred and still; a long one starts at the left and scrolls.
    const bool centred = static_cast<int>(_displayedEntries.size()) <= _scrollRectCenteredMaxCount;
    if (content != nullptr)
    {
        // Pivot and anchors share one point, so the zero position below puts the content's centre
        // on its parent's centre, or the middle of its left edge on the parent's left edge. It
        // also undoes any scrolling from before.
        const glm::vec2 anchor = centred ? glm::vec2(0.5f, 0.5f) : glm::vec2(0.0f, 0.5f);
        content->SetPivot(anchor);
        content->SetAnchors(anchor, anchor);
        content->SetAnchoredPosition(glm::vec2(0.0f));
    }
    if (scroll != nullptr)
        scroll->SetHorizontal(!centred);
    PlayRewardSound(world());
    // The delay grows with the index: with a pause of 0.1 s the first three cards start at 0, 0.1
    // and 0.2 s.
    for (std::size_t i = 0; i < _displayedEntries.size(); ++i)
        if (ScreenChestRewardsEntry* entry = _displayedEntries[i].Get())
            entry->AnimateIn(_entryAnimateInPause * static_cast<float>(i));
    // Title and button are of different classes, so the list names their common base. They stay at
    // zero scale until their markers arrive, or until the branch without a director pops them in.
    for (Component* scaled : std::initializer_list<Component*>{_titleText.Get(), _continueButton.Get()})
        if (scaled != nullptr)
            scaled->transform().SetLocalScale(glm::vec3(0.0f));
    if (TimelineDirector* director = _director.Get())
    {
        director->Rewind();
        director->Play();
    }
    else
    {
        for (Component* scaled : std::initializer_list<Component*>{_titleText.Get(), _continueButton.Get()})
            if (scaled != nullptr)
                PopIn(scaled->transform());
    }
}

// Cards whose objects are gone are left out, so the result may be shorter than the stored list and
// its indexes need not match.
std::vector<ScreenChestRewardsEntry*> ScreenChestRewardsStateAllRewards::displayedEntries() const
{
    std::vector<ScreenChestRewardsEntry*> live;
    for (const Ref<ScreenChestRewardsEntry>& entry : _displayedEntries)
        if (ScreenChestRewardsEntry* e = entry.Get())
            live.push_back(e);
    return live;
}

void ScreenChestRewardsStateAllRewards::ReleaseEntries()
{
    for (Ref<ScreenChestRewardsEntry>& entry : _displayedEntries)
        if (ScreenChestRewardsEntry* live = entry.Get())
            AssetLoader::ReleaseInstantiate(&live->gameObject());
    // Clearing the list after the release makes a repeated call do nothing, as when OnDestroy
    // follows an earlier release.
    _displayedEntries.clear();
}

} // namespace sf
