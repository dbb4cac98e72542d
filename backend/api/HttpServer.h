// The socket side of the API: an event-driven HTTP/1.1 front (Asio I/O threads, one small state per connection)
// that enforces its limits while reading and hands whole requests to a worker pool, TLS when certificate and key
// are set.
#pragma once

#include "backend/api/ApiRouter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sf::backend
{

struct HttpServerOptions
{
    std::string host = "127.0.0.1";
    // 0 picks a free port.
    int port = 0;
    // Threads running the router (and so the database work); the sockets need only the I/O threads. A request holds
    // one while it waits for its commit, and SQLite commits the waiting writes together, so more make bigger batches.
    int workerThreads = 128;
    int ioThreads = 2;
    std::string tlsCertFile;
    std::string tlsKeyFile;
    int maxBodyBytes = 65536;
    // Request line and header fields together, and each alone; over it answers 431 (414 for the request line).
    int maxHeaderBytes = 16384;
    int maxHeaderCount = 100;
    int maxUriBytes = 4096;
    // From the first byte of a request to the end of its header, and for the body.
    int headerTimeoutMs = 10000;
    int bodyTimeoutMs = 30000;
    // A keep-alive connection waiting for its next request.
    int idleTimeoutMs = 120000;
    // 0 = no cap. Trusted proxies are not capped: every client behind them shares their address.
    int maxConnectionsPerAddress = 128;
    int maxConnections = 10000;
    // On Stop, requests already read get this long to be answered.
    int shutdownGraceMs = 5000;
    // Addresses or CIDR ranges whose X-Forwarded-For names the client (comma separated).
    std::string trustedProxies;
};

// A parsed trusted-proxies list; Matches() takes a textual address.
class AddressRanges
{
public:
    // Throws std::invalid_argument naming the bad entry.
    static AddressRanges Parse(const std::string& commaSeparated);
    bool Matches(const std::string& address) const;
    bool empty() const { return _ranges.empty(); }

private:
    struct Range
    {
        std::vector<unsigned char> bytes;
        int prefix = 0;
    };
    std::vector<Range> _ranges;
};

// The client's address: the peer, or when the peer is a trusted proxy the right-most X-Forwarded-For entry that
// is not one.
std::string ClientAddress(const std::string& peer, const std::string& forwardedFor, const AddressRanges& trusted);

// Answers one whole request; runs on a worker thread.
using RequestHandler = std::function<ApiResponse(const ApiRequest&)>;

class HttpServer
{
public:
    HttpServer(ApiRouter& router, HttpServerOptions options);
    // Any handler on the same front (the load bench's bare one).
    HttpServer(RequestHandler handler, HttpServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving on threads of its own; throws std::runtime_error when the address is taken.
    void Start();
    // Stops accepting, closes idle connections, lets requests already read finish within the grace period, then
    // closes the rest.
    void Stop();
    int port() const;
    std::size_t openConnections() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

} // namespace sf::backend
