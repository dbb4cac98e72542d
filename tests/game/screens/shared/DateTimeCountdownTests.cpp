/*
 * Drives a countdown text against a UTC clock the test owns, to pin its wording, its single expiry
 * and its restart. Setting a timestamp updates the text at once. After that a test moves the clock
 * member and ticks frames, because later texts and the expiry event come with a frame.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "game/screens/shared/ScreenSharedUIDateTimeCountdown.h"
#include "tests/game/screens/shared/TopBarFixture.h"

namespace sf::testing
{
namespace
{

using namespace std::chrono_literals;

// A countdown text on the canvas, on a UTC clock the test moves.
class DateTimeCountdownTest : public TopBarTest
{
protected:
    DateTimeCountdownTest()
    {
        // The lambda reads the member at each call, so adding to now is enough to move time.
        UtcClock::SetNowForTesting([this] { return now; });
        GameObject* object = world.CreateObject("Countdown");
        text = object->AddComponent<UIText>();
        countdown = object->AddComponent<ScreenSharedUIDateTimeCountdown>();
        expired = countdown->expiredEvent().Subscribe([this] { ++expiredCount; });
    }
    // The clock hook is static and its lambda holds this, so it is cleared before the fixture
    // goes.
    ~DateTimeCountdownTest() override { UtcClock::SetNowForTesting({}); }

    UtcClock::TimePoint now = UtcClock::TimePoint{} + std::chrono::hours(24 * 365 * 57);
    UIText* text = nullptr;
    ScreenSharedUIDateTimeCountdown* countdown = nullptr;
    int expiredCount = 0;
    ScopedConnection expired;
};

TEST_F(DateTimeCountdownTest, ShowsTheRemainingTimeAndOneSecondMore)
{
    struct Case
    {
        std::chrono::milliseconds remaining;
        const char* shown;
    };
    // One second is added before cutting to whole units: 59.5 s becomes 60.5 s and reads 1m, while
    // -0.5 s becomes 0.5 s and reads 0s.
    for (const Case& c : {Case{3725s, "1h 2m"}, Case{59500ms, "1m"}, Case{2s, "3s"}, Case{0s, "1s"}, Case{-4s, "0s"},
                          Case{-500ms, "0s"}, Case{90000s, "1d 1h"}})
    {
        SCOPED_TRACE(c.shown);
        countdown->SetUnlockTimestamp(now + c.remaining);
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_EQ(ScreenSharedUIDateTimeCountdown::CountdownText(c.remaining), c.shown);
    }
}

TEST_F(DateTimeCountdownTest, ATimeAlreadyPastExpiresOnceOnTheNextFrame)
{
    countdown->SetUnlockTimestamp(now - 4s);
    EXPECT_EQ(text->text(), "0s");
    EXPECT_EQ(expiredCount, 0) << "not while it is set up";
    Frames(1);
    EXPECT_EQ(expiredCount, 1);
    EXPECT_FALSE(countdown->isRunning());
    now += 10s;
    Frames(5);
    EXPECT_EQ(expiredCount, 1);
    EXPECT_EQ(text->text(), "0s");
}

TEST_F(DateTimeCountdownTest, CountsDownThenExpiresOnce)
{
    countdown->SetUnlockTimestamp(now + 2s);
    EXPECT_EQ(text->text(), "3s");
    now += 500ms;
    Frames(1);
    EXPECT_EQ(text->text(), "2s");
    now += 1s;
    Frames(1);
    EXPECT_EQ(text->text(), "1s");
    EXPECT_EQ(expiredCount, 0);
    now += 500ms;
    Frames(1);
    EXPECT_EQ(expiredCount, 1);
    // With nothing remaining, CountdownText alone would give 1s; the 0s here comes with the
    // expiry.
    EXPECT_EQ(text->text(), "0s");
    now += 1s;
    Frames(3);
    EXPECT_EQ(expiredCount, 1);

    // Set again, it runs again.
    countdown->SetUnlockTimestamp(now + 1s);
    EXPECT_TRUE(countdown->isRunning());
    now += 2s;
    Frames(1);
    EXPECT_EQ(expiredCount, 2);
}

} // namespace
} // namespace sf::testing
