#pragma once
// A perk active on a user for the whole battle: made from its definition when it becomes active, applied to
// each ship the user sails (a respawn gets it again). It never owns a ship or what it adds to one, so it
// holds them weakly.

#include "game/world/units/IWorldUnitUserPerks.h"

#include <memory>
#include <utility>

namespace sf
{

class PerkData;

class IWorldPerk : public IWorldUnitPerk
{
public:
    virtual const PerkData& perkData() const = 0;
    // Undoes the perk on the ship it was last applied to; the battle itself never needs it.
    virtual void Destroy() = 0;
};

template <typename T> class WorldPerk : public IWorldPerk
{
public:
    explicit WorldPerk(std::shared_ptr<const T> data) : _data(std::move(data)) {}

    const T& data() const { return *_data; }
    const PerkData& perkData() const override { return *_data; }
    void ApplyUnit(WorldUnitUser&) override {}
    void Destroy() override {}

protected:
    std::shared_ptr<const T> _data;
};

} // namespace sf
