/*
 * Evaluates a behaviour tree from the top down: a parent's OnEvaluate calls Evaluate on its
 * children, and the status travels back up the same way. What carries over between evaluations is
 * the composites' child index, Wait's start time and the evaluation count in Node. Awake has to
 * run before the first evaluation, because parents reach their children only through the list it
 * fills.
 */
#include "game/world/ai/BehaviorTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/ai/BehaviorTreeRoot.h"

namespace sf::BehaviorTree
{

std::string_view ToText(eNodeStatus status)
{
    switch (status)
    {
    case eNodeStatus::Failure:
        return "Failure";
    case eNodeStatus::Success:
        return "Success";
    case eNodeStatus::Running:
        return "Running";
    }
    return "Failure";
}

void Node::RegisterType(TypeBuilder<Node>&) {}

void Node::Awake()
{
    // The list is a snapshot: child objects added or reordered later are not seen until Awake runs
    // again. Child objects without a Node are skipped, so a child's index here can differ from its
    // place in the hierarchy.
    _root = gameObject().GetComponentInParent<Root>();
    _childNodes.clear();
    for (std::size_t i = 0; i < gameObject().childCount(); ++i)
        if (Node* child = gameObject().child(i)->GetComponent<Node>())
            _childNodes.push_back(child);
}

eNodeStatus Node::Evaluate()
{
    // The count goes up only after OnEvaluate, so a node sees 0 throughout the first evaluation of
    // its run.
    const eNodeStatus status = OnEvaluate();
    ++_evaluationCount;
    if (status != eNodeStatus::Running)
    {
        _evaluationCount = 0;
        OnClear();
    }
    return status;
}

void Node::Clear()
{
    _evaluationCount = 0;
    OnClear();
}

void Composite::OnClear()
{
    // Clearing the children as well resets one left at Running, such as a Wait halfway through its
    // time.
    _currentChildIndex = 0;
    for (Node* child : childNodes())
        child->Clear();
}

eNodeStatus Selector::OnEvaluate()
{
    const auto& children = childNodes();
    while (_currentChildIndex < static_cast<int>(children.size()))
    {
        const eNodeStatus status = children[static_cast<std::size_t>(_currentChildIndex)]->Evaluate();
        if (status != eNodeStatus::Failure)
            return status;
        // The index moves on only after a Failure. If child 0 fails and child 1 is Running, the
        // index stays 1 and the next evaluation starts there without asking child 0 again.
        ++_currentChildIndex;
    }
    return eNodeStatus::Failure;
}

eNodeStatus Sequence::OnEvaluate()
{
    const auto& children = childNodes();
    while (_currentChildIndex < static_cast<int>(children.size()))
    {
        const eNodeStatus status = children[static_cast<std::size_t>(_currentChildIndex)]->Evaluate();
        if (status != eNodeStatus::Success)
            return status;
        ++_currentChildIndex;
    }
    return eNodeStatus::Success;
}

eNodeStatus Inverter::OnEvaluate()
{
    if (childNodes().empty())
        return eNodeStatus::Failure;
    switch (childNodes().front()->Evaluate())
    {
    case eNodeStatus::Failure:
        return eNodeStatus::Success;
    case eNodeStatus::Success:
        return eNodeStatus::Failure;
    case eNodeStatus::Running:
        return eNodeStatus::Running;
    }
    return eNodeStatus::Failure;
}

void Wait::RegisterType(TypeBuilder<Wait>& type)
{
    type.Inherits<Node>().Field("_timeToWait", &Wait::_timeToWait, "seconds of game time before Success");
}

eNodeStatus Wait::OnEvaluate()
{
    // Clearing sets the count back to 0, so the next run takes a fresh start time.
    if (evaluationCount() == 0)
        _startTime = time().time;
    // The comparison is strict: with a wait of 0 the first evaluation tests 0 > 0 and still
    // answers Running.
    return time().time - _startTime > static_cast<double>(_timeToWait) ? eNodeStatus::Success : eNodeStatus::Running;
}

void RegisterBehaviorTreeComponents(TypeRegistry& registry)
{
    registry.Register<Node>("BehaviorTree.Node");
    registry.Register<Selector>("BehaviorTree.Selector").Inherits<Node>();
    registry.Register<Sequence>("BehaviorTree.Sequence").Inherits<Node>();
    registry.Register<Inverter>("BehaviorTree.Inverter").Inherits<Node>();
    registry.Register<Wait>("BehaviorTree.Wait");
    registry.Register<Root>("BehaviorTree.Root");
}

} // namespace sf::BehaviorTree
