/*
 * Points the player toward things that are in an outer ring while the inner ring is empty. Trigger
 * events feed each pointer's two lists: the outer one supplies the candidates, of which the
 * nearest is chosen, and any entry in the inner one makes the pointer unshowable. A pointer raises
 * an event only when that answer flips; the compass listens, shows the first showable pointer in
 * its list and hides the others. While its pointer object is active, Update turns it toward the
 * chosen target.
 */
#include "game/world/units/WorldUnitPlayerCompass.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace sf
{

void WorldUnitPlayerCompassPointer::RegisterType(TypeBuilder<WorldUnitPlayerCompassPointer>& type)
{
    type.Field("pointerTransform", &WorldUnitPlayerCompassPointer::_pointerTransform, "the pointer object")
        .Field("pointerIconTransform", &WorldUnitPlayerCompassPointer::_pointerIconTransform, "its icon")
        .Method("OnInnerRingTriggerEnter", &WorldUnitPlayerCompassPointer::OnInnerRingTriggerEnter)
        .Method("OnInnerRingTriggerExit", &WorldUnitPlayerCompassPointer::OnInnerRingTriggerExit)
        .Method("OnOuterRingTriggerEnter", &WorldUnitPlayerCompassPointer::OnOuterRingTriggerEnter)
        .Method("OnOuterRingTriggerExit", &WorldUnitPlayerCompassPointer::OnOuterRingTriggerExit)
        .Method("Show", &WorldUnitPlayerCompassPointer::Show);
}

void WorldUnitPlayerCompassPointer::OnInnerRingTriggerEnter(Collider* collider)
{
    if (collider == nullptr)
        return;
    GameObject* object = &collider->gameObject();
    // Entries stand for objects, not colliders, so a second collider of a listed object adds
    // nothing.
    if (std::none_of(_innerRingTargetTransforms.begin(), _innerRingTargetTransforms.end(),
                     [object](const Ref<GameObject>& held) { return held == object; }))
        _innerRingTargetTransforms.emplace_back(object);
    // The inner ring decides only whether the pointer may show, not what it points at, so the
    // target is not chosen anew.
    RecomputeShowable();
}

void WorldUnitPlayerCompassPointer::OnInnerRingTriggerExit(Collider* collider)
{
    if (collider == nullptr)
        return;
    GameObject* object = &collider->gameObject();
    std::erase_if(_innerRingTargetTransforms, [object](const Ref<GameObject>& held) { return held == object; });
    RecomputeShowable();
}

void WorldUnitPlayerCompassPointer::OnOuterRingTriggerEnter(Collider* collider)
{
    if (collider == nullptr)
        return;
    GameObject* object = &collider->gameObject();
    if (std::any_of(_outerRingTargetTransforms.begin(), _outerRingTargetTransforms.end(),
                    [object](const OuterEntry& held) { return held.object == object; }))
        return;
    // Destruction raises no exit: the destroyed listener drops the object from both rings.
    ScopedConnection destroyed =
        object->destroyedEvent().Subscribe([this](GameObject& gone) { ObjectDestroyed(&gone); });
    // The entry owns the connection, so erasing the entry also ends the subscription to the
    // object's destruction.
    _outerRingTargetTransforms.push_back({Ref<GameObject>(object), std::move(destroyed)});
    RecomputeTarget();
    RecomputeShowable();
}

void WorldUnitPlayerCompassPointer::OnOuterRingTriggerExit(Collider* collider)
{
    if (collider == nullptr)
        return;
    GameObject* object = &collider->gameObject();
    std::erase_if(_outerRingTargetTransforms, [object](const OuterEntry& held) { return held.object == object; });
    // The object that left may have been the selected one, so the nearest is chosen again from
    // those remaining.
    RecomputeTarget();
    RecomputeShowable();
}

void WorldUnitPlayerCompassPointer::ObjectDestroyed(GameObject* object)
{
    // The inner list has no listeners of its own and is cleaned through the outer entry's, which
    // relies on an object in the inner ring being listed in the outer one too.
    std::erase_if(_innerRingTargetTransforms, [object](const Ref<GameObject>& held) { return held.Get() == object; });
    std::erase_if(_outerRingTargetTransforms, [object](const OuterEntry& held) { return held.object.Get() == object; });
    RecomputeTarget();
    RecomputeShowable();
}

void WorldUnitPlayerCompassPointer::RecomputeTarget()
{
    _selectedTargetTransform.Reset();
    // Infinity lets the first live object win. With distances 30, 12 and 12 the second is kept,
    // since an equal distance does not replace it; with no live object the target stays null and
    // the distance infinite.
    _calculatedTargetDistance = std::numeric_limits<float>::infinity();
    const glm::vec3 from = transform().position();
    for (const OuterEntry& entry : _outerRingTargetTransforms)
        if (GameObject* object = entry.object.Get())
        {
            const float distance = glm::distance(object->transform().position(), from);
            if (distance < _calculatedTargetDistance)
            {
                _calculatedTargetDistance = distance;
                _selectedTargetTransform = object;
            }
        }
}

void WorldUnitPlayerCompassPointer::RecomputeShowable()
{
    // A lone target entering the outer ring gives true, its entering the inner ring false, and its
    // leaving the inner ring true again.
    const bool showable = !_outerRingTargetTransforms.empty() && _innerRingTargetTransforms.empty();
    // A second or third outer target leaves the answer as it was, which spares the compass a
    // needless refresh.
    if (showable == _isShowable)
        return;
    // Stored before the event goes out, because the compass asks isShowable while handling it.
    _isShowable = showable;
    _showableChangedEvent.Raise();
}

void WorldUnitPlayerCompassPointer::Show(bool value)
{
    if (GameObject* pointer = _pointerTransform.Get())
        pointer->SetActive(value);
}

void WorldUnitPlayerCompassPointer::Update()
{
    GameObject* pointer = _pointerTransform.Get();
    GameObject* target = _selectedTargetTransform.Get();
    // A pointer that is hidden, itself or through a parent, is not turned until it is active
    // again.
    if (pointer == nullptr || target == nullptr || !pointer->activeInHierarchy())
        return;
    glm::vec3 direction = target->transform().position() - pointer->transform().position();
    // Height is dropped so that the pointer turns only about the vertical: an offset of (3, 5, 4)
    // becomes (3, 0, 4).
    direction.y = 0.0f;
    pointer->transform().SetRotation(math::LookRotation(direction, math::kUp, pointer->transform().rotation()));
    // Done after the pointer has turned, since an icon parented to it would turn along. Its look
    // direction is fixed straight down, whatever the pointer's heading.
    if (GameObject* icon = _pointerIconTransform.Get())
        icon->transform().SetRotation(math::LookRotation(-math::kUp, math::kForward, icon->transform().rotation()));
}

void WorldUnitPlayerCompass::RegisterType(TypeBuilder<WorldUnitPlayerCompass>& type)
{
    type.Field("pointers", &WorldUnitPlayerCompass::_pointers, "in priority order");
}

void WorldUnitPlayerCompass::OnEnable()
{
    for (const Ref<WorldUnitPlayerCompassPointer>& pointer : _pointers)
        if (WorldUnitPlayerCompassPointer* live = pointer.Get())
            _connections.push_back(live->showableChangedEvent().Subscribe([this] { Refresh(); }));
    // Pointers may have changed while nothing listened, so the choice is made at once rather than
    // at the next event.
    Refresh();
}

void WorldUnitPlayerCompass::OnDisable()
{
    // Dropping the connections ends the subscriptions; otherwise enabling again would add a second
    // set.
    _connections.clear();
}

void WorldUnitPlayerCompass::Refresh()
{
    _isCalculatedPointerFound = false;
    // Cleared first, so that shownPointer is null when no pointer is showable.
    _shownPointer.Reset();
    for (const Ref<WorldUnitPlayerCompassPointer>& pointer : _pointers)
    {
        WorldUnitPlayerCompassPointer* live = pointer.Get();
        if (live == nullptr)
            continue;
        // With pointers that answer no, yes and yes, only the second is shown. The loop runs on
        // after the find because the later ones still have to be hidden.
        const bool show = !_isCalculatedPointerFound && live->isShowable();
        live->Show(show);
        if (show)
        {
            _isCalculatedPointerFound = true;
            _shownPointer = live;
        }
    }
}

GameObject* WorldUnitPlayerCompassPointer::selectedTarget() const
{
    return _selectedTargetTransform.Get();
}

WorldUnitPlayerCompassPointer* WorldUnitPlayerCompass::shownPointer() const
{
    return _shownPointer.Get();
}

} // namespace sf
