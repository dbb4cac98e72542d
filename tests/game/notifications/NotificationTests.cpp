// The notification manager and the app's reminders on a fake device: the queue in the foreground, what is
// handed over and stored when the app leaves, what comes back, and the store file surviving bad content.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/notifications/DesktopNotificationsPlatform.h"
#include "game/notifications/LocalNotificationController.h"
#include "game/notifications/LocalNotificationsManager.h"
#include "game/notifications/NotificationStore.h"
#include "game/progression/UtcClock.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace sf
{
namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using eMode = LocalNotificationsManager::eOperatingMode;

// A device: it keeps what it is handed and delivers each one when its time comes.
class FakePlatform final : public INotificationsPlatform
{
public:
    // Shared between the test and the device: the manager owns the platform through a unique_ptr,
    // so the test reads what happened through its own reference to this record.
    struct Log
    {
        std::vector<std::string> channels;
        std::vector<GameNotificationPtr> handed;
        std::vector<GameNotificationPtr> shown;
        std::vector<std::int32_t> cancelled;
        // -1 for none.
        std::map<std::int32_t, std::int32_t> badgeAtHandOver;
        int cancelAll = 0;
    };
    explicit FakePlatform(std::shared_ptr<Log> log) : _log(std::move(log)) {}

    void RegisterChannel(const GameNotificationChannel& channel) override { _log->channels.push_back(channel.id); }
    void SetDefaultChannel(const std::string&) override {}
    GameNotificationPtr CreateNotification() override { return std::make_shared<GameNotification>(); }
    void ScheduleNotification(const GameNotificationPtr& n) override
    {
        n->MarkScheduled(true);
        _log->handed.push_back(n);
        // Copied at this moment because handed keeps shared pointers, and the manager sets
        // badgeNumber back to 0 once the device has the notice.
        _log->badgeAtHandOver[n->id.value_or(0)] = n->badgeNumber.value_or(-1);
        _scheduled.push_back(n);
    }
    void CancelNotification(std::int32_t id) override
    {
        // The id is logged even when nothing scheduled carries it. A notice without an id never
        // matches, as an empty optional is not equal to a number.
        _log->cancelled.push_back(id);
        std::erase_if(_scheduled, [id](const GameNotificationPtr& n) { return n->id == id; });
    }
    void DismissNotification(std::int32_t) override {}
    void CancelAllScheduledNotifications() override
    {
        ++_log->cancelAll;
        _scheduled.clear();
    }
    void DismissAllDisplayedNotifications() override {}
    void OnForeground() override {}
    void OnBackground() override {}
    void Update(NotificationTime now) override
    {
        // Delivering and removing happen in one pass, so a notice is shown once however often
        // Update runs afterwards.
        std::erase_if(_scheduled,
                      [&](const GameNotificationPtr& n)
                      {
                          // A notice due exactly now is delivered, and so is one without a
                          // delivery time, on the first Update after it was scheduled.
                          if (n->deliveryTime && *n->deliveryTime > now)
                              return false;
                          _log->shown.push_back(n);
                          _notificationReceivedEvent.Raise(n);
                          return true;
                      });
    }

private:
    std::shared_ptr<Log> _log;
    std::vector<GameNotificationPtr> _scheduled;
};

// Gives each test its own store folder and a clock it moves by hand. Tests call Launch first,
// since manager, device and world are empty until then, and call it again to play a restart over
// the same file.
class NotificationTest : public ::testing::Test
{
protected:
    NotificationTest()
        : folder(fs::temp_directory_path() / ("saltfire-notify-" + std::to_string(std::random_device{}())))
    {
        fs::create_directories(folder);
        // The lambda reads the member whenever the clock is asked, so changing now is enough to
        // move time for the code under test.
        UtcClock::SetNowForTesting([this] { return now; });
    }
    ~NotificationTest() override
    {
        // The clock's lambda holds this, so it has to go before the fixture does; a later test
        // would otherwise read a destroyed object.
        UtcClock::SetNowForTesting({});
        fs::remove_all(folder);
    }
    fs::path StoreFile() const { return folder / LocalNotificationsManager::DefaultFilename; }

    // A fresh launch of the app: a new world, device and manager over the same store file.
    LocalNotificationsManager& Launch(eMode mode = eMode::QueueClearAndReschedule, bool withController = false)
    {
        // Cleared first because it is set again only when withController is true; otherwise it
        // would still point at the component of the previous launch.
        controller = nullptr;
        world = std::make_unique<World>();
        // A new record for each launch, so counts such as cancelAll start again from zero and say
        // nothing about earlier launches.
        device = std::make_shared<FakePlatform::Log>();
        GameObject* object = world->CreateObject("LocalNotificationController");
        manager = object->AddComponent<LocalNotificationsManager>();
        // Mode, platform and store have to be in place before initialization, which reads the
        // store. With a controller the fixture does not call Initialize itself: adding the
        // component sets that off, so it must come last.
        manager->SetMode(mode);
        manager->SetPlatform(std::make_unique<FakePlatform>(device));
        manager->SetStore(std::make_unique<NotificationFileStore>(StoreFile()));
        if (withController)
            controller = object->AddComponent<LocalNotificationController>();
        else
            manager->Initialize(LocalNotificationController::Channels());
        return *manager;
    }
    // An empty id or time is left unset on the notice, which lets tests reach the manager's
    // handling of both. The delivery time counts from the test clock at the moment of the call.
    GameNotificationPtr Notice(std::optional<std::int32_t> id, std::optional<std::chrono::seconds> in)
    {
        GameNotificationPtr n = manager->CreateNotification();
        n->id = id;
        n->title = "title " + std::to_string(id.value_or(0));
        if (in)
            n->deliveryTime = now + *in;
        return n;
    }
    // The clock moves before the tick, so the tick already sees the new time. The tick's own 0.1
    // seconds has nothing to do with the time passed in.
    void Pass(std::chrono::seconds time)
    {
        now += time;
        world->Tick(0.1f);
    }

    testing::LogCapture log;
    fs::path folder;
    NotificationTime now = NotificationTime(std::chrono::seconds(1'767'225'600)); // 2026-01-01 00:00 UTC
    std::unique_ptr<World> world;
    std::shared_ptr<FakePlatform::Log> device;
    LocalNotificationsManager* manager = nullptr;
    LocalNotificationController* controller = nullptr;
};

TEST_F(NotificationTest, CallsBeforeInitializeAndASecondInitializeAreRefused)
{
    // A separate world instead of Launch, because Launch returns a manager that is already
    // initialized.
    World local;
    auto* fresh = local.CreateObject("M")->AddComponent<LocalNotificationsManager>();
    fresh->SetPlatform(std::make_unique<FakePlatform>(std::make_shared<FakePlatform::Log>()));
    try
    {
        fresh->CreateNotification();
        FAIL() << "no error before Initialize";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ(e.what(), "Must call Initialize() first.");
    }
    fresh->SetStore(std::make_unique<NotificationFileStore>(StoreFile()));
    fresh->Initialize({});
    try
    {
        fresh->Initialize({});
        FAIL() << "a second Initialize went through";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ(e.what(), "NotificationsManager already initialized.");
    }
}

TEST_F(NotificationTest, InTheForegroundTimedNoticesOnlyQueueAndExpireUnseen)
{
    Launch();
    std::vector<std::string> expired;
    const auto connection = manager->LocalNotificationExpired().Subscribe(
        [&](const PendingNotification& p) { expired.push_back(p.notification->title); });
    manager->ScheduleNotification(Notice(5, 10s));
    manager->ScheduleNotification(Notice(6, 1h));
    EXPECT_TRUE(device->handed.empty());
    // 11 seconds is past notice 5 at 10 seconds but far short of notice 6 at one hour. The tick
    // makes the manager raise the expiry event; the device never had the notice, so nothing is
    // shown.
    Pass(11s);
    EXPECT_EQ(expired, std::vector<std::string>{"title 5"});
    EXPECT_EQ(manager->pendingNotifications().size(), 1u);
    EXPECT_TRUE(device->shown.empty());

    // One without a time goes to the device at once; one without an id is given a positive one.
    manager->ScheduleNotification(Notice(7, std::nullopt));
    EXPECT_EQ(device->handed.size(), 1u);
    const PendingNotification* anonymous = manager->ScheduleNotification(Notice(std::nullopt, 1h));
    ASSERT_TRUE(anonymous->notification->id);
    // Zero passes too; only a negative id fails.
    EXPECT_GE(*anonymous->notification->id, 0);
}

TEST_F(NotificationTest, LeavingDropsWhatIsDueTooSoonAndNumbersBadgesByDeliveryTime)
{
    Launch();
    manager->ScheduleNotification(Notice(1, 3h));
    manager->ScheduleNotification(Notice(2, 1s));
    manager->ScheduleNotification(Notice(3, 1h));
    manager->ScheduleNotification(Notice(4, 2h));
    // Losing focus is what triggers the hand-over. Notice 2, due in one second, is too close and
    // is dropped, so it appears neither in the badges nor among the notices handed over.
    manager->DoApplicationFocus(false);

    // Badges count up by delivery time, not by id or order of scheduling: notice 3 at 1h gets 1,
    // notice 4 at 2h gets 2, notice 1 at 3h gets 3.
    EXPECT_EQ(device->badgeAtHandOver, (std::map<std::int32_t, std::int32_t>{{1, 3}, {3, 1}, {4, 2}}));
    std::vector<std::int32_t> order;
    for (const auto& n : device->handed)
        order.push_back(*n->id);
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 4, 3})) << "handed from the end of the sorted queue";
    for (const auto& pending : manager->pendingNotifications())
        EXPECT_EQ(pending.notification->badgeNumber, 0) << "the device keeps the numbers it was given";
}

