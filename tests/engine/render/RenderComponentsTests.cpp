/*
 * Checks the render components as content and code see them: defaults, authored fields, refused
 * values, and what gathering makes of them. Most tests paste component JSON into a small document,
 * run it through DocumentLoader with the render types registered, and read the components back
 * from the loaded object. Bad content comes out as a ContentError whose text is searched, while
 * bad setter calls from code throw std::invalid_argument. Where the outcome lies in drawing,
 * GatherDrawList turns the world into a DrawList that is inspected directly, so no renderer is
 * needed.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/DocumentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderGather.h"
#include "engine/render/WaterSurface.h"
#include "tests/engine/render/CaptureLogger.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace sf
{
namespace
{

class RenderComponentsTest : public ::testing::Test
{
protected:
    // Runs after every member is built, so the loader is handed the registry while it is still
    // without the render types; they must be in place before the first Load.
    RenderComponentsTest() { RegisterRenderComponents(registry); }

    // One object carrying `component`, loaded as the document "test.json".
    GameObject* Load(const std::string& component)
    {
        // The text is pasted between the array brackets as it stands, so a comma-separated list of
        // JSON objects gives the one object several components.
        const Json document = Json::parse(R"({"objects": [{"name": "Thing", "components": [)" + component + "]}]}");
        // A new scene is made for every call, so repeated loads in a loop add to the same world
        // without sharing a scene.
        return loader.Instantiate(document, "test.json", &world.CreateScene("Test"), nullptr).at(0);
    }
    // The message of the load error, or empty when it loaded.
    std::string LoadError(const std::string& component)
    {
        // Content errors alone become a string; an exception of another type leaves this helper
        // and fails the test, so a wrong error type cannot pass as a refusal.
        try
        {
            Load(component);
        }
        catch (const ContentError& e)
        {
            return e.what();
        }
        return {};
    }

    World world;
    TypeRegistry registry;
    AssetCatalog catalog;
    // Declared last because members are built in declaration order and the loader is built from
    // the three above; it is also destroyed before them.
    DocumentLoader loader{world, registry, catalog};
};

TEST_F(RenderComponentsTest, DefaultsWhenContentSaysNothing)
{
    GameObject* object = Load(R"({"type": "Camera"}, {"type": "DirectionalLight"}, {"type": "MeshRenderer"})");
    const auto* camera = object->GetComponent<Camera>();
    // The ASSERT ends the test on a missing component, before the lines below would dereference a
    // null pointer.
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_EQ(camera->nearClip(), 0.1f);
    EXPECT_EQ(camera->farClip(), 1000.0f);
    EXPECT_EQ(camera->depth(), 0);
    const auto* light = object->GetComponent<DirectionalLight>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->intensity(), 1.0f);
    EXPECT_EQ(light->color(), glm::vec3(1.0f));
    const auto* renderer = object->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->meshData(), nullptr) << "no mesh named, nothing drawn";
    EXPECT_FALSE(renderer->unlit());
}

TEST_F(RenderComponentsTest, AuthoredFieldsAreRead)
{
    GameObject* object = Load(R"(
        {"type": "Camera", "fieldOfView": 45, "nearClip": 0.5, "farClip": 200, "clearColor": [0, 0.5, 1, 1], "depth": 2},
        {"type": "DirectionalLight", "color": [1, 0.9, 0.8], "intensity": 1.5, "ambient": [0.2, 0.2, 0.3]},
        {"type": "MeshRenderer", "mesh": "Cone", "color": [0.1, 0.2, 0.3, 1], "unlit": true})");
    const auto* camera = object->GetComponent<Camera>();
    EXPECT_EQ(camera->fieldOfView(), 45.0f);
    EXPECT_EQ(camera->nearClip(), 0.5f);
    EXPECT_EQ(camera->farClip(), 200.0f);
    EXPECT_EQ(camera->clearColor(), glm::vec4(0, 0.5f, 1, 1));
    EXPECT_EQ(camera->depth(), 2);
    const auto* light = object->GetComponent<DirectionalLight>();
    EXPECT_EQ(light->color(), glm::vec3(1, 0.9f, 0.8f));
    EXPECT_EQ(light->intensity(), 1.5f);
    EXPECT_EQ(light->ambient(), glm::vec3(0.2f, 0.2f, 0.3f));
    const auto* renderer = object->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->mesh(), "Cone");
    // Compares addresses, not contents: naming a primitive must give the very mesh that
    // PrimitiveMeshes hands out, not a copy of it.
    EXPECT_EQ(renderer->meshData(), PrimitiveMeshes::Find("Cone"));
    EXPECT_EQ(renderer->color(), glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_TRUE(renderer->unlit());
}

TEST_F(RenderComponentsTest, BadValuesFailTheLoadNamingTheFieldAndWhy)
{
    // Each row breaks one field. The limits themselves are tried where they are excluded: a field
    // of view of 0 and one of 180 both fail, and "box" fails because mesh names are
    // case-sensitive, with the message listing the valid spellings.
    const struct
    {
        const char* component;
        const char* field;
        const char* why;
    } cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "Capsule"})", "mesh", "no mesh is named \"Capsule\""},
        {R"({"type": "MeshRenderer", "mesh": "box"})", "mesh", "\"Box\", \"Sphere\""},
        {R"({"type": "MeshRenderer", "color": [1, 0, 0]})", "color", "an array of 4 numbers"},
        {R"({"type": "MeshRenderer", "color": [2, 0, 0, 1]})", "color", "from 0 to 1"},
        {R"({"type": "MeshRenderer", "unlit": 1})", "unlit", "true or false"},
        {R"({"type": "Camera", "fieldOfView": 0})", "fieldOfView", "between 0 and 180"},
        {R"({"type": "Camera", "fieldOfView": 180})", "fieldOfView", "between 0 and 180"},
        {R"({"type": "Camera", "nearClip": -1})", "nearClip", "more than 0"},
        {R"({"type": "Camera", "clearColor": [0, 0, -0.1, 1]})", "clearColor", "from 0 to 1"},
        {R"({"type": "Camera", "depth": 1.5})", "depth", "an integer"},
        {R"({"type": "DirectionalLight", "intensity": -1})", "intensity", "0 or more"},
        {R"({"type": "DirectionalLight", "ambient": [0.1, 0.1, 0.1, 1]})", "ambient", "an array of 3 numbers"},
    };
    for (const auto& c : cases)
    {
        const std::string error = LoadError(c.component);
        // The message has to lead an author to the mistake, so four parts are searched for
        // separately: document, object, field and reason. The rest of the wording may change
        // freely.
        EXPECT_NE(error.find("test.json"), std::string::npos) << c.component << " -> " << error;
        EXPECT_NE(error.find("Thing"), std::string::npos) << c.component << " -> " << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.component << " -> " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.component << " -> " << error;
    }
}

TEST_F(RenderComponentsTest, ACameraWithCrossedClipPlanesWarnsAndDrawsNothing)
{
    // Installed before the load, because the warning is expected by the time Load returns.
    test::ScopedCaptureLogger log;
    // Both distances are valid taken alone, since each is more than 0; it is the pair that is
    // crossed, 10 being beyond 5. That costs a warning and not the load.
    Load(R"({"type": "Camera", "nearClip": 10, "farClip": 5})");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, "Warning");
    EXPECT_NE(log.entries()[0].text.find("Thing"), std::string::npos) << log.entries()[0].text;

    DrawList list;
    GatherDrawList(world, 1.0f, list);
    EXPECT_TRUE(list.cameras.empty());
}

TEST_F(RenderComponentsTest, AHullsWaterContactIsMeasuredInMetresOnTheSea)
{
    // A hull under a scaled prefab root, turned a quarter and stretched along its length: the foam ring must
    // sit where the hull is, along its keel, at its size in metres; the widths stay metres whatever the scale.
    const Json document = Json::parse(R"({"objects": [{"name": "Ship", "position": [10, 5, -4], "scale": [2, 2, 2],
        "children": [{"name": "Hull", "position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1.5],
            "components": [{"type": "WaterContact", "radius": [4, 1], "shallowWidth": 0, "foamWidth": 1.5}]}]}]})");
    // Calls the loader directly because Load can write only a single object without children or a
    // transform.
    loader.Instantiate(document, "ship.json", &world.CreateScene("Sea"), nullptr);

    DrawList list;
    GatherDrawList(world, 1.0f, list);
    ASSERT_EQ(list.waterContacts.size(), 1u);
    const WaterContactSetup& contact = list.waterContacts[0];
    // The ship's scale applies to the hull's offset: x is 10 + 2 × 1 = 12, and z stays -4. The
    // height of 5 has no place in a centre on the sea plane.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(contact.centre, glm::vec2(12, -4), 1e-4f))) << "x and z of the hull";
    // The y of this 2D axis is world z. A quarter turn lays the hull's local x along z, and either
    // sign describes the same ellipse, hence the abs.
    EXPECT_NEAR(std::abs(contact.axis.y), 1.0f, 1e-4f) << "the first radius runs along z once turned";
    EXPECT_NEAR(contact.axis.x, 0.0f, 1e-4f);
    // Scales multiply down the hierarchy, per axis: the first radius is 4 × 2 × 1 = 8 and the
    // second 1 × 2 × 1.5 = 3.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(contact.radius, glm::vec2(8, 3), 1e-4f)))
        << contact.radius.x << ", " << contact.radius.y;
    EXPECT_EQ(contact.foamWidth, 1.5f);
    EXPECT_EQ(contact.shallowWidth, 0.0f);
    EXPECT_FALSE(list.water.present) << "a contact alone is no sea";
}

TEST_F(RenderComponentsTest, BadSeasFailTheLoadWhicheverOrderTheFieldsCome)
{
    // The haze rows cover both fields given, either order, and one field against the other's
    // default. The numbers in the expected text show that the final values are compared.
    const struct
    {
        const char* component;
        const char* why;
    } cases[] = {
        {R"({"type": "WaterSurface", "hazeStart": 100, "hazeEnd": 100})", "hazeEnd (100) must be beyond hazeStart"},
        // Read first, the end meets only the default start (90); the check must wait for both.
        {R"({"type": "WaterSurface", "hazeEnd": 120, "hazeStart": 150})", "hazeEnd (120) must be beyond hazeStart"},
        {R"({"type": "WaterSurface", "hazeStart": 300})", "beyond hazeStart (300)"},
        {R"({"type": "WaterSurface", "waveLength": 0})", "more than 0"},
        {R"({"type": "WaterSurface", "waveHeight": -0.1})", "0 or more"},
        {R"({"type": "WaterSurface", "deepColor": [0, 0, 1.5]})", "from 0 to 1"},
        {R"({"type": "WaterContact", "radius": [3, 0]})", "both radii must be more than 0"},
        {R"({"type": "WaterContact", "foamWidth": -1})", "0 or more"},
    };
    for (const auto& c : cases)
    {
        const std::string error = LoadError(c.component);
        EXPECT_NE(error.find("Thing"), std::string::npos) << c.component << " -> " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.component << " -> " << error;
    }
    // Nearer numbers in the other order are fine.
    EXPECT_EQ(LoadError(R"({"type": "WaterSurface", "hazeEnd": 80, "hazeStart": 40})"), "");
}

TEST_F(RenderComponentsTest, TheSeaFloatsThingsOnTheWavesItDraws)
{
    GameObject* object = Load(R"({"type": "WaterSurface", "waveHeight": 0.4, "waveLength": 10})");
    // Moved after loading but before gathering, so the level in the list and HeightAt both have to
    // follow the object's current height rather than one taken at load.
    object->transform().SetPosition({0, 2, 0});
    const auto* sea = object->GetComponent<WaterSurface>();
    DrawList list;
    GatherDrawList(world, 1.0f, list);
    ASSERT_TRUE(list.water.present);
    // The shader sums the same trains; HeightAt must agree with it at any point and time.
    for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(13.5f, 0, -7.25f), glm::vec3(-40, 3.5f, 22)})
    {
        // Here p is not a position in space: x and y are the point on the sea plane and z is the
        // time. In each wave, x and y scale the point, z scales the time and w is the amplitude.
        // At (0, 0, 0) every sine is 0, which leaves the level alone.
        float drawn = list.water.level;
        for (const WaterWave& w : list.water.waves)
            drawn += w.w * std::sin(w.x * p.x + w.y * p.y + w.z * p.z);
        EXPECT_NEAR(sea->HeightAt({p.x, p.y}, p.z), drawn, 1e-4f);
        // A wave height of 0.4 runs from trough to crest, so the surface stays within 0.2 of the
        // level of 2, plus rounding.
        EXPECT_LE(std::abs(sea->HeightAt({p.x, p.y}, p.z) - 2.0f), 0.2f + 1e-4f) << "within half the swell";
    }
}

TEST_F(RenderComponentsTest, CodeRefusesWhatContentMayNotSay)
{
    GameObject* object = world.CreateObject("Thing", nullptr, &world.CreateScene("Code"));
    auto* camera = object->AddComponent<Camera>();
    EXPECT_THROW(camera->SetFieldOfView(0), std::invalid_argument);
    // Equal planes are refused as well as crossed ones. Code gets an exception here, where crossed
    // planes in content get a warning.
    EXPECT_THROW(camera->SetClipPlanes(5, 5), std::invalid_argument);
    EXPECT_THROW(camera->SetClipPlanes(0, 5), std::invalid_argument);
    // The calls above asked for near planes of 5 and 0; still reading the default 0.1 shows that
    // the values are checked before they are stored.
    EXPECT_EQ(camera->nearClip(), 0.1f) << "a refused change changes nothing";
    auto* renderer = object->AddComponent<MeshRenderer>();
    EXPECT_THROW(renderer->SetMesh("Teapot"), std::invalid_argument);
    // A private copy of the box, so that taking away one normal damages no shared mesh. Its
    // normals are then one short of what the builder made.
    auto broken = std::make_shared<Mesh>(MeshBuilder::Box());
    broken->normals.pop_back();
    EXPECT_THROW(renderer->SetMesh(std::shared_ptr<const Mesh>(broken)), std::invalid_argument);
    EXPECT_THROW(object->AddComponent<DirectionalLight>()->SetIntensity(-0.5f), std::invalid_argument);
}

TEST_F(RenderComponentsTest, OverridesAreKeptWithoutAnyRenderer)
{
    // Headless: no renderer exists, yet the damage flash must read back what it set.
    GameObject* object = Load(R"({"type": "MeshRenderer", "mesh": "Box", "color": [0, 0, 1, 1]})");
    auto* renderer = object->GetComponent<MeshRenderer>();
    renderer->propertyOverrides().SetColor("_BaseColor", {1, 1, 1, 1});
    EXPECT_EQ(renderer->propertyOverrides().GetColor("_BaseColor"), glm::vec4(1, 1, 1, 1));
    // The override takes the place of the authored blue in the effective colour, while color()
    // keeps returning what content said.
    EXPECT_EQ(renderer->EffectiveColor(), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(renderer->color(), glm::vec4(0, 0, 1, 1)) << "the authored colour is untouched";
}

TEST_F(RenderComponentsTest, AnOscillatorSwingsAtThePaceItsAnimatorParameterSets)
{
    GameObject* oar = Load(R"({"type": "Animator"}, {"type": "AnimatorOscillator", "parameter": "MovementSpeed",
                                "axis": [1, 0, 0], "amplitude": 30, "frequency": 1})");
    auto* animator = oar->GetComponent<Animator>();
    const auto* oscillator = oar->GetComponent<AnimatorOscillator>();
    EXPECT_FLOAT_EQ(animator->GetFloat("MovementSpeed", 1.0f), 1.0f) << "a parameter never set reads the fallback";
    EXPECT_FALSE(animator->GetBool("IsOpen"));

    animator->SetFloat("MovementSpeed", 0.0f);
    // Ten ticks make 0.2 seconds, in which a parameter of 1 would have moved the phase; at 0 it
    // has to stay put.
    for (int i = 0; i < 10; ++i)
        world.Tick(0.02f);
    EXPECT_FLOAT_EQ(oscillator->phase(), 0.0f) << "a ship lying still rows not at all";
    EXPECT_TRUE(glm::all(glm::epsilonEqual(oar->transform().localRotation(), glm::quat(1, 0, 0, 0), 1e-6f)));

    animator->SetFloat("MovementSpeed", 0.5f);
    world.Tick(0.25f); // half speed: an eighth of a swing
    // The phase is in radians: 0.25 s × 1 swing per second × speed 0.5 × 2π = 0.25π, about 0.785.
    EXPECT_NEAR(oscillator->phase(), 0.25f * 3.1415927f, 1e-4f);
    // The angle is amplitude times the sine of the phase: 30 × sin(0.785) is about 21.2 degrees.
    EXPECT_NEAR(glm::degrees(glm::angle(oar->transform().localRotation())), 30.0f * std::sin(0.25f * 3.1415927f),
                1e-2f);

    // The parameter stays at 0.5, so the standstill below can come from the animator's own speed
    // alone.
    animator->SetSpeed(0.0f);
    const float frozen = oscillator->phase();
    world.Tick(0.25f);
    EXPECT_FLOAT_EQ(oscillator->phase(), frozen) << "an animator at speed 0 freezes its parts";
}

} // namespace
} // namespace sf
