/*
 * Drives a behaviour tree from a task: Run starts Loop, which evaluates the node found in Awake
 * and then waits, until Stop or a disabled root ends it. Run does nothing while a handle is
 * recorded, so Stop must come first to restart an ended loop.
 */
#include "game/world/ai/BehaviorTreeRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace sf::BehaviorTree
{

void Root::RegisterType(TypeBuilder<Root>& type)
{
    type.Field("_refreshRate", &Root::_refreshRate, "seconds of game time between evaluations")
        .Method("Run", &Root::Run)
        .Method("Stop", &Root::Stop);
}

void Root::Awake()
{
    // Null when the object has no Node; the loop then keeps waiting without evaluating anything.
    _node = gameObject().GetComponent<Node>();
    _refreshInstruction = _refreshRate;
}

void Root::Run()
{
    if (_rootRoutine.has_value())
        return;
    _rootRoutine = StartTask(Loop(), "BehaviorTree.Root " + gameObject().name());
}

void Root::Stop()
{
    if (_rootRoutine.has_value())
        _rootRoutine->Stop();
    _rootRoutine.reset();
}

void Root::OnDestroy()
{
    Stop();
}

const std::any* Root::GetData(eRootDataKey key) const
{
    auto it = _data.find(key);
    return it == _data.end() ? nullptr : &it->second;
}

Task<> Root::Loop()
{
    while (true)
    {
        // Checked before each evaluation, so disabling the root during a wait takes effect when
        // that wait ends.
        if (!enabled())
            co_return;
        if (_node != nullptr)
            _node->Evaluate();
        // A rate of 0 or less would spin within one frame; it evaluates once a frame instead.
        if (_refreshInstruction > 0.0f)
            co_await WaitSeconds(_refreshInstruction, eTimeStream::Game);
        else
            co_await NextFrame();
    }
}

} // namespace sf::BehaviorTree
