/*
 * Starts real backends and drives them from outside, over HTTP, TLS or raw sockets, to check what
 * a client or operator would notice: restarts, refused starts, encryption and shutdown. Each test
 * makes its own TempFolder, and the SQLite database inside it is the only state that two starts
 * share. Three tests run the service in the test process. The read-only and SIGTERM tests fork,
 * and learn the outcome from the child's exit status, because one needs another user id and the
 * other needs the built program.
 */
#include "backend/app/BackendService.h"
#include "tests/backend/support/BackendTestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace sf::backend::test
{
namespace
{

// The database path depends only on the folder, so two starts with the same folder open the same
// data. The folder has to outlive the services that use it.
BackendSettings ServiceSettings(const TempFolder& folder)
{
    BackendSettings settings = TestBackend::DefaultSettings();
    settings.database = "sqlite:" + (folder.path() / "game.db").string();
    settings.workerThreads = 4;
    return settings;
}

// Uses EXPECT and not ASSERT, since gtest's fatal checks need a function that returns void. After
// a failure the caller therefore goes on, with a null Json if there was no answer, or a discarded
// one if the body does not parse, as parsing is told not to throw.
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

// The first service lives in an inner block, so it is destroyed before the second one opens the
// same database. Only the player id and the entity token leave that block.
TEST(BackendServiceTest, ServesOnAFreeLoopbackPortAndKeepsSessionsAcrossRestarts)
{
    TempFolder folder;
    const BackendSettings settings = ServiceSettings(folder);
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

        // The body is 200,000 spaces and the ticket is just "x", so a 413 answer shows that the
        // size limit is applied before the ticket is judged or the JSON is parsed.
        const auto tooLarge =
            client.Post("/v1/title-data", {{"X-Session-Ticket", "x"}}, std::string(200'000, ' '), "application/json");
        ASSERT_TRUE(tooLarge);
        EXPECT_EQ(tooLarge->status, 413);
        EXPECT_EQ(Json::parse(tooLarge->body, nullptr, false).value("error", ""), "PayloadTooLarge");
    }
    // There is no new login here: the token issued by the first service has to be accepted by the
    // second, and the battle completed earlier has to be counted still.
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
    // The message is checked as well as the type, because a start could throw runtime_error for
    // some unrelated reason. It has to name StartUpConfig.
    try
    {
        BackendService::Start(settings);
        ADD_FAILURE() << "started without content";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("StartUpConfig"), std::string::npos) << error.what();
    }
    settings = ServiceSettings(folder);
    // SQLite creates a missing database file but not a missing folder, so this path cannot be
    // opened.
    settings.database = "sqlite:" + (folder.path() / "no-such-folder" / "db").string();
    EXPECT_THROW(BackendService::Start(settings), std::runtime_error);
}

TEST(BackendServiceTest, ServesTlsWhenCertificateAndKeyAreSet)
{
    TempFolder folder;
    const auto cert = folder.path() / "cert.pem";
    const auto key = folder.path() / "key.pem";
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -keyout " +
                                key.string() + " -out " + cert.string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
    {
        GTEST_SKIP() << "no openssl command to make a test certificate";
    }
    BackendSettings settings = ServiceSettings(folder);
    settings.tlsCertFile = cert.string();
    settings.tlsKeyFile = key.string();
    auto service = BackendService::Start(settings);
    EXPECT_EQ(service->url().rfind("https://", 0), 0u);
    httplib::SSLClient client("127.0.0.1", service->port());
    // The certificate is self-signed, so verification against the system's authorities would fail.
    // What is tested here is that TLS is spoken at all.
    client.enable_server_certificate_verification(false);
    const auto health = client.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    httplib::Client plain("127.0.0.1", service->port());
    // A TLS server may keep waiting for a handshake that a plain client never sends, so the wait
    // is bounded. No answer and a status other than 200 both count as refused.
    plain.set_read_timeout(5, 0);
    const auto refused = plain.Get("/healthz");
    EXPECT_TRUE(!refused || refused->status != 200);
}

TEST(BackendServiceTest, RefusesToStartOnAReadOnlyDatabase)
{
    TempFolder folder;
    const BackendSettings settings = ServiceSettings(folder);
    // The first start creates a complete database, so the later refusal can only be about writing
    // to it. It is stopped before the fork, which copies only the calling thread into the child.
    BackendService::Start(settings)->Stop();
    // The folder stays writable (SQLite's side files); only the database file is not.
    chmod(folder.path().c_str(), 0777);
    chmod((folder.path() / "game.db").c_str(), 0444);
    // File modes do not stop root, so the start runs in a child as an unprivileged user.
    const pid_t child = fork();
    if (child == 0)
    {
        // The group is dropped first, because after setuid the process no longer has the right to
        // change it. The child leaves through _exit on these paths, so the test program's exit
        // handlers and buffered output do not run twice. Codes: 0 refused with the right message,
        // 1 started, 2 refused with another message, 3 could not drop root.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        {
            _exit(3);
        }
        try
        {
            BackendService::Start(settings);
            _exit(1);
        }
        catch (const std::runtime_error& error)
        {
            const std::string what = error.what();
            std::cerr << "refused: " << what << "\n";
            _exit(what.find("read-only") != std::string::npos || what.find("does not take writes") != std::string::npos
                      ? 0
                      : 2);
        }
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_NE(WEXITSTATUS(status), 1) << "started on a read-only database";
    EXPECT_NE(WEXITSTATUS(status), 2) << "refused, but without saying the database takes no writes";
    EXPECT_NE(WEXITSTATUS(status), 3) << "could not drop root to test file modes";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The real program: SIGTERM with an idle and a half-sent connection open must end it, and with status 0.
TEST(BackendServiceTest, SigtermWithSlowClientsEndsTheProgramCleanly)
{
    TempFolder folder;
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const std::string database = "sqlite:" + (folder.path() / "game.db").string();
    const std::string content = ContentFolder().string();
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        execl(SALTFIRE_BACKEND_BINARY, SALTFIRE_BACKEND_BINARY, "--title-id", kTitleId, "--database", database.c_str(),
              "--content", content.c_str(), "--shutdown-grace-seconds", "2", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent's copy of the write end has to be closed, or the read loop below would never see
    // end of file if the child died before printing a line.
    close(output[1]);
    std::string line;
    char c = 0;
    while (read(output[0], &c, 1) == 1 && c != '\n')
    {
        line += c;
    }
    close(output[0]);
    // The port follows the last colon. With no colon, rfind gives npos, and adding 1 wraps to 0,
    // so the whole line is parsed; an empty line gives 0 and fails the check below.
    const int port = std::atoi(line.c_str() + line.rfind(':') + 1);
    ASSERT_GT(port, 0) << line;

    const auto connect = [port]
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return fd;
    };
    const int idle = connect();
    const int slow = connect();
    // The header block is never finished, so the server is still waiting for the rest of this
    // request when the signal comes.
    const std::string partial = "GET /healthz HTTP/1.1\r\nX-Drip: ";
    ASSERT_EQ(::send(slow, partial.data(), partial.size(), MSG_NOSIGNAL), static_cast<ssize_t>(partial.size()));

    kill(child, SIGTERM);
    int status = -1;
    // Far beyond the grace period; the old server was still up after 40 s.
    for (int i = 0; i < 200 && waitpid(child, &status, WNOHANG) == 0; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // If the loop above already reaped the child, this call returns -1 and leaves the status as it
    // was. It returns 0 only while the child still runs, after 200 waits of 100 ms.
    if (waitpid(child, &status, WNOHANG) == 0)
    {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "still running 20 s after SIGTERM";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Both sockets stay open until the child is gone; closing them earlier would let the server
    // finish without having to cut them off.
    close(idle);
    close(slow);
}

} // namespace
} // namespace sf::backend::test
