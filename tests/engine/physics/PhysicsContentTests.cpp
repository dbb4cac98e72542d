/*
 * Checks how physics data turns into live objects: settings JSON into gravity and a layer table,
 * and component JSON into bodies and colliders. Good input is compared value by value, while bad
 * input must raise a ContentError whose text names both the file and the fault. One test reads the
 * settings from the default asset root; the others parse inline text. The last test covers the
 * world-space shape that a collider derives from its object's transform.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace sf
{
namespace
{

TEST(PhysicsSettingsTest, GameContentNamesTheLayersThePartsUse)
{
    const PhysicsSettings settings = PhysicsSettings::Load(AssetCatalog(AssetCatalog::FindDefaultRoot()));
    EXPECT_EQ(settings.layers.IndexOf("Default"), 0);
    // ASSERT stops the test here when a layer is missing, because both results are dereferenced
    // below.
    ASSERT_TRUE(settings.layers.IndexOf("Target"));
    ASSERT_TRUE(settings.layers.IndexOf("Land"));
    EXPECT_TRUE(settings.layers.Collide(*settings.layers.IndexOf("Target"), *settings.layers.IndexOf("Land")));
    EXPECT_LT(settings.gravity.y, 0.0f);
}

TEST(PhysicsSettingsTest, PairTableIsSymmetricAndEverythingElseTouches)
{
    // Indices follow the list: Default 0, A 1, B 2. A pair written in one direction has to hold in
    // both, and the pair of B with itself keeps things on B from touching each other.
    const PhysicsLayers layers = PhysicsLayers::FromJson(
        Json::parse(R"({"layers": ["Default", "A", "B"], "ignoredPairs": [["A", "B"], ["B", "B"]]})"), "t");
    EXPECT_FALSE(layers.Collide(1, 2));
    EXPECT_FALSE(layers.Collide(2, 1));
    EXPECT_FALSE(layers.Collide(2, 2));
    EXPECT_TRUE(layers.Collide(1, 1));
    EXPECT_TRUE(layers.Collide(0, 2));
    // A is bit 1 and B is bit 2, which gives binary 110.
    EXPECT_EQ(layers.MaskOf({"A", "B"}), 0b110u);
    // One touching pair drawn from the two masks is enough. A and B against A succeeds through A
    // with A; B against A and B fails because B ignores both.
    EXPECT_TRUE(layers.AnyCollide(0b110u, 0b010u)) << "A touches A";
    EXPECT_FALSE(layers.AnyCollide(0b100u, 0b110u));
}

struct BadSettingsCase
{
    const char* name;
    const char* json;
    // A fragment that the exception text must contain, not the whole message.
    const char* message;
};

class BadSettingsTest : public ::testing::TestWithParam<BadSettingsCase>
{
};

TEST_P(BadSettingsTest, NamesTheFileAndTheFault)
{
    try
    {
        // Only a ContentError is caught below, so an exception of another type also fails the
        // test. The second argument is the source name expected back in the message.
        PhysicsSettings::FromJson(Json::parse(GetParam().json), "PhysicsSettings.json");
        FAIL() << "accepted";
    }
    catch (const ContentError& e)
    {
        const std::string what = e.what();
        EXPECT_NE(what.find("PhysicsSettings.json"), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

// Each entry holds a single fault, so the expected fragment can be tied to it. BadGravity, for
// instance, gives two numbers where three are needed.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadSettingsTest,
    ::testing::Values(BadSettingsCase{"NoLayers", R"({"gravity": [0, -9.8, 0]})", "\"layers\""},
                      BadSettingsCase{"DefaultNotFirst", R"({"layers": ["Target", "Default"]})", "first layer"},
                      BadSettingsCase{"Twice", R"({"layers": ["Default", "Land", "Land"]})", "listed twice"},
                      BadSettingsCase{"UnknownPair", R"({"layers": ["Default"], "ignoredPairs": [["Default", "Sky"]]})",
                                      "not listed"},
                      BadSettingsCase{"BadGravity", R"({"layers": ["Default"], "gravity": [0, -9.8]})", "gravity"}),
    [](const auto& info) { return std::string(info.param.name); });

class PhysicsRegistryTest : public ::testing::Test
{
protected:
    // The types have to be registered before Make runs, since it creates and finds them by name.
    PhysicsRegistryTest() { RegisterPhysicsComponents(registry); }

    // Builds a component by type name, fills it from JSON and only then attaches it to a new
    // object, so the values are in place before the object has the component. The context carries
    // the file, object and component names for error messages. The final cast is unchecked: T must
    // be the type behind typeName or a base of it.
    template <typename T> T* Make(const char* typeName, const char* fields)
    {
        GameObject* object = world.CreateObject("Object");
        auto component = registry.Create(typeName);
        LoadContext ctx("Ship.json", &registry);
        ctx.SetObject("Object");
        ctx.SetComponent(typeName);
        registry.ApplyFields(*component, *registry.Find(typeName), Json::parse(fields), ctx, {"type"});
        // Ownership moves to the object here; the caller gets a borrowed pointer that is good for
        // as long as the object keeps the component.
        return static_cast<T*>(object->AttachComponent(std::move(component), registry.Find(typeName)->executionOrder));
    }

    TypeRegistry registry;
    World world;
};

TEST_F(PhysicsRegistryTest, ContentSetsBodiesAndColliders)
{
    auto* body = Make<Rigidbody>("Rigidbody", R"({"mass": 3, "drag": 2.5, "angularDrag": 4, "useGravity": false,
                                                 "constraints": ["FreezeRotationX", "FreezeRotationZ"]})");
    EXPECT_EQ(body->mass(), 3.0f);
    EXPECT_EQ(body->drag(), 2.5f);
    EXPECT_EQ(body->angularDrag(), 4.0f);
    EXPECT_FALSE(body->useGravity());
    // The list of names in the JSON ends up as one value with both flags combined.
    EXPECT_EQ(body->constraints(), eRigidbodyConstraints::FreezeRotationX | eRigidbodyConstraints::FreezeRotationZ);

    auto* box = Make<BoxCollider>("BoxCollider", R"({"size": [2, 1, 4], "center": [0, 0.5, 0], "isTrigger": true})");
    EXPECT_EQ(box->size(), glm::vec3(2, 1, 4));
    EXPECT_EQ(box->center(), glm::vec3(0, 0.5f, 0));
    EXPECT_TRUE(box->isTrigger());
    auto* sphere = Make<SphereCollider>("SphereCollider", R"({"radius": 7})");
    EXPECT_EQ(sphere->radius(), 7.0f);
}

TEST_F(PhysicsRegistryTest, BadValuesNameTheField)
{
    for (const auto& [type, fields, field] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"Rigidbody", R"({"mass": 0})", "mass"},
             {"Rigidbody", R"({"drag": -1})", "drag"},
             {"Rigidbody", R"({"constraints": ["FreezeEverything"]})", "constraints"},
             {"SphereCollider", R"({"radius": -2})", "radius"},
             {"BoxCollider", R"({"size": [1, -1, 1]})", "size"}})
    {
        try
        {
            // Component serves as T for all rows because the result is unused. The expected
            // exception comes before the attach step, so the object made for the row stays without
            // the component.
            Make<Component>(type, fields);
            ADD_FAILURE() << type << " accepted " << fields;
        }
        catch (const ContentError& e)
        {
            const std::string what = e.what();
            EXPECT_NE(what.find("Ship.json"), std::string::npos) << what;
            EXPECT_NE(what.find(field), std::string::npos) << what;
        }
    }
}

TEST(ColliderShapeTest, WorldShapeFollowsScaleRotationAndCentre)
{
    World world;
    GameObject* object = world.CreateObject("Turret");
    object->transform().SetPosition({10, 0, 0});
    object->transform().SetRotation(math::FromEuler({0, 90, 0}));
    object->transform().SetLocalScale({2, 3, -4});
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    box->SetCenter({0, 0, 1});
    // Half of size 1 times the absolute scales 2, 3 and 4. The minus sign on z must not lead to a
    // negative extent.
    EXPECT_EQ(box->worldHalfExtents(), glm::vec3(1, 1.5f, 2));
    // Unlike the extents, the centre keeps the sign: (0, 0, 1) scaled by -4 is (0, 0, -4), the yaw
    // turns it to (-4, 0, 0), and the object's x of 10 brings it to 6.
    const glm::vec3 center = box->worldCenter();
    EXPECT_NEAR(center.x, 10.0f - 4.0f, 1e-4f) << "scale -4 on z, then turned 90 degrees onto x";
    EXPECT_NEAR(center.z, 0.0f, 1e-4f);
    auto* sphere = object->AddComponent<SphereCollider>();
    sphere->SetRadius(1.5f);
    // A sphere has a single radius, so uneven scales are reduced to one factor: 1.5 times 4 is 6.
    EXPECT_EQ(sphere->worldRadius(), 6.0f) << "the largest absolute scale";
}

} // namespace
} // namespace sf
