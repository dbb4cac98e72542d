#pragma once
// A burst of icons that fly to a counter (gold into the top bar). Each icon bursts out to a random point
// at the spawn radius while it grows, waits, flies to the target, shrinks and goes. The target's hit event
// fires once, when the first icon arrives.
//
// Timing of one icon, for a duration d: burst move (0.1 d) together with the scale-in (0.2 d); then a
// wait of 0.25 d after that group (so the flight starts at 0.45 d); the flight (0.5 d) arrives at 0.95 d
// after the icon's spawn; the scale-out (0.2 d) follows. Icon i spawns 0.06 s × i after the call.

#include "engine/core/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

namespace sf
{

class RectTransform;

class IconSpewUI final : public Component
{
public:
    static constexpr float kSpawnInterval = 0.06f;
    static void RegisterType(TypeBuilder<IconSpewUI>& type);

    // `startPosition` in canvas space.
    void Spew(float displayAmount, glm::vec2 startPosition, float duration);
    static int IconCount(float displayAmount, float multiplier, int min, int max);

    std::size_t liveIconCount() const { return _spewedIconTrans.size(); }
    EventSink<> targetHitEvent() { return _targetHitCodeEvent.sink(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending
    {
        float at = 0.0f;
        glm::vec2 start{0.0f};
        float duration = 0.0f;
        bool first = false;
    };
    void SpawnDue();
    void SpawnIcon(const Pending& pending);

    std::string _iconSprite;
    Ref<RectTransform> _iconParentTransform;
    Ref<RectTransform> _targetTransform;
    PersistentEvent _targetHitEvent;
    Event<> _targetHitCodeEvent;
    float _displayAmountMultiplier = 1.0f;
    int _displayAmountMin = 1;
    int _displayAmountMax = 10;
    float _spawnInRadius = 50.0f;
    float _clock = 0.0f;
    std::vector<Pending> _pending;
    std::vector<Ref<GameObject>> _spewedIconTrans;
    std::map<const GameObject*, SequencePtr> _iconSequences;
};

} // namespace sf
