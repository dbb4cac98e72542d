#include "engine/render/ViewCulling.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace sf
{
namespace
{

TEST(ViewCullingTest, OnlyABoxWhollyBeyondOneSideOfTheViewIsHidden)
{
    // A camera at the origin looking down -z, 90 degrees wide and tall, seeing from 1 to 100 m: at 10 m the
    // view reaches 10 m either side.
    const glm::mat4 clip = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    const struct
    {
        const char* what;
        glm::vec3 low;
        glm::vec3 high;
        bool hidden;
    } cases[] = {
        {"ahead", {-1, -1, -11}, {1, 1, -9}, false},
        {"across the left edge", {-12, -1, -11}, {-9, 1, -9}, false},
        {"across the top edge", {-1, 9, -11}, {1, 12, -9}, false},
        {"just left of the view", {-14, -1, -11}, {-12, 1, -9}, true},
        {"behind the eye", {-1, -1, 2}, {1, 1, 4}, true},
        {"beyond the far plane", {-1, -1, -130}, {1, 1, -110}, true},
        {"round the eye", {-5, -5, -5}, {5, 5, 5}, false},
        // Each corner is beyond some side, but no side holds all of them: kept, the safe answer.
        {"a long box across the whole view", {-50, -1, -11}, {50, 1, -9}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxOutsideView(clip, c.low, c.high), c.hidden) << c.what;
}

TEST(ViewCullingTest, AModelMatrixMovesTheBoxIntoOrOutOfView)
{
    const glm::mat4 clip = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
    const glm::vec3 low{-1.0f};
    const glm::vec3 high{1.0f};
    const glm::mat4 ahead = glm::translate(glm::mat4(1.0f), {0, 0, -10});
    EXPECT_FALSE(BoxOutsideView(clip * ahead, low, high));
    // Turned half round about the eye: the same box now lies behind it.
    const glm::mat4 behind = glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), {0, 1, 0}) * ahead;
    EXPECT_TRUE(BoxOutsideView(clip * behind, low, high));
    // Stretched ten times along x while off to the side: its near end reaches into the view.
    const glm::mat4 aside = glm::translate(glm::mat4(1.0f), {-20, 0, -10});
    EXPECT_TRUE(BoxOutsideView(clip * aside, low, high));
    EXPECT_FALSE(BoxOutsideView(clip * glm::scale(aside, {12, 1, 1}), low, high));
}

} // namespace
} // namespace sf
