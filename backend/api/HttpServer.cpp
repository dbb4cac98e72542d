#include "backend/api/HttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace sf::backend
{

namespace
{

// A limit a little above the router's, so an over-long body still gets the router's JSON answer when it fits.
constexpr std::size_t kSocketBodySlack = 1024;
constexpr std::size_t kKeepAliveRequests = 10000;
constexpr int kListenBacklog = 1024;

ApiRequest ToApiRequest(const httplib::Request& request)
{
    ApiRequest api;
    api.method = request.method;
    api.path = request.path;
    api.body = request.body;
    api.remoteAddress = request.remote_addr;
    for (const auto& [name, value] : request.headers)
    {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        api.headers[lower] = value;
    }
    return api;
}

} // namespace

HttpServer::HttpServer(ApiRouter& router, HttpServerOptions options) : _router(router), _options(std::move(options))
{
    if (!_options.tlsCertFile.empty())
    {
        auto tls = std::make_unique<httplib::SSLServer>(_options.tlsCertFile.c_str(), _options.tlsKeyFile.c_str());
        if (!tls->is_valid())
        {
            throw std::runtime_error("cannot load the TLS certificate or key");
        }
        _server = std::move(tls);
    }
    else
    {
        _server = std::make_unique<httplib::Server>();
    }
    const auto threads = static_cast<std::size_t>(std::max(1, _options.workerThreads));
    _server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Game clients keep one connection open for their whole session; small answers must not wait for Nagle.
    _server->set_keep_alive_max_count(kKeepAliveRequests);
    _server->set_tcp_nodelay(true);
    _server->set_socket_options(
        [this](socket_t socket)
        {
            httplib::default_socket_options(socket);
            _listenSocket = socket;
        });
    _server->set_payload_max_length(static_cast<std::size_t>(_options.maxBodyBytes) + kSocketBodySlack);
    const auto handle = [this](const httplib::Request& request, httplib::Response& response)
    {
        const ApiResponse answer = _router.Handle(ToApiRequest(request));
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    };
    _server->Get(".*", handle);
    _server->Post(".*", handle);
    _server->set_error_handler(
        [](const httplib::Request&, httplib::Response& response)
        {
            if (response.body.empty())
            {
                response.set_content(ApiRouter::ErrorBody(response.status, "request refused"), "application/json");
            }
        });
}

HttpServer::~HttpServer()
{
    Stop();
}

void HttpServer::Start()
{
    if (_options.port == 0)
    {
        _port = _server->bind_to_any_port(_options.host.c_str());
    }
    else
    {
        _port = _server->bind_to_port(_options.host.c_str(), _options.port) ? _options.port : -1;
    }
    if (_port <= 0)
    {
        throw std::runtime_error("cannot listen on " + _options.host + ":" + std::to_string(_options.port));
    }
    // The library listens with a backlog of 5, which drops connections when a crowd logs in at once; Linux lets a
    // second listen() raise it.
    ::listen(_listenSocket, kListenBacklog);
    _thread = std::thread([this] { _server->listen_after_bind(); });
}

void HttpServer::Stop()
{
    if (_thread.joinable())
    {
        _server->stop();
        _thread.join();
    }
}

} // namespace sf::backend
