#pragma once
// The unit definitions asset: the damage flash of every ship, the user component catalogs and the NPC
// balancing. Loaded once at start-up and read by everyone afterwards.

#include "game/units/UnitDefsNpcInfo.h"
#include "game/units/UnitDefsUserInfo.h"

#include <glm/glm.hpp>

namespace sf
{

class UnitDefsInfo
{
public:
    static constexpr const char* kAssetKey = "UnitDefsInfo";

    // Colour (r, g, b, a) a ship's models flash when it takes damage, and for how many seconds.
    const glm::vec4& takenDamageFlashColor() const { return _takenDamageFlashColor; }
    float takenDamageFlashDuration() const { return _takenDamageFlashDuration; }
    const UnitDefsUserInfo& user() const { return _user; }
    const UnitDefsNpcInfo& npc() const { return _npc; }

    // Throws ContentError with the path of the bad field; stat tables load by key as they are named.
    static std::shared_ptr<UnitDefsInfo> FromJson(const Json& json);
    static void DeclareFields(RecordFields<UnitDefsInfo>& fields);

private:
    glm::vec4 _takenDamageFlashColor{1.0f};
    float _takenDamageFlashDuration = 0.0f;
    UnitDefsUserInfo _user;
    UnitDefsNpcInfo _npc;
};

} // namespace sf
