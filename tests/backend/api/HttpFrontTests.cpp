// The HTTP front at the socket: hostile and odd byte streams from raw TCP clients, each bounded by receive and
// send timeouts so a regression fails instead of hanging.
#include "backend/api/HttpServer.h"
#include "tests/backend/support/BackendTestSupport.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

namespace sf::backend::test
{
namespace
{

// Must be at least 1000: the socket constructor divides it to whole seconds, and a timeout of zero
// means waiting without limit.
constexpr int kSocketTimeoutMs = 5000;

// Names in the map are lower case, so lookups must use lower case too. A repeated header keeps its
// last value.
struct RawResponse
{
    int status = 0;
    std::map<std::string, std::string> headers;
    std::string body;

    // Gives an empty string for a missing header, which can't be told apart from an empty one.
    std::string Header(const std::string& lowerName) const
    {
        const auto found = headers.find(lowerName);
        return found == headers.end() ? std::string() : found->second;
    }
};

// A blocking TCP client that sends exactly the bytes it is given.
class RawSocket
{
public:
    explicit RawSocket(int port)
    {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval timeout{kSocketTimeoutMs / 1000, 0};
        // Set before connecting, since on Linux the send timeout bounds the connect as well.
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        setsockopt(_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        const int one = 1;
        // Sends small pieces at once. Otherwise the single bytes of the slow clients could be held
        // back and merged into larger packets.
        setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The result is kept rather than asserted, because one test expects the connection to
        // fail.
        _connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawSocket() { ::close(_fd); }
    // A copy would close the same descriptor twice.
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool connected() const { return _connected; }

    // Loops because the kernel may take just part of the bytes. Returns false once the peer has
    // closed, on another error or after the send timeout; some of the bytes may have gone out by
    // then.
    bool Send(std::string_view bytes)
    {
        while (!bytes.empty())
        {
            // MSG_NOSIGNAL makes writing to a closed connection return an error instead of raising
            // SIGPIPE, which would end the test process.
            const ssize_t sent = ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0)
            {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // Bytes already received are checked first, as poll knows nothing of them. True can also mean
    // that the server closed the connection, so it doesn't promise a response.
    bool Readable(int timeoutMs)
    {
        if (!_pending.empty())
        {
            return true;
        }
        pollfd entry{_fd, POLLIN, 0};
        return ::poll(&entry, 1, timeoutMs) > 0;
    }

    // One whole response (Content-Length framed); nothing on a close or a timeout first.
    std::optional<RawResponse> ReadResponse()
    {
        std::size_t headerEnd = 0;
        while ((headerEnd = _pending.find("\r\n\r\n")) == std::string::npos)
        {
            if (!Fill())
            {
                return std::nullopt;
            }
        }
        RawResponse response;
        const std::string head = _pending.substr(0, headerEnd);
        // In "HTTP/1.1 431 ..." the text after the first space is read as a number and stops at
        // the next one, giving 431.
        response.status = std::atoi(head.c_str() + head.find(' ') + 1);
        std::size_t lineStart = head.find("\r\n");
        // lineStart points at the line break before a header, hence the steps of 2. The last
        // header has no break after it, because head ends before the blank line, so its text runs
        // to the end.
        while (lineStart != std::string::npos)
        {
            const std::size_t next = head.find("\r\n", lineStart + 2);
            const std::string line =
                head.substr(lineStart + 2, next == std::string::npos ? std::string::npos : next - lineStart - 2);
            const auto colon = line.find(':');
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            response.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
            lineStart = next;
        }
        // Throws if the header is missing, so every response read this way must carry a
        // Content-Length, even for an empty body.
        const std::size_t length = std::stoul(response.Header("content-length"));
        // The 4 is the blank-line marker. With headers ending at byte 100 and a length of 20, the
        // response is complete at 124 bytes.
        while (_pending.size() < headerEnd + 4 + length)
        {
            if (!Fill())
            {
                return std::nullopt;
            }
        }
        response.body = _pending.substr(headerEnd + 4, length);
        // Removes just this response. Bytes of the next pipelined one stay for the next call.
        _pending.erase(0, headerEnd + 4 + length);
        return response;
    }

    // True when the server closed the connection (an answer before the close is read away).
    bool ClosedByServer()
    {
        // Reads until nothing more comes. If the server keeps the connection open, this waits for
        // the receive timeout and then returns false.
        while (Fill())
        {
        }
        return _closed;
    }

private:
    bool Fill()
    {
        char chunk[16384];
        const ssize_t got = ::recv(_fd, chunk, sizeof chunk, 0);
        if (got <= 0)
        {
            // Zero bytes is an orderly close, and an error such as a reset counts as closed too.
            // EAGAIN or EWOULDBLOCK means the receive timeout ran out with the connection still
            // open.
            _closed = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
            return false;
        }
        _pending.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    int _fd = -1;
    bool _connected = false;
    bool _closed = false;
    std::string _pending;
};

// Extra headers must be whole lines, each ending in a line break; the last break added here is the
// blank line that ends the request.
std::string Get(const std::string& path, const std::string& extraHeaders = {})
{
    return "GET " + path + " HTTP/1.1\r\nHost: test\r\n" + extraHeaders + "\r\n";
}

// The second number in statm is the resident page count: 1,000 pages of 4,096 bytes are 4,096,000
// bytes. The server runs inside the test process, so its buffers are included. If the file can't
// be read, the result is 0.
std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

class HttpFrontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        _backend = std::make_unique<TestBackend>(OpenTestStore(eStoreKind::Sqlite, _folder, reason));
    }

    // Can be called again within a test, which stops using the old server and its port. The body
    // limit is always taken from the backend's settings, whatever the caller put in the options.
    HttpServer& Serve(HttpServerOptions options = {})
    {
        _server.reset();
        options.maxBodyBytes = _backend->settings().maxBodyBytes;
        _server = std::make_unique<HttpServer>(_backend->router(), options);
        _server->Start();
        return *_server;
    }

    int port() const { return _server->port(); }

    // Polls because the server notices a closed client some time later: up to 100 waits of 50 ms,
    // about 5 seconds.
    bool WaitForOpenConnections(std::size_t atMost)
    {
        for (int i = 0; i < 100 && _server->openConnections() > atMost; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return _server->openConnections() <= atMost;
    }

    TempFolder _folder;
    std::unique_ptr<TestBackend> _backend;
    // Declared last so that it is destroyed first, while the backend whose router it uses still
    // exists.
    std::unique_ptr<HttpServer> _server;
};

// Each stream would grow without end; the front must answer from what it has and stop reading.
TEST_F(HttpFrontTest, OversizedRequestsAreAnsweredWhileStreamingWithoutBufferingThem)
{
    struct Case
    {
        const char* name;
        std::string prefix;
        std::string unit;
        int status;
    };
    // Each stream is its prefix followed by endless copies of its unit. In the chunked case the
    // size line is hexadecimal, 10000 being the 65,536 bytes that follow, and the closing zero
    // chunk is never sent.
    const std::vector<Case> cases{
        {"a 1 GiB header line", "GET /healthz HTTP/1.1\r\nX-Long: ", "a", 431},
        {"100,000 header fields", "GET /healthz HTTP/1.1\r\n", "X-A: b\r\n", 431},
        {"a request line that never ends", "GET /", "a", 414},
        {"512 MiB of chunked body", "POST /v1/title-data HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
         "10000\r\n" + std::string(0x10000, 'x') + "\r\n", 413},
    };
    Serve();
    // Taken after the server has started, so its fixed cost isn't counted as growth.
    const std::size_t before = ResidentBytes();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RawSocket socket(port());
        ASSERT_TRUE(socket.connected());
        std::string block;
        // Adds whole units, so the stream stays well formed from block to block. The 8-byte header
        // field fits 8,192 times, while one chunk of 65,545 bytes fills the block by itself.
        while (block.size() < 65536)
        {
            block += c.unit;
        }
        std::size_t sent = c.prefix.size();
        ASSERT_TRUE(socket.Send(c.prefix));
        constexpr std::size_t kLimit = std::size_t(1) << 30;
        // Stops as soon as something can be read, without waiting for it, or when the server has
        // closed and sending fails. The 1 GiB limit ends the loop if neither happens.
        while (sent < kLimit && !socket.Readable(0) && socket.Send(block))
        {
            sent += block.size();
        }
        const auto response = socket.ReadResponse();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, c.status);
        // The rest of the stream can't be told from a new request, so the connection can't be
        // reused.
        EXPECT_EQ(response->Header("connection"), "close");
        EXPECT_NE(Json::parse(response->body, nullptr, false).value("error", ""), "");
        // The answer came long before the stream's end: the front read no more than socket buffers hold.
        EXPECT_LT(sent, kLimit / 8);
        EXPECT_TRUE(socket.ClosedByServer());
    }
    // One allowance of 64 MiB covers all four streams together; holding on to a stream of hundreds
    // of megabytes would exceed it.
    EXPECT_LT(ResidentBytes(), before + 64 * 1024 * 1024);
}

TEST_F(HttpFrontTest, LimitsHoldForWholeHeadersAndTargetsThatArriveAtOnce)
{
    Serve();
    struct Case
    {
        const char* name;
        std::string request;
        int status;
    };
    // With the Host line that Get adds, these 101 fields make 102.
    std::string manyFields;
    for (int i = 0; i < 101; ++i)
    {
        manyFields += "X-F" + std::to_string(i) + ": v\r\n";
    }
    // The oversized body is declared but not sent, so the answer has to come from its header
    // alone. The last case cuts the list before X-F99, leaving 99 fields, and Host makes it
    // exactly 100.
    const std::vector<Case> cases{
        {"101 fields", Get("/healthz", manyFields), 431},
        {"a 5,000-byte target", Get("/healthz?" + std::string(5000, 'q')), 414},
        {"a declared body over the limit", "POST /v1/title-data HTTP/1.1\r\nContent-Length: 100000000\r\n\r\n", 413},
        {"not HTTP", "HELLO\r\n\r\n", 400},
        {"100 fields with Host are fine", Get("/healthz", manyFields.substr(0, manyFields.find("X-F99"))), 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RawSocket socket(port());
        ASSERT_TRUE(socket.Send(c.request));
        const auto response = socket.ReadResponse();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, c.status);
    }
}

TEST_F(HttpFrontTest, PipelinedRequestsAreAnsweredInOrderWithTheirRequestIds)
{
    Serve();
    RawSocket socket(port());
    // All four requests leave in one write, so the server has to find each boundary itself,
    // including the end of the 2-byte body. The last one carries no request id.
    ASSERT_TRUE(socket.Send(Get("/healthz", "X-Request-Id: first\r\n") +
                            "POST /v1/catalog HTTP/1.1\r\nX-Request-Id: second\r\nContent-Length: 2\r\n\r\n{}" +
                            Get("/v1/nothing-here", "X-Request-Id: third\r\n") +
                            "PUT /v1/inventory HTTP/1.1\r\nContent-Length: 0\r\n\r\n"));
    const std::vector<std::pair<int, std::string>> expected{{200, "first"}, {401, "second"}, {404, "third"}};
    for (const auto& [status, id] : expected)
    {
        const auto response = socket.ReadResponse();
        ASSERT_TRUE(response) << id;
        EXPECT_EQ(response->status, status) << id;
        EXPECT_EQ(response->Header("x-request-id"), id);
    }
    const auto wrongMethod = socket.ReadResponse();
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 405);
    EXPECT_EQ(wrongMethod->Header("allow"), "POST");
    // The client sent no id with this request, so the server must have made one.
    EXPECT_FALSE(wrongMethod->Header("x-request-id").empty());
    // Still open for more.
    ASSERT_TRUE(socket.Send(Get("/healthz")));
    const auto last = socket.ReadResponse();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->status, 200);
}

TEST_F(HttpFrontTest, SlowDripClientsNeitherBlockOthersNorOutliveTheHeaderDeadline)
{
    HttpServerOptions options;
    // Just two workers face 200 unfinished requests, so a server that tied a worker to each
    // connection would answer nobody else.
    options.workerThreads = 2;
    options.headerTimeoutMs = 1000;
    // Zero lifts the cap per address, which is needed because every client here connects from
    // loopback.
    options.maxConnectionsPerAddress = 0;
    Serve(options);
    std::vector<std::unique_ptr<RawSocket>> drips;
    for (int i = 0; i < 200; ++i)
    {
        drips.push_back(std::make_unique<RawSocket>(port()));
        ASSERT_TRUE(drips.back()->Send("GET /healthz HTTP/1.1\r\nX-Slow"));
    }
    std::atomic<bool> dripping{true};
    std::thread dripper(
        [&]
        {
            // Dripping ends at 800 ms, short of the 1,000 ms header deadline. Until then each
            // client keeps sending a byte about every 50 ms, so none of them looks idle.
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
            while (dripping && std::chrono::steady_clock::now() < end)
            {
                for (auto& drip : drips)
                {
                    drip->Send("w");
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    for (int i = 0; i < 20; ++i)
    {
        RawSocket client(port());
        ASSERT_TRUE(client.Send(Get("/healthz")));
        const auto response = client.ReadResponse();
        ASSERT_TRUE(response) << "health check " << i << " got no answer while clients drip";
        EXPECT_EQ(response->status, 200);
    }
    dripping = false;
    // The thread uses the same sockets, so it must be finished before the main thread reads from
    // them and clears the list.
    dripper.join();
    for (auto& drip : drips)
    {
        EXPECT_TRUE(drip->ClosedByServer());
    }
    drips.clear();
    EXPECT_TRUE(WaitForOpenConnections(0));
}

TEST_F(HttpFrontTest, AThousandIdleConnectionsLeaveTheWorkersFree)
{
    HttpServerOptions options;
    options.workerThreads = 2;
    options.maxConnectionsPerAddress = 0;
    Serve(options);
    std::vector<std::unique_ptr<RawSocket>> idle;
    // Both ends of each connection live in this process, so the test needs more than 2,000 file
    // descriptors.
    for (int i = 0; i < 1000; ++i)
    {
        idle.push_back(std::make_unique<RawSocket>(port()));
        ASSERT_TRUE(idle.back()->connected());
        if (i % 10 == 0)
        {
            // Some have been served once and now sit in keep-alive.
            ASSERT_TRUE(idle.back()->Send(Get("/healthz")));
            ASSERT_TRUE(idle.back()->ReadResponse());
        }
    }
    // A connect succeeds once the kernel has completed it, which can be before the server accepts
    // it, so the count is given up to 2 seconds to catch up. The fixture's wait can't serve here,
    // as it waits for the count to fall.
    for (int i = 0; i < 100 && _server->openConnections() < 1000; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GE(_server->openConnections(), 1000u);
    // A login has to reach the backend and create an account, which asks more of a free worker
    // than a health check does.
    RawSocket newcomer(port());
    const std::string login = Json{{"titleId", kTitleId}, {"customId", "newcomer"}, {"createAccount", true}}.dump();
    ASSERT_TRUE(newcomer.Send("POST /v1/login/custom-id HTTP/1.1\r\nContent-Length: " + std::to_string(login.size()) +
                              "\r\n\r\n" + login));
    const auto response = newcomer.ReadResponse();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200) << response->body;
}

TEST_F(HttpFrontTest, ConnectionsPerAddressAreCappedExceptForTrustedProxies)
{
    HttpServerOptions options;
    options.maxConnectionsPerAddress = 3;
    Serve(options);
    std::vector<std::unique_ptr<RawSocket>> held;
    for (int i = 0; i < 3; ++i)
    {
        held.push_back(std::make_unique<RawSocket>(port()));
        // Waiting for an answer makes sure the server has counted this connection before the next
        // one arrives.
        ASSERT_TRUE(held.back()->Send(Get("/healthz")));
        ASSERT_TRUE(held.back()->ReadResponse());
    }
    RawSocket refused(port());
    // Nothing was sent on this connection: the refusal comes on connecting, before any request.
    const auto answer = refused.ReadResponse();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 503);
    EXPECT_TRUE(refused.ClosedByServer());
    held.pop_back();
    // Closing the client frees its place only when the server notices, so connecting straight away
    // could still be refused.
    ASSERT_TRUE(WaitForOpenConnections(2));
    RawSocket again(port());
    ASSERT_TRUE(again.Send(Get("/healthz")));
    const auto served = again.ReadResponse();
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);

    held.clear();
    // The range covers loopback, so the clients now count as proxies. The cap of 3 is still set,
    // and all six connections must be served.
    options.trustedProxies = "127.0.0.0/8";
    Serve(options);
    for (int i = 0; i < 6; ++i)
    {
        held.push_back(std::make_unique<RawSocket>(port()));
        ASSERT_TRUE(held.back()->Send(Get("/healthz")));
        const auto response = held.back()->ReadResponse();
        ASSERT_TRUE(response) << i;
        EXPECT_EQ(response->status, 200);
    }
}

TEST_F(HttpFrontTest, StopClosesIdleAndHalfSentConnectionsAtOnce)
{
    HttpServerOptions options;
    // Below the 5-second receive timeout, so even a stop that used the whole grace period would
    // end before the client reads give up.
    options.shutdownGraceMs = 3000;
    HttpServer& server = Serve(options);
    RawSocket idle(port());
    ASSERT_TRUE(idle.Send(Get("/healthz")));
    ASSERT_TRUE(idle.ReadResponse());
    RawSocket halfSent(port());
    // The header is left unfinished, so this connection is waiting for more bytes when the server
    // stops, while the other one has been served and is idle.
    ASSERT_TRUE(halfSent.Send("GET /healthz HTTP/1.1\r\nX-Slow: "));
    server.Stop();
    EXPECT_TRUE(idle.ClosedByServer());
    EXPECT_TRUE(halfSent.ClosedByServer());
    RawSocket late(port());
    // The listening socket is gone too, so a new client is refused by the system rather than left
    // waiting.
    EXPECT_FALSE(late.connected());
}

TEST(ClientAddressTest, ForwardedForIsBelievedOnlyFromTrustedProxies)
{
    // One list may mix ranges and single addresses, IPv4 and IPv6, with or without a space after
    // the comma.
    const AddressRanges trusted = AddressRanges::Parse("10.0.0.0/8, 192.168.1.7,::1");
    struct Case
    {
        const char* peer;
        const char* forwardedFor;
        const char* client;
    };
    const Case cases[] = {
        {"203.0.113.5", "198.51.100.1", "203.0.113.5"},
        {"10.1.2.3", "198.51.100.1", "198.51.100.1"},
        {"10.1.2.3", "6.6.6.6, 198.51.100.1, 10.9.9.9", "198.51.100.1"},
        {"192.168.1.7", "", "192.168.1.7"},
        {"192.168.1.8", "198.51.100.1", "192.168.1.8"},
        {"::1", "2001:db8::5", "2001:db8::5"},
        {"10.1.2.3", "not-an-address", "10.1.2.3"},
        {"10.1.2.3", "10.4.4.4", "10.4.4.4"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ClientAddress(c.peer, c.forwardedFor, trusted), c.client) << c.peer << " / " << c.forwardedFor;
    }
    // An IPv4 prefix has at most 32 bits, and names aren't looked up. Both throw, so a mistyped
    // list can't pass for a shorter one.
    EXPECT_THROW(AddressRanges::Parse("10.0.0.0/33"), std::invalid_argument);
    EXPECT_THROW(AddressRanges::Parse("example.com"), std::invalid_argument);
}

} // namespace
} // namespace sf::backend::test
