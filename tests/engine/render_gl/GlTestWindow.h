#pragma once
// What the GL tests share: a hidden window for its context, a GL renderer on it, and pictures taken through
// the renderer's screenshot path. Without a display the tests skip and say why.

#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/Image.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render_gl/GlRenderer.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace sf::test
{

inline glm::ivec3 PixelAt(const Image& image, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

inline int AlphaAt(const Image& image, int x, int y)
{
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

// How many pixels of the box [x0, x1) × [y0, y1) pass `test(r, g, b)`.
template <typename Test> int CountPixels(const Image& image, int x0, int x1, int y0, int y1, Test test)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const glm::ivec3 p = PixelAt(image, x, y);
            count += test(p.r, p.g, p.b) ? 1 : 0;
        }
    return count;
}
template <typename Test> int CountPixels(const Image& image, Test test)
{
    return CountPixels(image, 0, image.width, 0, image.height, test);
}

#ifdef SALTFIRE_SCREENSHOT_DIR
// The pictures worth keeping land in the build folder, where CI keeps them and people look at them.
inline std::filesystem::path ScreenshotFolder()
{
    std::filesystem::path folder(SALTFIRE_SCREENSHOT_DIR);
    std::filesystem::create_directories(folder);
    return folder;
}
#endif

class GlTestWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0')
            GTEST_SKIP() << "no display: these tests need X (scripts/with-display starts Xvfb when it is installed)";
        Display::Get().Reset();
        window = std::make_unique<SdlWindow>(SdlWindowSettings{.size = {320, 240}, .resizable = false, .hidden = true});
        renderer = std::make_unique<GlRenderer>(*window);
    }
    void TearDown() override
    {
        renderer.reset();
        window.reset();
        Display::Get().Reset();
    }

    // Renders one frame of `world` and reads back the screenshot it wrote as `name` in the test folder.
    Image Capture(const World& world, const std::string& name)
    {
        // Named by process too: test programs of other build trees may capture the same name at once.
        const std::filesystem::path path =
            std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove(path);
        Display::Get().RequestScreenshot(path.string());
        renderer->Render(world);
        std::string error;
        Image image = ReadImage(path, error);
        EXPECT_EQ(error, "") << path;
        return image;
    }

    // Capture, and keep the picture as `name` in `folder` for people and CI to look at; empty on failure.
    Image CaptureAndKeep(const World& world, const std::filesystem::path& folder, const std::string& name)
    {
        Image image = Capture(world, name);
        std::filesystem::create_directories(folder);
        std::string error;
        EXPECT_TRUE(image.empty() || WritePng(folder / name, image, error)) << error;
        std::cout << "screenshot: " << (folder / name).string() << "\n";
        return image;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
};

} // namespace sf::test
