#pragma once
// The behaviour-tree machinery AI ships decide with: a node per object, its children the nodes on its
// direct child objects in hierarchy order. Composites resume at their running child; a node that finishes
// is cleared, so it starts over at its next evaluation.

#include "engine/core/Component.h"

#include <string_view>
#include <vector>

namespace sf
{
template <typename T> class TypeBuilder;
class TypeRegistry;
} // namespace sf

namespace sf::BehaviorTree
{

class Root;

enum class eNodeStatus
{
    Failure = 0,
    Success = 1,
    Running = 2
};
std::string_view ToText(eNodeStatus status);

class Node : public Component
{
public:
    static void RegisterType(TypeBuilder<Node>& type);

    // OnEvaluate, then the count; a finished node is cleared.
    eNodeStatus Evaluate();
    void Clear();

    int evaluationCount() const { return _evaluationCount; }
    Root* root() const { return _root; }
    const std::vector<Node*>& childNodes() const { return _childNodes; }

protected:
    void Awake() override;
    virtual eNodeStatus OnEvaluate() = 0;
    virtual void OnClear() {}

private:
    Root* _root = nullptr;
    std::vector<Node*> _childNodes;
    int _evaluationCount = 0;
};

class Composite : public Node
{
public:
    int currentChildIndex() const { return _currentChildIndex; }

protected:
    void OnClear() override;
    int _currentChildIndex = 0;
};

// Tries children in order until one does not fail.
class Selector final : public Composite
{
protected:
    eNodeStatus OnEvaluate() override;
};

// Runs children in order while they succeed. One with no children has nothing to fail: Success.
class Sequence final : public Composite
{
protected:
    eNodeStatus OnEvaluate() override;
};

class Decorator : public Node
{
};

// Swaps the first child's Success and Failure; Running stays.
class Inverter final : public Decorator
{
protected:
    eNodeStatus OnEvaluate() override;
};

// A timer: Running until more than `_timeToWait` seconds of game time have passed since the first
// evaluation of its run.
class Wait final : public Decorator
{
public:
    static void RegisterType(TypeBuilder<Wait>& type);
    float timeToWait() const { return _timeToWait; }
    void SetTimeToWait(float seconds) { _timeToWait = seconds; }

protected:
    eNodeStatus OnEvaluate() override;

private:
    float _timeToWait = 0.0f;
    double _startTime = 0.0;
};

// A leaf that answers a question.
class Condition : public Node
{
};

void RegisterBehaviorTreeComponents(TypeRegistry& registry);

} // namespace sf::BehaviorTree
