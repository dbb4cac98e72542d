// The socket side of the API: cpp-httplib on a worker pool, TLS when certificate and key are set.
#pragma once

#include "backend/api/ApiRouter.h"

#include <memory>
#include <string>
#include <thread>

namespace httplib
{
class Server;
}

namespace sf::backend
{

struct HttpServerOptions
{
    std::string host = "127.0.0.1";
    // 0 picks a free port.
    int port = 0;
    int workerThreads = 16;
    std::string tlsCertFile;
    std::string tlsKeyFile;
    // Reads beyond this are refused by the socket layer; the router checks the exact limit.
    int maxBodyBytes = 65536;
};

class HttpServer
{
public:
    HttpServer(ApiRouter& router, HttpServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving on a thread of its own; throws std::runtime_error when the address is taken.
    void Start();
    void Stop();
    int port() const { return _port; }

private:
    ApiRouter& _router;
    HttpServerOptions _options;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    int _listenSocket = -1;
};

} // namespace sf::backend
