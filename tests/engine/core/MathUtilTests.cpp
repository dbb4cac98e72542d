/*
 * Checks the maths helpers on small cases with known answers: rounding, Euler angles, yaw, look
 * rotations and interpolation. Angles are in degrees. Results that pass through trigonometry are
 * compared within a tolerance, while exact results use plain equality.
 */
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sf
{
namespace
{

TEST(MathUtilTest, RoundsHalfToEven)
{
    // Ties go to the even neighbour, so 0.5 gives 0 and both 1.5 and 2.5 give 2. 2.4999 and 7.6
    // are not ties and round to the nearest.
    const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2}, {3.5, 4},
                                               {-2.5, -2}, {2.4999, 2}, {7.6, 8}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(math::RoundHalfEven(value), expected) << value;
}

TEST(MathUtilTest, EulerRoundTripsInZeroTo360)
{
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90, 0}, {45, 270, 15}, {0, 180, 0}, {300, 5, 200}};
    for (const glm::vec3& degrees : cases)
    {
        const glm::quat q = math::FromEuler(degrees);
        const glm::vec3 back = math::ToEuler(q);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Compares rotations, not angles, since different angles can describe the same turn. q and
        // -q are also the same rotation, hence the absolute value.
        EXPECT_GT(std::abs(glm::dot(math::FromEuler(back), q)), 0.9999f) << degrees.x << " " << degrees.y;
    }
}

TEST(MathUtilTest, YawTurnsForwardTowardRight)
{
    const glm::vec3 turned = math::FromEuler({0, 90, 0}) * math::kForward;
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
    EXPECT_NEAR(math::YawOf({1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(math::YawOf({0, 0, -1}), 180.0f, 1e-4f);
}

TEST(MathUtilTest, LookRotationFacesForwardAndKeepsPreviousOnZero)
{
    const glm::quat look = math::LookRotation({1, 0, 1});
    const glm::vec3 forward = look * math::kForward;
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-5f);
    // A zero direction has no facing, so the third argument must come back unchanged.
    EXPECT_EQ(math::LookRotation({0, 0, 0}, math::kUp, look), look);
    const glm::vec3 up = math::LookRotation({0, 1, 0}) * math::kForward;
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "straight up still gives a rotation";
}

TEST(MathUtilTest, SafeNormaliseAndClampedLerps)
{
    EXPECT_EQ(math::SafeNormalize({1e-6f, 0, 0}), glm::vec3(0.0f));
    EXPECT_NEAR(glm::length(math::SafeNormalize({3, 4, 0})), 1.0f, 1e-6f);
    EXPECT_EQ(math::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    // Takes the short way round: from 350 to 10 is +20, and half of that gives 360. The result is
    // not wrapped to 0.
    EXPECT_NEAR(math::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    // The target is 90 degrees away and the step is limited to 30, so 30 is the angle covered.
    EXPECT_NEAR(math::Angle(math::RotateTowards(glm::quat(1, 0, 0, 0), math::FromEuler({0, 90, 0}), 30.0f),
                            glm::quat(1, 0, 0, 0)),
                30.0f, 1e-3f);
    EXPECT_GT(math::SmallestPositiveFloat(), 0.0f);
}

} // namespace
} // namespace sf
