/*
 * Raises a revive percentage on physics steps according to how many user ships are inside a
 * trigger collider, and sends one spawn request when it reaches 100. The collider's enter and exit
 * events and each ship's destroyed event maintain the list of ships, of which FixedUpdate needs
 * only the size. Disabling empties the list but keeps the percentage, so a re-enabled area goes on
 * from where it stood.
 */
#include "game/world/units/WorldUnitUserReviveArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/world/units/WorldUnitUser.h"

#include <fmt/format.h>

#include <algorithm>

namespace sf
{

void WorldUnitUserReviveArea::RegisterType(TypeBuilder<WorldUnitUserReviveArea>& type)
{
    type.Field("reviveAreaPercentPerSecond", &WorldUnitUserReviveArea::_reviveAreaPercentPerSecond,
               "percent per second with one user ship inside")
        .Field("reviveAreaMultipleUserMultiplier", &WorldUnitUserReviveArea::_reviveAreaMultipleUserMultiplier,
               "added rate per further user ship, as a multiple of the base");
}

void WorldUnitUserReviveArea::SetRates(float percentPerSecond, float multipleUserMultiplier)
{
    _reviveAreaPercentPerSecond = percentPerSecond;
    _reviveAreaMultipleUserMultiplier = multipleUserMultiplier;
}

bool WorldUnitUserReviveArea::IsPlayerUnitInArea() const
{
    return std::any_of(_unitUsersInArea.begin(), _unitUsersInArea.end(),
                       [](const UserInArea& entry)
                       {
                           WorldUnitUser* user = entry.user.Get();
                           return user != nullptr && user->isLocalPlayer();
                       });
}

void WorldUnitUserReviveArea::OnEnable()
{
    // The collider has to sit on this same object. Without one nothing is subscribed and the count
    // stays at 0, though FixedUpdate still runs.
    auto* collider = gameObject().GetComponent<Collider>();
    if (collider == nullptr)
        return;
    // Only colliders on the ship's own root object count.
    _enterConnection = collider->triggerEnterEvent().Subscribe(
        [this](Collider& other)
        {
            if (auto* user = other.gameObject().GetComponent<WorldUnitUser>())
                Add(*user);
        });
    // A collider whose object is no user ship yields null here, which Remove ignores.
    _exitConnection = collider->triggerExitEvent().Subscribe(
        [this](Collider& other) { Remove(other.gameObject().GetComponent<WorldUnitUser>()); });
}

void WorldUnitUserReviveArea::OnDisable()
{
    _enterConnection.Disconnect();
    _exitConnection.Disconnect();
    // Dropping the entries also drops the destroyed subscriptions they own, whose handlers capture
    // this area.
    _unitUsersInArea.clear();
}

void WorldUnitUserReviveArea::Add(WorldUnitUser& user)
{
    // A ship is listed once however many enter events it causes; a second entry would speed up the
    // fill. One exit event is then enough to take it out.
    for (const UserInArea& entry : _unitUsersInArea)
        if (entry.user == &user)
            return;
    WorldUnitUser* raw = &user;
    ScopedConnection destroyed = user.destroyedEvent().Subscribe([this, raw](WorldUnit&) { Remove(raw); });
    _unitUsersInArea.push_back({Ref<WorldUnitUser>(&user), std::move(destroyed)});
}

void WorldUnitUserReviveArea::Remove(WorldUnitUser* user)
{
    if (user == nullptr)
        return;
    std::erase_if(_unitUsersInArea, [user](const UserInArea& entry) { return entry.user.Get() == user; });
}

void WorldUnitUserReviveArea::FixedUpdate()
{
    // A full area is locked: ships that leave afterwards can no longer drain it.
    if (_revivedPercent >= 100.0f)
        return;
    // Each ship beyond the first adds m times the base rate. At 10 percent per second, m = 0.5 and
    // three ships, the factor is 0.5 * 2 + 1 = 2, so the area gains 20 percent per second. With
    // one ship the factor is 1 whatever m is.
    const float n = static_cast<float>(_unitUsersInArea.size());
    const float m = _reviveAreaMultipleUserMultiplier;
    // With no ship inside the factor is 1 - m: the area fills by itself when m < 1, drains when m > 1.
    _revivedPercent = std::clamp(_revivedPercent + (m * (n - 1.0f) + 1.0f) * world().time().fixedDeltaTime *
                                                       _reviveAreaPercentPerSecond,
                                 0.0f, 100.0f);
    // Updated before the request goes out, so a listener reads the final text. Because of the
    // rounding the text already says 100% from 99.5 on, while the request waits for the full
    // value.
    _percentText = fmt::format("{}%", math::RoundHalfEvenToInt(_revivedPercent));
    if (_revivedPercent >= 100.0f && !_requested)
    {
        // Set before the event is raised and reset nowhere in this class, so an area asks only
        // once.
        _requested = true;
        _requestSpawnEvent.Raise();
    }
}

} // namespace sf
