/*
 * Runs the real backend service in process, talks to it over loopback HTTP, and checks what it
 * keeps across a restart and what stops it from starting. Both tests take their settings from
 * ServiceSettings, which puts a SQLite file inside a TempFolder, so services started on the same
 * folder share one database. The first test logs in and completes a battle against one service,
 * lets it go out of scope, then asks a second one about the same player. The second test spoils
 * one setting at a time and expects Start to throw.
 */
#include "backend/app/BackendService.h"
#include "tests/backend/support/BackendTestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace sf::backend::test
{
namespace
{

BackendSettings ServiceSettings(const TempFolder& folder)
{
    BackendSettings settings = TestBackend::DefaultSettings();
    settings.database = "sqlite:" + (folder.path() / "game.db").string();
    settings.workerThreads = 4;
    return settings;
}

// Failures are recorded without ending the test. No answer gives a null Json, while an answer with
// a status other than 200 is still parsed. Parsing has exceptions turned off, so a malformed body
// comes back as a discarded value.
Json Post(httplib::Client& client, const char* path, const Json& body, httplib::Headers headers = {})
{
    const auto response = client.Post(path, headers, body.dump(), "application/json");
    EXPECT_TRUE(response) << path;
    if (!response)
    {
        return Json();
    }
    EXPECT_EQ(response->status, 200) << path << ": " << response->body;
    return Json::parse(response->body, nullptr, false);
}

TEST(BackendServiceTest, ServesOnAFreeLoopbackPortAndKeepsSessionsAcrossRestarts)
{
    TempFolder folder;
    const BackendSettings settings = ServiceSettings(folder);
    // The token and player id are declared outside the inner scope because they must outlive the
    // first service.
    std::string entityToken;
    std::string playerId;
    {
        auto service = BackendService::Start(settings);
        ASSERT_GT(service->port(), 0);
        EXPECT_EQ(service->url(), "http://127.0.0.1:" + std::to_string(service->port()));
        httplib::Client client("127.0.0.1", service->port());
        const Json login = Post(client, "/v1/login/custom-id",
                                {{"titleId", kTitleId}, {"customId", "embedded"}, {"createAccount", true}});
        entityToken = login["entityToken"];
        playerId = login["playerId"];
        const Json completed = Post(client, "/v1/functions/execute",
                                    {{"name", "CompleteBattle"},
                                     {"parameters",
                                      {{"playerId", playerId},
                                       {"battleId", "BattlePlunderJorosRestOnboarding1Info"},
                                       {"score", 140},
                                       {"position", 1},
                                       {"numberOfPlayers", 1}}},
                                     {"generateEvent", true}},
                                    {{"X-Entity-Token", entityToken}});
        EXPECT_EQ(completed["result"]["battlesUpdateResponse"]["battlesCompleteCount"], 1);

        // The body is 200,000 spaces and the ticket is a dummy, so a 413 shows that size is judged
        // before the ticket or the JSON.
        const auto tooLarge =
            client.Post("/v1/title-data", {{"X-Session-Ticket", "x"}}, std::string(200'000, ' '), "application/json");
        ASSERT_TRUE(tooLarge);
        EXPECT_EQ(tooLarge->status, 413);
        EXPECT_EQ(Json::parse(tooLarge->body, nullptr, false).value("error", ""), "PayloadTooLarge");
    }
    // There is no new login here: the old token must be accepted by the new process state, and the
    // count of 1 can come only from the database file.
    auto restarted = BackendService::Start(settings);
    httplib::Client client("127.0.0.1", restarted->port());
    const Json battles =
        Post(client, "/v1/functions/execute",
             {{"name", "GetUserBattles"}, {"parameters", {{"playerId", playerId}}}, {"generateEvent", true}},
             {{"X-Entity-Token", entityToken}});
    EXPECT_EQ(battles["result"]["battlesCompleteCount"], 1);
    const auto health = client.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
}

TEST(BackendServiceTest, RefusesToStartOnBadContentOrAnUnusableDatabase)
{
    TempFolder folder;
    BackendSettings settings = ServiceSettings(folder);
    settings.contentDir = (folder.path() / "missing").string();
    try
    {
        BackendService::Start(settings);
        // Reached only if Start returns, which would otherwise let the test pass without checking
        // anything.
        ADD_FAILURE() << "started without content";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("StartUpConfig"), std::string::npos) << error.what();
    }
    // Starting again from fresh settings restores the good content folder, so only the database
    // can cause the second failure. SQLite creates a missing file but not a missing parent folder.
    settings = ServiceSettings(folder);
    settings.database = "sqlite:" + (folder.path() / "no-such-folder" / "db").string();
    EXPECT_THROW(BackendService::Start(settings), std::runtime_error);
}

} // namespace
} // namespace sf::backend::test
