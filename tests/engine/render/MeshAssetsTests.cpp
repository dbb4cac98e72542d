/*
 * Writes small JSON mesh files to disk, lists them in an asset catalog and checks what MeshAssets
 * makes of them. The fixture gives each test its own folder and catalog; Write adds a file and its
 * entry together, and LoadError turns a refused load into text that can be searched. The first
 * tests compare loaded vertices with the same shapes built directly by MeshBuilder, so they rely
 * on parts being laid down in file order. The rest check that shared meshes are cached and that an
 * error names the file, the part and the reason.
 */
#include "engine/render/Mesh.h"
#include "engine/render/MeshAssets.h"
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

namespace sf
{
namespace
{

using Centres = std::set<std::tuple<long, long, long>>;

// The rounded centre of each copy in a mesh made of copies of `perCopy` vertices.
Centres CopyCentres(const Mesh& mesh, std::size_t perCopy)
{
    // A set drops duplicates, so two copies landing on one spot give fewer centres than expected
    // and the comparison fails.
    Centres centres;
    // The vertex count must be a multiple of perCopy, or the last round reads past the end of the
    // positions. The tests build every copy from a box, so the box's vertex count serves.
    for (std::size_t first = 0; first < mesh.vertexCount(); first += perCopy)
    {
        glm::vec3 sum(0.0f);
        for (std::size_t i = first; i < first + perCopy; ++i)
            sum += mesh.positions[i];
        // The average is the copy's centre only because a box's vertices lie evenly around it.
        // Rounding to whole units then hides float error, so the tests place their copies at whole
        // coordinates.
        const glm::vec3 c = sum / static_cast<float>(perCopy);
        centres.emplace(std::lround(c.x), std::lround(c.y), std::lround(c.z));
    }
    return centres;
}

// Mesh files in a folder of their own, listed in a catalog of their own.
class MeshAssetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder carries the test's name, so tests do not overwrite each other's files, and
        // clearing it first removes what an earlier run left behind.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::path(::testing::TempDir()) / (std::string("mesh-assets-") + test->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    // Slashes in a key become underscores, which keeps all files in one flat folder: "Parts/Sail"
    // is stored as Parts_Sail.json while the catalog still knows it as "Parts/Sail". Error checks
    // look for the file name, not the key.
    void Write(const std::string& key, const std::string& json, const std::string& type = "Mesh")
    {
        std::string file = key;
        std::replace(file.begin(), file.end(), '/', '_');
        const std::filesystem::path path = dir / (file + ".json");
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before a load can read it.
        std::ofstream(path) << json;
        catalog.Add(AssetEntry{key, path.string(), type, {}});
    }

    // Uses a new MeshAssets each time, so no mesh cached by an earlier load can hide an error. A
    // load that succeeds gives an empty string, in which the callers' searches find nothing and
    // fail; an exception of another type is not caught and fails the test by itself.
    std::string LoadError(const std::string& key)
    {
        MeshAssets assets(catalog);
        try
        {
            assets.Load(key);
        }
        catch (const ContentError& e)
        {
            return e.what();
        }
        return {};
    }

    std::filesystem::path dir;
    AssetCatalog catalog;
};

TEST_F(MeshAssetsTest, PartsArePlacedScaledAndColoured)
{
    Write("Ship", R"({"parts": [
        {"name": "Hull", "shape": "Box", "position": [0, 1, 0], "scale": [2, 1, 4], "color": [1, 0, 0]},
        {"name": "Mast", "shape": "Cylinder", "segments": 6, "position": [0, 3, 0], "rotation": [0, 0, 90], "scale": 2}
    ]})");
    MeshAssets assets(catalog);
    const auto ship = assets.Load("Ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->Problem(), "");

    // The reference meshes must match the file's parts: a unit box, and a cylinder with the 6
    // segments the file asks for.
    const Mesh box = MeshBuilder::Box();
    const Mesh mast = MeshBuilder::Cylinder(0.5f, 1.0f, 6);
    ASSERT_EQ(ship->vertexCount(), box.vertexCount() + mast.vertexCount());
    // Scale comes before position. Were it the other way round, the hull's offset would be
    // multiplied as well.
    EXPECT_EQ(ship->positions[0], box.positions[0] * glm::vec3(2, 1, 4) + glm::vec3(0, 1, 0));
    EXPECT_EQ(ship->colors[0], glm::vec4(1, 0, 0, 1)) << "[r, g, b] is opaque";
    const std::size_t mastStart = box.vertexCount();
    EXPECT_EQ(ship->colors[mastStart], glm::vec4(1.0f)) << "a part without a colour is white";
    // Turned 90 degrees about z, the mast's height (2 units, along y) now lies along x.
    float lowX = 1e9f, highX = -1e9f;
    for (std::size_t i = mastStart; i < ship->vertexCount(); ++i)
    {
        lowX = std::min(lowX, ship->positions[i].x);
        highX = std::max(highX, ship->positions[i].x);
    }
    EXPECT_NEAR(highX - lowX, 2.0f, 1e-4f);
}