TEST_F(NotificationTest, ABadgeAlreadySetTurnsAutomaticNumberingOff)
{
    Launch();
    // The returned pending entry can still be changed while it waits in the queue. The same way of
    // access sets reschedule in the tests below.
    manager->ScheduleNotification(Notice(1, 3h))->notification->badgeNumber = 1;
    manager->ScheduleNotification(Notice(2, 1h));
    manager->DoApplicationFocus(false);
    // Notice 1 keeps the 1 it was given and notice 2 goes out with no badge at all: one preset
    // number stops the numbering for the whole queue, not just for its own notice.
    EXPECT_EQ(device->badgeAtHandOver, (std::map<std::int32_t, std::int32_t>{{1, 1}, {2, -1}}));
}

TEST_F(NotificationTest, OnlyRescheduledNoticesAreStoredAndComeBackAfterTheAppReturns)
{
    Launch();
    manager->ScheduleNotification(Notice(1, 1h))->reschedule = true;
    manager->ScheduleNotification(Notice(2, 1h));
    manager->ScheduleNotification(Notice(3, 2h))->reschedule = true;
    // Notice 3 is marked for rescheduling but cancelled before the app leaves, and notice 2 is not
    // marked, so notice 1 alone should reach the file.
    manager->CancelNotification(3);
    manager->DoApplicationFocus(false);
    EXPECT_TRUE(fs::exists(StoreFile()));
    // The store must leave no temporary file beside the real one when saving is done.
    EXPECT_FALSE(fs::exists(StoreFile().string() + ".tmp"));

    // The next launch reads the file: the device's copies are cancelled, the marked one is queued again.
    Launch();
    EXPECT_EQ(device->cancelAll, 1);
    ASSERT_EQ(manager->pendingNotifications().size(), 1u);
    const PendingNotification& back = manager->pendingNotifications().front();
    EXPECT_EQ(back.notification->id, 1);
    EXPECT_TRUE(back.reschedule);
    EXPECT_FALSE(back.notification->scheduled()) << "handed over again on the next leave";
    EXPECT_EQ(back.notification->title, "title 1");
    EXPECT_EQ(back.notification->deliveryTime, now + 1h);

    // Once its time has passed while the app was closed, it does not come back.
    manager->DoApplicationFocus(false);
    // The clock moves without a tick, as it would with the app closed. Notice 1 was due one hour
    // after the start and it is now two hours after, so the next launch discards it.
    now += 2h;
    Launch();
    EXPECT_TRUE(manager->pendingNotifications().empty());
}

