#pragma once
// The top of a ship's behaviour tree: evaluates the node on its own object at a fixed interval of game
// time and keeps the tree's blackboard. Run and Stop are called through template bindings (the ship's AI
// control switching on and off).

#include "game/world/ai/BehaviorTree.h"

#include <any>
#include <map>
#include <optional>

namespace sf::BehaviorTree
{

enum class eRootDataKey
{
    None = 0,
    // A weak handle to the target ship.
    TargetUnit = 1,
    // The shared plotted path the ship patrols, set by its spawn point.
    DefaultFollowPath = 2
};

class Root final : public Component
{
public:
    static void RegisterType(TypeBuilder<Root>& type);

    // Starts the loop unless one is recorded; a loop that ended because the root was disabled stays
    // recorded until Stop.
    void Run();
    void Stop();
    bool isLoopRecorded() const { return _rootRoutine.has_value(); }

    void SetData(eRootDataKey key, std::any data) { _data[key] = std::move(data); }
    // The stored value, or null when the key was never set.
    const std::any* GetData(eRootDataKey key) const;
    template <typename T> const T* GetDataAs(eRootDataKey key) const
    {
        const std::any* data = GetData(key);
        return data == nullptr ? nullptr : std::any_cast<T>(data);
    }

    float refreshRate() const { return _refreshRate; }
    // Before the root is created; a running loop keeps the rate it was created with.
    void SetRefreshRate(float seconds) { _refreshRate = seconds; }
    Node* node() const { return _node; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Task<> Loop();

    float _refreshRate = 1.0f;
    // Read once when created: later changes to the rate do not alter a running loop.
    float _refreshInstruction = 1.0f;
    Node* _node = nullptr;
    std::optional<TaskHandle> _rootRoutine;
    std::map<eRootDataKey, std::any> _data;
};

} // namespace sf::BehaviorTree
