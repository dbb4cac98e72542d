/*
 * Turns one call into a staggered burst of icons that fly to a target and then destroy themselves.
 * Spew only queues entries stamped with a due time on the component's own clock. Update advances
 * that clock, and SpawnDue hands the entries that have come due to SpawnIcon, which builds the
 * object and one tween sequence for its whole life. The sequences call back into this component,
 * so they are kept in a map and killed in OnDestroy.
 */
#include "game/ui/IconSpewUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/content/RandomSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace sf
{

void IconSpewUI::RegisterType(TypeBuilder<IconSpewUI>& type)
{
    type.Field("iconSprite", &IconSpewUI::_iconSprite, "the sprite of every icon")
        .Field("iconParentTransform", &IconSpewUI::_iconParentTransform, "where the icons are made")
        .Field("targetTransform", &IconSpewUI::_targetTransform, "where they fly to")
        .Field("targetHitEvent", &IconSpewUI::_targetHitEvent, "called when the first icon arrives")
        .Field("displayAmountMultiplier", &IconSpewUI::_displayAmountMultiplier, "icons per unit of the amount")
        .Field("displayAmountMin", &IconSpewUI::_displayAmountMin, "fewest icons")
        .Field("displayAmountMax", &IconSpewUI::_displayAmountMax, "most icons")
        .Field("spawnInRadius", &IconSpewUI::_spawnInRadius, "how far the burst throws them");
}

int IconSpewUI::IconCount(float displayAmount, float multiplier, int min, int max)
{
    // The clamp is done in float, before the cast, so a huge amount cannot overflow the int. The
    // cast then drops the fraction: with a multiplier of 1 and limits 1 to 10, 3.7 gives 3, 250
    // gives 10 and 0 still gives 1.
    const float scaled = std::clamp(displayAmount * multiplier, static_cast<float>(min), static_cast<float>(max));
    return static_cast<int>(scaled);
}

void IconSpewUI::Spew(float displayAmount, glm::vec2 startPosition, float duration)
{
    const int count = IconCount(displayAmount, _displayAmountMultiplier, _displayAmountMin, _displayAmountMax);
    // At clock 2.0 a count of 3 is due at 2.0, 2.06 and 2.12. Only entry 0 is marked first, so
    // each call raises the hit event for one icon, however many it queues.
    for (int i = 0; i < count; ++i)
        _pending.push_back(Pending{_clock + kSpawnInterval * static_cast<float>(i), startPosition, duration, i == 0});
    // The first icon appears at once.
    SpawnDue();
}

void IconSpewUI::Update()
{
    _clock += time().deltaTime;
    SpawnDue();
}

void IconSpewUI::SpawnDue()
{
    // Due entries are moved out before any icon is made, so a Spew call reached from SpawnIcon
    // cannot grow _pending in the middle of the erase.
    std::vector<Pending> due;
    std::erase_if(_pending,
                  [&](const Pending& p)
                  {
                      // The small tolerance absorbs rounding in the summed frame times, which
                      // could otherwise leave an icon waiting one more frame.
                      if (p.at > _clock + 1e-5f)
                          return false;
                      due.push_back(p);
                      return true;
                  });
    for (const Pending& p : due)
        SpawnIcon(p);
}

void IconSpewUI::SpawnIcon(const Pending& pending)
{
    RectTransform* parent = _iconParentTransform.Get();
    if (parent == nullptr)
        parent = gameObject().GetComponent<RectTransform>();
    // With no parent the icon is dropped, and if it was the first one, its hit event is dropped
    // with it.
    if (parent == nullptr)
        return;
    GameObject* icon = world().CreateObject("SpewIcon", &parent->gameObject());
    auto* rect = icon->AddComponent<RectTransform>();
    auto* image = icon->AddComponent<UIImage>();
    image->SetSprite(_iconSprite);
    image->SetRaycastTarget(false);
    image->SetNativeSize();
    rect->SetAsFirstSibling();
    rect->SetPosition(pending.start);
    icon->transform().SetLocalScale(glm::vec3(0.0f));

    std::uniform_real_distribution<float> angle(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float a = angle(RandomSource::shared());
    // The point lies on the circle, not inside it: a start of (100, 100), radius 50 and angle 0
    // give (150, 100).
    const glm::vec2 burst = pending.start + glm::vec2(std::cos(a), std::sin(a)) * _spawnInRadius;
    const RectTransform* target = _targetTransform.Get();
    // The target is read now: an icon flies to where the counter was when the burst began.
    const glm::vec2 destination = target ? target->position() : pending.start;
    const float d = pending.duration;

    auto sequence = CreateSequence(world());
    // For a duration of 2 s the burst move ends at 0.2 s and the joined scale-in at 0.4 s; the
    // flight runs from 0.9 s to 1.9 s, and the icon is gone at 2.3 s.
    sequence->Append(TweenCanvasPosition(*rect, burst, d * 0.1f))
        .Join(TweenLocalScale(icon->transform(), glm::vec3(1.0f), d * 0.2f))
        .AppendInterval(d * 0.25f)
        .Append(TweenCanvasPosition(*rect, destination, d * 0.5f));
    if (pending.first)
        sequence->AppendCallback(
            [this]
            {
                _targetHitEvent.Invoke();
                _targetHitCodeEvent.Raise();
            });
    // The callback holds a Ref, not the raw pointer, because the icon may be destroyed by
    // something else, such as its parent going away, before the sequence ends.
    Ref<GameObject> iconRef(icon);
    sequence->Append(TweenLocalScale(icon->transform(), glm::vec3(0.0f), d * 0.2f))
        .AppendCallback(
            [this, iconRef]
            {
                GameObject* done = iconRef.Get();
                std::erase(_spewedIconTrans, iconRef);
                if (done != nullptr)
                {
                    _iconSequences.erase(done);
                    done->Destroy();
                }
            });
    sequence->SetTarget(this);
    _spewedIconTrans.push_back(iconRef);
    _iconSequences[icon] = sequence;
}

void IconSpewUI::OnDestroy()
{
    // The callbacks capture this, so no sequence may run on after the component. The map is moved
    // to a local first, so that nothing a kill sets off can change the container being looped
    // over.
    auto sequences = std::move(_iconSequences);
    _iconSequences.clear();
    for (auto& [icon, sequence] : sequences)
        sequence->Kill(false);
}

} // namespace sf
