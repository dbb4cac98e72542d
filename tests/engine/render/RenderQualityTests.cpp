/*
 * Checks how a starting render quality is chosen from the device name, core count and phone flag,
 * and how quality names convert to values and back.
 */
#include "engine/render/RenderQuality.h"

#include <gtest/gtest.h>

namespace sf
{
namespace
{

TEST(RenderQualityTest, ThePhoneAndTheSmallSoftwareDriverStartLowEverythingElseHigh)
{
    // The rows come in contrasting pairs: the same llvmpipe driver is Low on 2 cores and High on
    // 16, while an Intel GPU stays High on 2.
    const struct
    {
        const char* device;
        unsigned cores;
        bool phone;
        eRenderQuality expected;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, false, eRenderQuality::Low},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 16, false, eRenderQuality::High},
        {"Software Rasterizer", 1, false, eRenderQuality::Low},
        {"SWRAST", 0, false, eRenderQuality::Low}, // a core count the system would not tell
        {"Mesa Intel(R) UHD Graphics 620", 2, false, eRenderQuality::High},
        {"Adreno (TM) 640", 8, true, eRenderQuality::Low},
        {"", 8, false, eRenderQuality::High},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseRenderQuality(c.device, c.cores, c.phone), c.expected) << c.device << ", " << c.cores;
}

TEST(RenderQualityTest, NamesRoundTripAndUnknownOnesAreRefused)
{
    for (eRenderQuality quality : {eRenderQuality::Off, eRenderQuality::Low, eRenderQuality::High})
        EXPECT_EQ(RenderQualityFromName(RenderQualityName(quality)), quality);
    // An unknown name gives nullopt rather than a default, so the caller decides what to fall back
    // on.
    EXPECT_EQ(RenderQualityFromName("High"), std::nullopt) << "the save holds the exact lower-case names";
    EXPECT_EQ(RenderQualityFromName(""), std::nullopt);
}

} // namespace
} // namespace sf
