/*
 * Draws one sprite atlas to a PNG through the sprites command, then reads the picture back to
 * check its width and the printed list. Usage mistakes must return 2.
 */
#include "engine/platform/Image.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/sim/SimRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace sf
{
namespace
{

using testing::Sim;
using testing::SimRun;

TEST(SpriteSheetCommand, DrawsTheNamedAtlasAtItsOwnSizeOrAsTheUIShowsIt)
{
    const std::filesystem::path folder = testing::TestTempFolder("sprites");
    std::filesystem::create_directories(folder);
    struct Case
    {
        std::vector<std::string> extra;
        int width;
    };
    // The sheet is 2048 wide by default and 1280 with a canvas size of 120. Both passes write the
    // same file, so the second must replace the first.
    for (const Case& c : {Case{{}, 2048}, Case{{"--canvas-size", "120"}, 1280}})
    {
        std::vector<std::string> args{"sprites", "--out", (folder / "sheet.png").string(), "--atlas", "UI/Icons"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const SimRun run = Sim(args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find("UI/Icons/IconStatIncreaseArrow"), std::string::npos) << run.out;
        // One line a sprite, then how many there were.
        const auto listed = std::count(run.out.begin(), run.out.end(), '\n') - 1;
        // The closing line is not a sprite, so 41 newlines would mean "40 sprites ".
        EXPECT_NE(run.out.find(std::to_string(listed) + " sprites "), std::string::npos) << run.out;
        std::string error;
        const Image sheet = ReadImage(folder / "sheet.png", error);
        EXPECT_EQ(sheet.width, c.width) << error;
    }
    std::filesystem::remove_all(folder);

    EXPECT_EQ(Sim({"sprites"}).code, 2);
    const SimRun flag = Sim({"sprites", "--out", "x.png", "--big"});
    EXPECT_EQ(flag.code, 2);
    EXPECT_NE(flag.err.find("unknown option \"--big\""), std::string::npos);
}

} // namespace
} // namespace sf