TEST_F(NotificationTest, WithoutClearingEveryScheduledNoticeIsStoredAndKeptWithTheDevice)
{
    // In this mode nothing is marked with reschedule, yet the notice is still there after the
    // return, and the device's own copies are not cancelled.
    Launch(eMode::Queue);
    manager->ScheduleNotification(Notice(1, 1h));
    manager->DoApplicationFocus(false);
    manager->DoApplicationFocus(true);
    EXPECT_EQ(device->cancelAll, 0);
    ASSERT_EQ(manager->pendingNotifications().size(), 1u);
    // Still marked as scheduled because the device holds it, unlike in the clearing mode, where a
    // restored notice has the mark off and must be handed over anew.
    EXPECT_TRUE(manager->pendingNotifications().front().notification->scheduled());
}

TEST_F(NotificationTest, AMissingTruncatedOrCorruptStoreReadsAsEmptyAndIsReplacedOnTheNextLeave)
{
    Launch();
    manager->ScheduleNotification(Notice(1, 1h))->reschedule = true;
    manager->DoApplicationFocus(false);
    std::ifstream in(StoreFile(), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    // Half of a good file, raw bytes, an id of the wrong type and an unknown version all have to
    // read as no notices. The explicit length of 10 keeps the leading zero byte, which would
    // otherwise end the string at once.
    for (const std::string& bad : {good.substr(0, good.size() / 2), std::string("\x00\xff garbage", 10),
                                   std::string(R"({"version": 1, "notifications": [{"id": "x"}]})"),
                                   std::string(R"({"version": 99, "notifications": []})"), std::string()})
    {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before Launch reads it.
        std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << bad;
        EXPECT_NO_THROW(Launch());
        EXPECT_TRUE(manager->pendingNotifications().empty());
        EXPECT_TRUE(log.Contains(eLogEntryType::Warning, "unreadable")) << bad;
        manager->ScheduleNotification(Notice(2, 1h))->reschedule = true;
        manager->DoApplicationFocus(false);
        // Launched again to read the file just written. One entry means that notice 2 was stored
        // and nothing of the bad content was carried along.
        Launch();
        EXPECT_EQ(manager->pendingNotifications().size(), 1u) << "a good file replaced the bad one";
    }
}

TEST_F(NotificationTest, GeneratedIdsArePositiveAndStable)
{
    EXPECT_EQ(GenerateNotificationId(now), GenerateNotificationId(now));
    // One microsecond is enough to change the id, so notices created at different moments within a
    // second can be told apart.
    EXPECT_NE(GenerateNotificationId(now), GenerateNotificationId(now + 1us));
    // The steps of 7919 microseconds spread the samples over nearly eight seconds, to catch a time
    // whose id would come out negative.
    for (int i = 0; i < 1000; ++i)
        EXPECT_GE(GenerateNotificationId(now + std::chrono::microseconds(i * 7919)), 0);
}

TEST_F(NotificationTest, ThePlayReminderIsADayAfterLeavingAndGoneWhenThePlayerReturnsSooner)
{
    Launch(eMode::QueueClearAndReschedule, true);
    EXPECT_EQ(device->channels, (std::vector<std::string>{"game_channel0", "reminder_channel1"}));
    // The App's order: schedule, then hand over; on return, cancel, then restore.
    controller->SchedulePlayReminder();
    controller->DoApplicationFocus(false);
    ASSERT_EQ(device->handed.size(), 1u);
    const GameNotification& reminder = *device->handed.front();
    EXPECT_EQ(reminder.id, 1);
    EXPECT_EQ(reminder.deliveryTime, now + 24h);
    EXPECT_EQ(reminder.group, "game_channel0");
    EXPECT_EQ(reminder.smallIcon, "icon_small");

    Pass(23h);
    controller->CancelPlayReminder();
    controller->DoApplicationFocus(true);
    // 23 and 2 hours make 25, one hour past the delivery time of the first reminder. Nothing may
    // be shown, because the return at 23 hours cancelled it.
    Pass(2h);
    EXPECT_TRUE(device->shown.empty());
    EXPECT_TRUE(manager->pendingNotifications().empty()) << "the play reminder is not rescheduled";

    // Away for a day: shown once.
    controller->SchedulePlayReminder();
    controller->DoApplicationFocus(false);
    // Lands exactly on the delivery time, which the fake device counts as due. The further hour
    // checks that the reminder is not shown a second time.
    Pass(24h);
    Pass(1h);
    EXPECT_EQ(device->shown.size(), 1u);
}

TEST_F(NotificationTest, TheChestNoticeUsesTheUtcReadyTimeAndSurvivesAReturn)
{
    Launch(eMode::QueueClearAndReschedule, true);
    const NotificationTime ready = now + 3h;
    controller->ScheduleChestReady(ready);
    EXPECT_TRUE(log.Contains(eLogEntryType::Info, "ScheduleChestReady() for time "));
    // It does not replace one already queued.
    controller->ScheduleChestReady(ready + 1h);
    // Both entries carry the same id, so the queue does not keep ids unique and a caller wanting
    // one chest notice has to cancel the old one.
    EXPECT_EQ(manager->pendingNotifications().size(), 2u);
    // Cancelling by id takes the first queued one of that id.
    controller->CancelPendingNotificationItem(manager->pendingNotifications().back());
    controller->DoApplicationFocus(false);
    Launch(eMode::QueueClearAndReschedule, true);
    ASSERT_EQ(manager->pendingNotifications().size(), 1u);
    EXPECT_EQ(manager->pendingNotifications().front().notification->id, 2);
    // The later entry was passed to the cancel call, yet it is the one left: the match is by id
    // and the earlier entry came first. That it returns after a launch shows chest notices are
    // stored.
    EXPECT_EQ(manager->pendingNotifications().front().notification->deliveryTime, ready + 1h);
}

TEST(NotificationTextTest, DatesAndTimesReadInUsEnglishInTheLocalZone)
{
    const char* zone = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string saved = zone != nullptr ? zone : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library read TZ again, so that local time is UTC and the expected texts hold on
    // a machine in any zone.
    tzset();
    struct Case
    {
        std::int64_t epoch;
        const char* date;
        const char* time;
    };
    // The cases sit on the edges of the 12-hour clock: midnight reads 12:00 AM, five past noon
    // 12:05 PM, and the last minute of the day 11:59 PM.
    for (const Case& c : {Case{1766479200, "Tuesday, December 23, 2025", "8:40 AM"},
                          Case{1767225600, "Thursday, January 1, 2026", "12:00 AM"},
                          Case{1767268800 + 5 * 60, "Thursday, January 1, 2026", "12:05 PM"},
                          Case{1767311940, "Thursday, January 1, 2026", "11:59 PM"}})
    {
        const NotificationTime time{std::chrono::seconds(c.epoch)};
        EXPECT_EQ(FormatLongDate(time), c.date) << c.epoch;
        EXPECT_EQ(FormatShortTime(time), c.time) << c.epoch;
    }
    // An unset TZ and an empty one can mean different zones, so a variable that was not there is
    // removed again instead of being set to an empty text.
    if (zone != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace sf

namespace sf
{
namespace
{

TEST(DesktopNotificationsTest, ADueNoticeIsShownOnceAndAFutureOneWaits)
{
    testing::LogCapture log;
    DesktopNotificationsPlatform desktop;
    desktop.SetDefaultChannel("game_channel0");
    std::vector<std::string> delivered;
    const auto connection = desktop.notificationReceivedEvent().Subscribe([&](const GameNotificationPtr& n)
                                                                          { delivered.push_back(n->title); });
    const NotificationTime now{std::chrono::seconds(1'767'225'600)};
    for (const auto& [title, in] :
         {std::pair{"soon", std::chrono::seconds(10)}, std::pair{"later", std::chrono::seconds(3600)}})
    {
        GameNotificationPtr n = desktop.CreateNotification();
        n->title = title;
        n->body = "body of " + std::string(title);
        n->deliveryTime = now + in;
        desktop.ScheduleNotification(n);
        EXPECT_TRUE(n->scheduled());
        // The test sets no group, so the platform fills in the default channel while scheduling.
        EXPECT_EQ(n->group, "game_channel0");
    }
    desktop.Update(now);
    EXPECT_TRUE(delivered.empty());
    desktop.Update(now + std::chrono::seconds(11));
    // The second update past the 10-second mark shows that a delivered notice is gone from the
    // schedule.
    desktop.Update(now + std::chrono::seconds(12));
    EXPECT_EQ(delivered, std::vector<std::string>{"soon"});
    EXPECT_TRUE(log.Contains(eLogEntryType::Info, "Notification: soon - body of soon"));
    // Neither notice was given an id here, and cancelling 0 must not remove the one still waiting.
    desktop.CancelNotification(0);
    EXPECT_EQ(desktop.scheduled().size(), 1u);
}

} // namespace
} // namespace sf
