#pragma once
// A set of arena activators switched on and off together: every activator on the group's own object, in
// component order. The world screen starts a battle by activating its starting group with that group as
// the context; later phases are activated by progression activators with their own group as the context,
// so an activator can tell which phase led to it.

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace sf
{

class IBattleScreen;
class Scene;
class ScreenWorldActivator;

class ScreenWorldActivatorGroup final : public Component
{
public:
    // The object of an arena's opening phase, when the world screen's own starting group has no group.
    static constexpr const char* kStartingGroupName = "StartingGroup";

    static void RegisterType(TypeBuilder<ScreenWorldActivatorGroup>& type);

    // Sends "Battle Progressive Activator Activated" when the group has an analytics id, each time, then
    // activates each activator in order.
    void Activate(ScreenWorldActivatorGroup& contextGroup);
    void Deactivate(ScreenWorldActivatorGroup& contextGroup);

    // The group the battle starts with: the one on the screen's starting group object, else the first
    // object named "StartingGroup" in the arena's art scene that carries a group. Null when neither has one.
    static ScreenWorldActivatorGroup* FindStartingGroup(const GameObject* startingGroupObject, const Scene* artScene);

    // The battle screen above the group, else the world's running one (a group in the arena's art scene).
    IBattleScreen* battleScreen() const;
    // The same search from any arena object.
    static IBattleScreen* FindBattleScreen(const GameObject& object);
    const std::string& analyticsReferenceId() const { return _analyticsReferenceId; }
    void SetAnalyticsReferenceId(std::string id) { _analyticsReferenceId = std::move(id); }
    // Read from the object at each use: a group that starts hidden never ran its Awake.
    std::vector<ScreenWorldActivator*> activators() const;

private:
    void ForEachActivator(const std::function<void(ScreenWorldActivator&)>& action) const;

    std::string _analyticsReferenceId;
};

} // namespace sf
