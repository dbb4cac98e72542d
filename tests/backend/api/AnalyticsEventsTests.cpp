// The analytics collector: a batch is stored per player in its order with its properties, counted per
// event name, a resent batch is stored once, and bad or unauthenticated batches are refused.

#include "tests/backend/support/BackendTestSupport.h"

#include <gtest/gtest.h>

namespace sf::backend::test
{
namespace
{

// The members are destroyed in reverse order of declaration, so the backend goes while the folder
// holding its SQLite store still exists; keep the folder declared before it.
class AnalyticsEventsTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so the counts and stored rows that a test checks
    // don't carry over from another one.
    AnalyticsEventsTest()
    {
        std::string reason;
        backend = std::make_unique<TestBackend>(OpenTestStore(eStoreKind::Sqlite, folder, reason));
        player = backend->Login("analytics-player");
    }
    // Adds the logged-in player's session ticket to the request. A test that needs a request
    // without a ticket has to call the backend's Post itself.
    ApiResponse Send(const Json& body) const
    {
        return backend->Post("/v1/analytics/events", body.dump(), {{"x-session-ticket", player.sessionTicket}});
    }
    // Properties are an array of [name, value] pairs rather than an object, and the default is an
    // empty array. The time is fixed, since no test here checks it.
    static Json Event(const std::string& id, const std::string& name, Json properties = Json::array())
    {
        return Json{{"id", id}, {"name", name}, {"time", 1000}, {"properties", std::move(properties)}};
    }
    std::vector<std::pair<std::string, std::string>> Stored() const
    {
        std::vector<std::pair<std::string, std::string>> rows;
        backend->store().Read(
            [&](StoreTransaction& tx)
            {
                // Starting from an empty list keeps the result right even if the body were run
                // more than once.
                rows.clear();
                // The order by row id is what lets a test compare positions in the batch with
                // positions in the result.
                for (const SqlRow& row :
                     tx.Query("SELECT name, properties FROM analytics_events WHERE player_id = ? ORDER BY id",
                              {player.playerId}))
                    rows.emplace_back(row.Text(0), row.Text(1));
            });
        return rows;
    }
    std::int64_t Count(const std::string& name) const
    {
        std::int64_t count = 0;
        backend->store().Read(
            [&](StoreTransaction& tx)
            {
                // The count is looked up by name alone, with no player in the condition. A name
                // without a row reads as 0.
                const SqlRows rows = tx.Query("SELECT count FROM analytics_event_counts WHERE name = ?", {name});
                count = rows.empty() ? 0 : rows[0].Int(0);
            });
        return count;
    }

    TempFolder folder;
    std::unique_ptr<TestBackend> backend;
    LoginResult player;
};

TEST_F(AnalyticsEventsTest, ABatchIsStoredInOrderCountedPerNameAndStoredOnceWhenResent)
{
    // Two of the three events share a name, so the counts must come out as 2 and 1, which tells
    // counting per name from counting per batch.
    const Json batch{{"userId", "3f2a9c"},
                     {"events",
                      {Event("e1", "Screen Activated", Json::parse(R"([["Screen Name", "Hub"]])")),
                       Event("e2", "Battle Start", Json::parse(R"([["Battle Id", "B1"]])")),
                       Event("e3", "Screen Activated", Json::parse(R"([["Screen Name", "WorldPlunder"]])"))}},
                     {"userProperties", Json::parse(R"([["Currency Gold", 120]])")}};
    const ApiResponse first = Send(batch);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(Json::parse(first.body)["accepted"], 3);
    // The body is the same with the same event ids, so all three are reported as duplicates. The
    // checks below run after this resend: 3 rows rather than 6, and counts of 2 and 1 rather than
    // 4 and 2.
    const ApiResponse again = Send(batch);
    EXPECT_EQ(Json::parse(again.body)["duplicates"], 3);

    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].first, "Screen Activated");
    EXPECT_EQ(stored[1].first, "Battle Start");
    // Both sides are parsed, so spacing in the stored text makes no difference.
    EXPECT_EQ(Json::parse(stored[1].second), Json::parse(R"([["Battle Id", "B1"]])"));
    EXPECT_EQ(Count("Screen Activated"), 2);
    EXPECT_EQ(Count("Battle Start"), 1);
    std::int64_t gold = 0;
    backend->store().Read(
        [&](StoreTransaction& tx)
        {
            // Read after both sends, so 120 also shows that the resend didn't add the value a
            // second time.
            gold = tx.Query("SELECT value FROM analytics_user_properties WHERE player_id = ? AND name = ?",
                            {player.playerId, std::string("Currency Gold")})[0]
                       .Int(0);
        });
    EXPECT_EQ(gold, 120);
}

TEST_F(AnalyticsEventsTest, BadOrUnauthenticatedBatchesAreRefusedAndStoreNothing)
{
    const Json good{{"userId", "u"}, {"events", {Event("e1", "Battle End")}}};
    // Posted without a ticket, so the refusal is 401 rather than the 400 of a malformed batch.
    EXPECT_EQ(backend->Post("/v1/analytics/events", good.dump()).status, 401);
    // Routed like every other path: the wrong method is refused before the batch is looked at.
    EXPECT_EQ(
        backend->router()
            .Handle(ApiRequest{
                "GET", "/v1/analytics/events", {{"x-session-ticket", player.sessionTicket}}, good.dump(), "127.0.0.1"})
            .status,
        405);
    // The ids 0 to 100 make 101 distinct events of valid shape, which leaves their number as the
    // reason for the refusal.
    Json tooMany{{"userId", "u"}, {"events", Json::array()}};
    for (int i = 0; i < 101; ++i)
        tooMany["events"].push_back(Event(std::to_string(i), "X"));
    // In order: no user id, a time that is text, a property without a value, an object as a
    // property value, a 200-character name, a user property whose value is text, and too many
    // events.
    const std::vector<Json> bad{
        Json{{"events", {Event("e1", "X")}}},
        Json{{"userId", "u"},
             {"events", {Json{{"id", "e1"}, {"name", "X"}, {"time", "soon"}, {"properties", Json::array()}}}}},
        Json{{"userId", "u"}, {"events", {Event("e1", "X", Json::parse(R"([["only a name"]])"))}}},
        Json{{"userId", "u"}, {"events", {Event("e1", "X", Json::parse(R"([["Nested", {"a": 1}]])"))}}},
        Json{{"userId", "u"}, {"events", {Event("e1", std::string(200, 'n'))}}},
        Json{{"userId", "u"}, {"events", Json::array()}, {"userProperties", Json::parse(R"([["Gold", "lots"]])")}},
        tooMany};
    // The message is cut to 200 characters because the 101-event body would flood the output.
    for (const Json& body : bad)
        EXPECT_EQ(Send(body).status, 400) << body.dump().substr(0, 200);
    // Covers the requests refused with 401 and 405 as well as the bad bodies, since all of them
    // ran before this line.
    EXPECT_TRUE(Stored().empty());
}

} // namespace
} // namespace sf::backend::test
