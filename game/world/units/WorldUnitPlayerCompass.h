#pragma once
// The compass round the player's ship: each pointer points at the nearest object in its outer ring while
// nothing is in its inner ring, and the compass shows the first showable pointer in priority order.
// The rings are trigger volumes whose enters and exits content binds to the pointer.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <limits>
#include <vector>

namespace sf
{

class Collider;
class GameObject;

class WorldUnitPlayerCompassPointer : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitPlayerCompassPointer>& type);

    EventSink<> showableChangedEvent() { return _showableChangedEvent.sink(); }

    void OnInnerRingTriggerEnter(Collider* collider);
    void OnInnerRingTriggerExit(Collider* collider);
    void OnOuterRingTriggerEnter(Collider* collider);
    void OnOuterRingTriggerExit(Collider* collider);
    void Show(bool value);

    bool isShowable() const { return _isShowable; }
    GameObject* selectedTarget() const;

protected:
    void Update() override;

private:
    struct OuterEntry
    {
        Ref<GameObject> object;
        ScopedConnection destroyed;
    };
    void ObjectDestroyed(GameObject* object);
    void RecomputeTarget();
    void RecomputeShowable();

    Event<> _showableChangedEvent;
    Ref<GameObject> _pointerTransform;
    Ref<GameObject> _pointerIconTransform;
    std::vector<Ref<GameObject>> _innerRingTargetTransforms;
    std::vector<OuterEntry> _outerRingTargetTransforms;
    Ref<GameObject> _selectedTargetTransform;
    bool _isShowable = false;
    float _calculatedTargetDistance = std::numeric_limits<float>::infinity();
};

class WorldUnitPlayerCompass : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitPlayerCompass>& type);

    // The pointer shown now, or null.
    WorldUnitPlayerCompassPointer* shownPointer() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::vector<Ref<WorldUnitPlayerCompassPointer>> _pointers;
    bool _isCalculatedPointerFound = false;
    Ref<WorldUnitPlayerCompassPointer> _shownPointer;
    std::vector<ScopedConnection> _connections;
};

} // namespace sf
