// The perk selector and the active-perks list built from their content templates, headless.

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"
#include "game/content/AssetLoader.h"
#include "game/content/ContentCheck.h"
#include "game/content/TextDefs.h"
#include "game/screens/framework/ScreenController.h"
#include "game/ui/UiComponents.h"
#include "game/units/UnitDefs.h"
#include "game/world/ai/WorldAIComponents.h"
#include "game/world/battle/BattleData.h"
#include "game/world/perks/PerkContentCheck.h"
#include "game/world/perks/PerkDefs.h"
#include "game/world/perks/ScreenWorldUIActivePerks.h"
#include "game/world/perks/ScreenWorldUIPerkSelector.h"
#include "game/world/perks/ScreenWorldUIPerkSelectorEntry.h"
#include "game/world/perks/WorldPerk.h"
#include "game/world/perks/WorldPerksComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sf
{
namespace
{

// Builds the perk selector and the active-perks list from their content keys in a world with no
// renderer, and drives them by direct calls. The constructor registers the component types, loads
// texts and perk definitions and publishes them as services; after that Instantiate can build a
// screen. A test then hands the screen a player or a list of perks, and reads the result from the
// screen's entries and from the player's counts. The player is shared state: a tap on an entry
// changes its owed picks and active perks.
class PerkHudTest : public ::testing::Test
{
protected:
    // The component types are registered before a test instantiates a template that names them.
    // The perk definitions are loaded through the already bound world, and only the finished
    // object is published as a service. The player joins the battle world last, when the services
    // are in place.
    PerkHudTest() : catalog(AssetCatalog::FindDefaultRoot()), documents(world, registry, catalog), random(5)
    {
        RegisterUIComponents(registry);
        RegisterUiComponents(registry);
        RegisterScreenFrameworkComponents(registry);
        RegisterWorldAIComponents(registry);
        RegisterWorldPerksComponents(registry);
        world.SetService(&documents);
        world.SetService(&random);
        TextDefs::LoadInfos();
        perks = PerkDefs::Load();
        world.SetService(perks.get());
        player = std::make_shared<BattleUserData>("player", UnitLoadout("Player", {}));
        player->SetBattleWorld(&world, "player");
    }
    // The world is the first member and so is destroyed last, after the objects its services point
    // to. Taking the services back here keeps it from holding dangling pointers while the members
    // go.
    ~PerkHudTest() override
    {
        world.SetService<Random>(nullptr);
        world.SetService<DocumentLoader>(nullptr);
        world.SetService<const PerkDefs>(nullptr);
    }

    // Pending starts run before the object is handed out, so a test sees it as it is after its
    // first frame's setup. A failed build comes back as null for the test to assert on.
    template <typename T> T* Instantiate(const std::string& key)
    {
        auto* made = AssetLoader::InstantiateObject<T>(key);
        world.RunPendingStarts();
        return made;
    }
    std::shared_ptr<const PerkData> Perk(const std::string& id) const { return perks->GetPerkData(id); }

    World world;
    // The asset loader and the perk definitions are reached through the world bound to the thread.
    World::ThreadBinding binding{world};
    TweenManager tweens{world};
    UISystem ui{world, nullptr};
    TypeRegistry registry;
    AssetCatalog catalog;
    DocumentLoader documents;
    Random random;
    // The world's service is a raw pointer to this object, so this member must keep it alive for
    // as long as the service is set.
    std::shared_ptr<const PerkDefs> perks;
    std::shared_ptr<BattleUserData> player;
};

TEST_F(PerkHudTest, ADoubleTapSpendsOnePick)
{
    auto* selector = Instantiate<ScreenWorldUIPerkSelector>("World/Perks/UI/PerkSelector");
    ASSERT_NE(selector, nullptr);
    selector->SetPlayerUserData(player);
    int selected = 0;
    auto connection = selector->perkSelectedEvent().Subscribe([&](const PerkData&) { ++selected; });

    player->IncrementPerkSelectableCount();
    ASSERT_TRUE(selector->TryDisplayNewPerks());
    ASSERT_EQ(selector->entries().size(), static_cast<std::size_t>(kPerkSelectorCount));
    // No frame runs between the two taps, so the second reaches the same entry object. One pick is
    // owed: the first tap takes it from 1 to 0, and the second must find nothing to spend.
    ScreenWorldUIPerkSelectorEntry& entry = *selector->entries()[0];
    selector->EntryButtonPressedHandler(entry);
    selector->EntryButtonPressedHandler(entry);

    EXPECT_EQ(selected, 1);
    EXPECT_EQ(player->perkSelectableCount(), 0) << "never below zero, so a later star's pick is not swallowed";
    EXPECT_EQ(player->perkActiveSelectedCount(), 1);
    EXPECT_EQ(player->GetActivePerkCountForId(entry.perkData()->id()), 1);
}

// Two picks are owed and one copy is allowed. The first tap adds the copy and brings the picks
// from 2 to 1; the second is refused by the maximum and leaves the 1 untouched.
TEST_F(PerkHudTest, ATapOnAPerkAtItsMaximumSpendsNothing)
{
    auto* selector = Instantiate<ScreenWorldUIPerkSelector>("World/Perks/UI/PerkSelector");
    ASSERT_NE(selector, nullptr);
    selector->SetPlayerUserData(player);
    player->IncrementPerkSelectableCount();
    player->IncrementPerkSelectableCount();
    // An offer made before the perk reached its maximum (one copy allowed) is still on screen.
    selector->SetPerks({Perk("PerkSpikedHull")});
    selector->EntryButtonPressedHandler(*selector->entries()[0]);
    selector->EntryButtonPressedHandler(*selector->entries()[0]);
    EXPECT_EQ(player->GetActivePerkCountForId("PerkSpikedHull"), 1);
    EXPECT_EQ(player->perkSelectableCount(), 1);
}

TEST_F(PerkHudTest, EntriesAreReusedAddedAndRemovedToMatchTheOffer)
{
    auto* selector = Instantiate<ScreenWorldUIPerkSelector>("World/Perks/UI/PerkSelector");
    ASSERT_NE(selector, nullptr);
    selector->SetPerks({Perk("PerkHeavyShot"), Perk("PerkIronHull")});
    ASSERT_EQ(selector->entries().size(), 2u);
    ScreenWorldUIPerkSelectorEntry* first = selector->entries()[0];
    EXPECT_EQ(first->titleText(), "Heavy Shot");
    EXPECT_EQ(first->iconSprite(), Perk("PerkHeavyShot")->buttonSpriteReference());

    // Growing from two entries to three must refill the existing objects and add one, so the
    // pointer taken earlier has to stay valid and show the new perk's title and icon.
    selector->SetPerks({Perk("PerkFireWisps"), Perk("PerkSwiftSails"), Perk("PerkRapidFire")});
    ASSERT_EQ(selector->entries().size(), 3u);
    EXPECT_EQ(selector->entries()[0], first) << "entry 0 is reused";
    EXPECT_EQ(first->titleText(), "Fire Wisps");
    EXPECT_EQ(first->iconSprite(), Perk("PerkFireWisps")->buttonSpriteReference()) << "the old icon is let go";

    // Shrinking from three to one drops two entries. The destruction pass runs before the check,
    // so the survivor is compared once the removed objects are gone.
    selector->SetPerks({Perk("PerkPiercingShot")});
    world.RunDestructionPass();
    ASSERT_EQ(selector->entries().size(), 1u);
    EXPECT_EQ(selector->entries()[0], first);
}

TEST_F(PerkHudTest, TheActiveListShowsEachWorldPerkOnce)
{
    auto* list = Instantiate<ScreenWorldUIActivePerks>("World/Perks/UI/ActivePerks");
    ASSERT_NE(list, nullptr);
    // Two adds of the same perk data give two separate world perks. The list tells them apart by
    // object, not by id: one is offered three times and two once, which makes two icons.
    IWorldPerk& one = player->TryAddActivePerk(*Perk("PerkRapidFire"), false);
    IWorldPerk& two = player->TryAddActivePerk(*Perk("PerkRapidFire"), false);
    list->AddPerk(one);
    list->AddPerk(one);
    list->AddPerks({&one, &two});
    EXPECT_EQ(list->displayingCount(), 2) << "two copies are two icons, one perk shown twice is one";
    EXPECT_EQ(list->IconSpriteOf(two), Perk("PerkRapidFire")->activeIconSpriteReference());
    list->RemovePerk(one);
    EXPECT_FALSE(list->IsDisplaying(one));
    EXPECT_TRUE(list->IsDisplaying(two));
}

TEST_F(PerkHudTest, ThePerkContentHasNamesIconsAndTemplates)
{
    UnitDefs::SetInfo(nullptr);
    ContentCheckContext ctx(catalog, documents);
    CheckPerkContent(ctx);
    // Each fault becomes its own failure, so a single run lists them all. A check that looked at
    // nothing would report no faults either, hence the lower bound on the perk count below.
    for (const ContentFault& fault : ctx.faults())
        ADD_FAILURE() << fault.where << ": " << fault.message;
    EXPECT_GE(ctx.counts().at("perks"), 10);
}

} // namespace
} // namespace sf