TEST_F(MeshAssetsTest, RepeatAndMirrorAddCopies)
{
    // The count of 3 includes the part itself, giving z = 0, 2 and 4, and the mirror doubles each
    // of those to make 6 boxes.
    Write("Shields", R"({"parts": [{"shape": "Box", "scale": 0.5, "position": [1, 0, 0], "mirrorX": true,
                                     "repeat": {"count": 3, "step": [0, 0, 2]}}]})");
    MeshAssets assets(catalog);
    const auto shields = assets.Load("Shields");
    const std::size_t perBox = MeshBuilder::Box().vertexCount();
    ASSERT_EQ(shields->vertexCount(), perBox * 6);
    const Centres expected = {{1, 0, 0}, {-1, 0, 0}, {1, 0, 2}, {-1, 0, 2}, {1, 0, 4}, {-1, 0, 4}};
    EXPECT_EQ(CopyCentres(*shields, perBox), expected);
    // Mirrored copies are re-wound: every face still points away from its own box's centre.
    for (std::size_t t = 0; t < shields->triangleCount(); ++t)
    {
        const glm::vec3& p0 = shields->positions[shields->indices[3 * t]];
        const glm::vec3& p1 = shields->positions[shields->indices[3 * t + 1]];
        const glm::vec3& p2 = shields->positions[shields->indices[3 * t + 2]];
        // Recovers the box a triangle belongs to from one corner. Boxes are 0.5 wide, so a corner
        // is at most 0.25 from its centre: the sign of x gives the side, and z = 4.25 becomes
        // 2.125, rounds to 2 and gives 4.
        const glm::vec3 centre(p0.x > 0 ? 1.0f : -1.0f, 0.0f, std::round(p0.z / 2.0f) * 2.0f);
        ASSERT_GT(glm::dot(glm::cross(p1 - p0, p2 - p0), (p0 + p1 + p2) / 3.0f - centre), 0.0f) << "triangle " << t;
    }
}

TEST_F(MeshAssetsTest, ARepeatThatTurnsMakesARing)
{
    // Each turn carries the part's position round the origin as well: (0, 0, 2) goes to (2, 0, 0),
    // then (0, 0, -2), then (-2, 0, 0). Four turns of 90 degrees would close the circle, so no
    // copy overlaps another.
    Write(
        "Ring",
        R"({"parts": [{"shape": "Box", "scale": 0.2, "position": [0, 0, 2], "repeat": {"count": 4, "turn": [0, 90, 0]}}]})");
    MeshAssets assets(catalog);
    const auto ring = assets.Load("Ring");
    const std::size_t perBox = MeshBuilder::Box().vertexCount();
    const Centres expected = {{0, 0, 2}, {2, 0, 0}, {0, 0, -2}, {-2, 0, 0}};
    EXPECT_EQ(CopyCentres(*ring, perBox), expected);
}

TEST_F(MeshAssetsTest, NestedMeshesTakeTheirPartColourAndAreBuiltOnce)
{
    Write("Parts/Sail", R"({"parts": [{"shape": "Box", "scale": [2, 3, 0.1], "color": [1, 1, 1]}]})");
    Write("Sloop", R"({"parts": [{"mesh": "Parts/Sail", "color": [0.8, 0.1, 0.1]},
                                  {"mesh": "Parts/Sail", "position": [0, 0, 2]}]})");
    MeshAssets assets(catalog);
    const auto sloop = assets.Load("Sloop");
    // Compares pointers, so a second load has to return the very same mesh and not an equal one.
    EXPECT_EQ(assets.Load("Sloop"), sloop);
    EXPECT_EQ(assets.cachedCount(), 2u) << "the sail once, the sloop once";
    const std::size_t perSail = MeshBuilder::Box().vertexCount();
    EXPECT_EQ(sloop->colors[0], glm::vec4(0.8f, 0.1f, 0.1f, 1)) << "a part's colour repaints the nested mesh";
    EXPECT_EQ(sloop->colors[perSail], glm::vec4(1.0f)) << "without one it keeps its own";
}

