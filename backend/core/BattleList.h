// Which battle each land offers a player next, and the battle list the client reads ("BattleSelectServerData").
#pragma once

#include "backend/core/Content.h"
#include "backend/core/Json.h"
#include "backend/core/PlayerData.h"

#include <cstdint>
#include <vector>

namespace sf::backend
{

// battles[nextIndex]; past the end the last battle when the land repeats it, else nothing ("coming soon").
const BattleConfig* NextBattle(const LandConfig& land, std::int64_t nextIndex);

// The index of the first requirement greater than the score; the requirement count when none is.
std::int32_t StarCountForScore(const std::vector<std::int32_t>& requirements, std::int64_t score);

Json BattleSelectJson(const Content& content, PlayerData& player);

} // namespace sf::backend
