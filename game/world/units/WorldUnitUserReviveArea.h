#pragma once
// The area a sunken user leaves behind: it fills while user ships stay inside (faster with more of them)
// and asks its spawn point to bring the user back once full. It runs on physics steps and ignores the
// gameplay pause.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace sf
{

class Collider;
class WorldUnitUser;

class WorldUnitUserReviveArea : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitUserReviveArea>& type);

    EventSink<> requestSpawnEvent() { return _requestSpawnEvent.sink(); }

    void SetUsername(const std::string& name) { _usernameText = name; }
    // The battle definitions' rates; the spawn point passes them on (content holds defaults).
    void SetRates(float percentPerSecond, float multipleUserMultiplier);
    float unitUsersInAreaCount() const { return static_cast<float>(_unitUsersInArea.size()); }
    bool IsPlayerUnitInArea() const;

    float revivedPercent() const { return _revivedPercent; }
    const std::string& usernameText() const { return _usernameText; }
    const std::string& percentText() const { return _percentText; }
    // The fill bar's amount, 0 to 1.
    float fill() const { return _revivedPercent / 100.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    struct UserInArea
    {
        Ref<WorldUnitUser> user;
        ScopedConnection destroyed;
    };
    void Add(WorldUnitUser& user);
    void Remove(WorldUnitUser* user);

    Event<> _requestSpawnEvent;
    std::string _usernameText;
    std::string _percentText = "0%";
    std::vector<UserInArea> _unitUsersInArea;
    float _revivedPercent = 0.0f;
    float _reviveAreaPercentPerSecond = 10.0f;
    float _reviveAreaMultipleUserMultiplier = 1.0f;
    bool _requested = false;
    ScopedConnection _enterConnection;
    ScopedConnection _exitConnection;
};

} // namespace sf