TEST_F(MeshAssetsTest, BadFilesNameTheFileThePartAndWhy)
{
    // Each row is the content of the mesh "Bad" with two pieces of text its error must contain.
    // Errors about the whole file have an empty part, which any string contains, so that check
    // asks nothing of them.
    const struct
    {
        const char* json;
        const char* part;
        const char* why;
    } cases[] = {
        {R"({"parts": [{"name": "Mast", "shape": "Cylnder"}]})", "part 0 'Mast'", "no shape is named \"Cylnder\""},
        {R"({"parts": [{"shape": "Box"}, {"shape": "Box", "colour": [1, 0, 0]}]})", "part 1",
         "unknown field \"colour\""},
        {R"({"parts": [{"shape": "Box", "mesh": "Sail"}]})", "part 0", "either a \"shape\" or a \"mesh\""},
        {R"({"parts": [{"name": "Deck"}]})", "part 0 'Deck'", "either a \"shape\" or a \"mesh\""},
        {R"({"parts": [{"shape": "Box", "color": [1.5, 0, 0]}]})", "part 0", "from 0 to 1"},
        {R"({"parts": [{"shape": "Box", "scale": [1, 0, 1]}]})", "part 0", "scale of 0"},
        {R"({"parts": [{"shape": "Box", "position": [0, 1]}]})", "part 0", "\"position\" is [x, y, z]"},
        {R"({"parts": [{"shape": "Box", "rotation": [0, "90", 0]}]})", "part 0", "must be a number"},
        {R"({"parts": [{"shape": "Box", "repeat": {"count": 0}}]})", "part 0", "\"repeat\""},
        {R"({"parts": [{"shape": "Sphere", "segments": 2}]})", "part 0", "at least 3"},
        {R"({"parts": [{"shape": "Frustum", "top": 2}]})", "part 0", "\"top\" goes from 0 to 1"},
        {R"({"parts": [{"shape": "Box", "mirrorX": "yes"}]})", "part 0", "true or false"},
        {R"({"parts": [{"name": "Prow", "mesh": "Missing"}]})", "part 0 'Prow'",
         "no mesh asset has the key \"Missing\""},
        {R"({"parts": [{"mesh": "Scene"}]})", "part 0", "is a Template, not a Mesh"},
        {R"({"parts": [{"mesh": "Bad"}]})", "part 0", "contains itself"},
        {R"({"parts": []})", "", "at least one part"},
        {R"({"parts": [{"shape": "Box"}], "scale": 2})", "", "unknown field \"scale\""},
    };
    for (const auto& c : cases)
    {
        // Every row adds the same keys again, so it starts from an empty catalog. "Sail" and
        // "Scene" exist so that rows naming them fail for the reason under test and not for a
        // missing key, and "Bad" can name itself to form a cycle.
        catalog = AssetCatalog();
        Write("Sail", R"({"parts": [{"shape": "Box"}]})");
        Write("Scene", R"({"objects": []})", "Template");
        Write("Bad", c.json);
        const std::string error = LoadError("Bad");
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << c.json << " -> " << error;
        EXPECT_NE(error.find(c.part), std::string::npos) << c.json << " -> " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.json << " -> " << error;
    }
}

TEST_F(MeshAssetsTest, ABrokenNestedMeshNamesBothFiles)
{
    // The inner fault has to surface through the outer load, with the outer part's place kept in
    // the message beside the inner one.
    Write("Parts/Prow", R"({"parts": [{"name": "Head", "shape": "Dragon"}]})");
    Write("Longship", R"({"parts": [{"name": "Prow", "mesh": "Parts/Prow"}]})");
    const std::string error = LoadError("Longship");
    EXPECT_NE(error.find("Longship.json: part 0 'Prow'"), std::string::npos) << error;
    EXPECT_NE(error.find("Parts_Prow.json: part 0 'Head'"), std::string::npos) << error;
}

TEST_F(MeshAssetsTest, AKeyThatIsNotAMeshIsRefused)
{
    Write("Scene", R"({"objects": []})", "Template");
    MeshAssets assets(catalog);
    EXPECT_FALSE(assets.Contains("Scene"));
    EXPECT_FALSE(assets.Contains("Nothing"));
    EXPECT_NE(LoadError("Scene").find("not a Mesh"), std::string::npos);
    EXPECT_NE(LoadError("Nothing").find("no mesh asset"), std::string::npos);
}

} // namespace
} // namespace sf
