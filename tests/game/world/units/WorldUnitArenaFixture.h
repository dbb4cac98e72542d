#pragma once
// Ships in the test arena, built from the game's own content, for the world-unit tests. Parts a test
// needs beyond the test ships are small documents instantiated under a ship.

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "game/services/WorldUnitsArena.h"
#include "game/world/ai/WorldAIComponents.h"
#include "game/world/perks/WorldPerksComponents.h"
#include "game/world/units/WorldUnit.h"
#include "game/world/units/WorldUnitAttackTrigger.h"
#include "game/world/units/WorldUnitBase.h"
#include "game/world/units/WorldUnitBaseHealth.h"
#include "game/world/units/WorldUnitBaseMovementPropulsion.h"
#include "game/world/units/WorldUnitBaseTarget.h"
#include "game/world/units/WorldUnitNpc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sf
{

// The game's ship templates carry the AI's tree, whose bots spend perk picks.
inline void RegisterShipTemplateComponents(TypeRegistry& registry)
{
    RegisterWorldAIComponents(registry);
    RegisterWorldPerksComponents(registry);
}

class WorldUnitArenaTest : public ::testing::Test
{
protected:
    static constexpr const char* kRed = "World/Units/TestShipRed";
    static constexpr const char* kBlue = "World/Units/TestShipBlue";

    void SetUp() override
    {
        arena =
            std::make_unique<WorldUnitsArena>(1234, AssetCatalog::FindDefaultRoot(), RegisterShipTemplateComponents);
        arena->LoadTestArena();
    }
    void TearDown() override { arena.reset(); }

    // A scripted ship: no player or AI control is switched on.
    WorldUnitNpc* Ship(const glm::vec3& position, eUnitTargetGroup group = eUnitTargetGroup::Default, float yaw = 0.0f,
                       const char* key = kRed)
    {
        WorldUnitNpc* ship = arena->SpawnNpc(key, position, yaw, group, 1, 1.4f, eWorldUnitControlType::None);
        // Its first frame runs Start, which switches its control objects.
        arena->world().RunPendingStarts();
        return ship;
    }

    // A part from an inline document, under `parent`; its attack triggers learn the ship's receiver.
    GameObject* Part(const std::string& objectJson, WorldUnit& parent, int level = 1)
    {
        const Json document = Json::parse(R"({"objects": [)" + objectJson + "]}");
        GameObject* part = arena->loader().Instantiate(document, "part.json", nullptr, &parent.gameObject()).front();
        std::vector<WorldUnitAttackTrigger*> triggers;
        part->GetComponentsInChildren(triggers, true);
        for (WorldUnitAttackTrigger* trigger : triggers)
            trigger->SetUp(level);
        parent.base()->SetTargetGroup(parent.base()->target()->targetGroup());
        return part;
    }

    static float Hp(WorldUnit* unit) { return unit->base()->health()->hp(); }
    static WorldUnitBaseMovementPropulsion* Movement(WorldUnit* unit)
    {
        return dynamic_cast<WorldUnitBaseMovementPropulsion*>(unit->base()->movement());
    }

    std::unique_ptr<WorldUnitsArena> arena;
};

} // namespace sf
