/*
 * Serves HTTP, or HTTPS when a certificate is set, and hands complete requests to a handler. I/O
 * threads accept connections and run a Session for each, which reads a header, then a body, within
 * size and time limits. The finished request goes to a worker pool, and the answer is posted back
 * to the connection's strand to be written, after which the session waits for the next request or
 * closes. Impl holds the state that sessions share, above all the table of open connections. Start
 * must come before any traffic; Stop drains in stages and joins the threads.
 */
#include "backend/api/HttpServer.h"

#include "backend/core/BackendLog.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace sf::backend
{

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace
{

constexpr int kListenBacklog = 1024;
// Size of the read that waits for a request to begin; it is also added to the header limit to get
// the cap of the session buffer.
constexpr std::size_t kFirstReadBytes = 4096;
constexpr int kWriteTimeoutMs = 30000;
// After refusing a request the peer may still be sending; reading it away for a moment lets the answer arrive
// before the close turns into a reset.
constexpr int kLingerMs = 500;
// Linger makes at most two reads of this size, so a peer that keeps sending cannot hold the
// connection.
constexpr std::size_t kLingerBytes = 16384;
// How long Stop waits after forcing connections closed, on top of the configured grace period.
constexpr auto kForceCloseWait = std::chrono::seconds(2);

// A v4 client on a dual-stack socket shows as ::ffff:a.b.c.d; it is the same client as a.b.c.d.
asio::ip::address Unmapped(const asio::ip::address& address)
{
    if (address.is_v6() && address.to_v6().is_v4_mapped())
    {
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    }
    return address;
}

// Gives a client one spelling whichever way it connected, so the per-address count does not split
// in two.
std::string AddressText(const asio::ip::address& address)
{
    return Unmapped(address).to_string();
}

// Gives 4 bytes for a v4 or mapped v4 address and 16 for v6, most significant first, or nothing
// when the text is not an address.
std::optional<std::vector<unsigned char>> AddressBytes(const std::string& text)
{
    boost::system::error_code error;
    const asio::ip::address parsed = asio::ip::make_address(text, error);
    if (error)
    {
        return std::nullopt;
    }
    const asio::ip::address address = Unmapped(parsed);
    if (address.is_v4())
    {
        const auto bytes = address.to_v4().to_bytes();
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }
    const auto bytes = address.to_v6().to_bytes();
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
    {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// ApiRouter looks headers up by lower-case name, so the names are folded with this before they go
// into the map.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

} // namespace

// Reads a list of addresses and address/prefix entries. Blank entries are skipped, so an empty
// string gives no ranges; a malformed entry throws, and through Impl's constructor that stops the
// server from being built.
AddressRanges AddressRanges::Parse(const std::string& commaSeparated)
{
    AddressRanges ranges;
    std::size_t start = 0;
    // The last entry has no comma, so comma becomes the size and start ends one past it, which
    // stops the loop. With <=, an empty text or a trailing comma gives one more blank entry, which
    // is skipped.
    while (start <= commaSeparated.size())
    {
        const auto comma = std::min(commaSeparated.find(',', start), commaSeparated.size());
        const std::string entry = Trim(std::string_view(commaSeparated).substr(start, comma - start));
        start = comma + 1;
        if (entry.empty())
        {
            continue;
        }
        const auto slash = entry.find('/');
        const auto bytes = AddressBytes(entry.substr(0, slash));
        if (!bytes)
        {
            throw std::invalid_argument("\"" + entry + "\" is not an address or address/prefix");
        }
        // Without a slash the full address has to match: 32 bits for v4, 128 for v6. The width is
        // taken after unmapping, so a mapped v4 entry counts its prefix in v4 bits.
        Range range{*bytes, static_cast<int>(bytes->size() * 8)};
        if (slash != std::string::npos)
        {
            const std::string prefix = entry.substr(slash + 1);
            // The order of the tests protects std::stoi: at most three characters, all digits, can
            // neither throw nor overflow. /33 on a v4 address is refused because 33 is over 32.
            if (prefix.empty() || prefix.size() > 3 ||
                !std::all_of(prefix.begin(), prefix.end(), [](unsigned char c) { return std::isdigit(c); }) ||
                std::stoi(prefix) > range.prefix)
            {
                throw std::invalid_argument("\"" + entry + "\" has a bad prefix length");
            }
            range.prefix = std::stoi(prefix);
        }
        ranges._ranges.push_back(std::move(range));
    }
    return ranges;
}

// Compares leading bits against each range. Text that is not an address matches nothing, and
// neither does anything when the list is empty.
bool AddressRanges::Matches(const std::string& address) const
{
    const auto bytes = AddressBytes(address);
    if (!bytes)
    {
        return false;
    }
    return std::any_of(_ranges.begin(), _ranges.end(),
                       [&](const Range& range)
                       {
                           // The byte count tells v4 from v6, so a range matches addresses of its
                           // own family only, and the indexing below stays in bounds.
                           if (range.bytes.size() != bytes->size())
                           {
                               return false;
                           }
                           int bits = range.prefix;
                           for (std::size_t i = 0; bits > 0; ++i, bits -= 8)
                           {
                               // For /20 the bits left are 20, 12 and 4, giving masks ff, ff and
                               // f0, and the loop ends at -4. For /0 it does not run at all, so
                               // each address of that family matches.
                               const unsigned mask = bits >= 8 ? 0xffu : (0xffu << (8 - bits)) & 0xffu;
                               if (((*bytes)[i] & mask) != (range.bytes[i] & mask))
                               {
                                   return false;
                               }
                           }
                           return true;
                       });
}

// Walks the forwarded list from the right, where the nearest proxy wrote its entry, and returns
// the first address that is not a trusted proxy. With "X, Y, Z" from a trusted peer and only Z
// trusted, Z is passed over and Y returned; X is not looked at, since the client could have sent
// it itself.
std::string ClientAddress(const std::string& peer, const std::string& forwardedFor, const AddressRanges& trusted)
{
    // A peer that is not a trusted proxy could put anything in the header, so its own address
    // counts.
    if (forwardedFor.empty() || !trusted.Matches(peer))
    {
        return peer;
    }
    std::string_view rest(forwardedFor);
    std::string leftmost;
    while (!rest.empty())
    {
        const auto comma = rest.rfind(',');
        const std::string entry = Trim(comma == std::string_view::npos ? rest : rest.substr(comma + 1));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(0, comma);
        if (!AddressBytes(entry))
        {
            // A forged or garbled entry: the last trusted hop is as far as we can see.
            return leftmost.empty() ? peer : leftmost;
        }
        if (!trusted.Matches(entry))
        {
            return entry;
        }
        leftmost = entry;
    }
    // All hops were trusted, so the one farthest from us stands for the client.
    return leftmost.empty() ? peer : leftmost;
}

// What the server needs from a connection, whatever its stream type.
class Connection
{
public:
    virtual ~Connection() = default;
    // Both run on the connection's own strand.
    virtual void Shutdown() = 0;
    virtual void ForceClose() = 0;
    // The strand that Stop posts Shutdown and ForceClose to.
    virtual asio::any_io_executor executor() = 0;
};

// State shared by the accept loop, the sessions and the worker threads. The mutex guards
// connections and perAddress; the two flags are atomic because worker and I/O threads read them
// without it. Member order matters for construction as well as destruction.
struct HttpServer::Impl
{
    // Reads this->options because the parameter of the same name has been moved from by then. That
    // needs options to stay declared ahead of trusted, io and workers, since members are
    // initialised in declaration order.
    Impl(RequestHandler handler, HttpServerOptions options)
        : handler(std::move(handler)), options(std::move(options)),
          trusted(AddressRanges::Parse(this->options.trustedProxies)), io(std::max(1, this->options.ioThreads)),
          workers(static_cast<std::size_t>(std::max(1, this->options.workerThreads)))
    {
    }

    void Accept();
    bool Register(Connection* connection, const std::shared_ptr<Connection>& shared, const std::string& address);
    void Unregister(Connection* connection, const std::string& address);
    template <typename Stream> void StartSession(Stream stream, std::string address);

    RequestHandler handler;
    HttpServerOptions options;
    AddressRanges trusted;
    std::atomic<bool> stopping{false};
    // Past the grace period: queued requests are dropped instead of run.
    std::atomic<bool> abandoning{false};

    mutable std::mutex mutex;
    // Signalled when a connection leaves the table; Stop waits on it for the table to be empty.
    std::condition_variable drained;
    // Weak references, so the table does not keep sessions alive. The raw pointer is the key
    // because a session unregisters from its destructor, when its weak reference has already
    // expired.
    std::unordered_map<Connection*, std::weak_ptr<Connection>> connections;
    // Open connections by address; an entry is erased when its count returns to zero, so the map
    // does not grow with past clients.
    std::unordered_map<std::string, int> perAddress;

    // Declared after what sessions unregister from: pending handlers (holding sessions) go with it, first.
    asio::io_context io;
    // Empty means plain HTTP; Accept picks the stream type by it.
    std::optional<asio::ssl::context> tls;
    tcp::acceptor acceptor{io};
    // Runs the request handler, so a slow handler occupies a worker and not an I/O thread.
    asio::thread_pool workers;
    std::vector<std::thread> ioThreads;
    int port = 0;
    bool started = false;
};

namespace
{

template <typename Stream> constexpr bool kIsTls = !std::is_same_v<Stream, beast::tcp_stream>;

// One connection, from handshake to close. Each pending operation holds a shared_ptr to the
// session, so it lives as long as something is outstanding and is destroyed when the last handler
// returns without starting another step. Completion handlers and the calls posted by Stop run on
// the connection's strand, which is why the fields have no lock. The cycle is WaitForRequest,
// ReadHeader, OnHeader, OnBody, the handler on a worker, Write, and back to WaitForRequest.
template <typename Stream> class Session final : public Connection, public std::enable_shared_from_this<Session<Stream>>
{
public:
    Session(HttpServer::Impl& server, Stream stream, std::string address)
        : _server(server), _stream(std::move(stream)), _peer(std::move(address)),
          _buffer(static_cast<std::size_t>(server.options.maxHeaderBytes) + kFirstReadBytes)
    {
    }

    // Also runs for a session that was refused a place; Unregister finds no entry for it and
    // changes nothing.
    ~Session() override { _server.Unregister(this, _peer); }

    asio::any_io_executor executor() override { return _stream.get_executor(); }
    tcp::socket& socket() { return Lowest().socket(); }

    // Separate from the constructor because shared_from_this works only once a shared_ptr owns the
    // session.
    void Begin()
    {
        if constexpr (kIsTls<Stream>)
        {
            // The handshake gets the header timeout, so a client that connects and stays silent
            // does not keep its place.
            Lowest().expires_after(std::chrono::milliseconds(_server.options.headerTimeoutMs));
            _stream.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code error)
                                    {
                                        if (error)
                                        {
                                            return self->Close();
                                        }
                                        self->WaitForRequest();
                                    });
        }
        else
        {
            WaitForRequest();
        }
    }

    void Shutdown() override
    {
        _stopping = true;
        // Reading means no request is in hand. In the other states the flag is enough: Write drops
        // keep-alive when it sees it, and WaitForRequest closes.
        if (_state == eState::Reading)
        {
            Close();
        }
    }

    // Closes in any state. A worker may still be busy with the request; its answer then meets the
    // Closed state in Write and is dropped.
    void ForceClose() override
    {
        _stopping = true;
        Close();
    }

private:
    enum class eState
    {
        // Covers the handshake, the idle wait, both reads and the linger, all of which a shutdown
        // may cut short.
        Reading,
        Handling,
        Writing,
        Closed
    };

    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(_stream); }

    void WaitForRequest()
    {
        _state = eState::Reading;
        // Shutdown may have come while the last answer was being written, after its keep-alive had
        // been decided.
        if (_stopping)
        {
            return Close();
        }
        // Waiting for new bytes here could hang: the client may have sent its next request in full
        // already.
        if (_buffer.size() > 0)
        {
            return ReadHeader(); // the next pipelined request is already here
        }
        // Idle: the connection costs a socket and this small state, nothing else.
        Lowest().expires_after(std::chrono::milliseconds(_server.options.idleTimeoutMs));
        // A plain read, so the parser is created once the first bytes arrive, and the idle timeout
        // stays apart from the header timeout.
        _stream.async_read_some(_buffer.prepare(kFirstReadBytes),
                                [self = this->shared_from_this()](beast::error_code error, std::size_t bytes)
                                {
                                    if (error)
                                    {
                                        return self->Close();
                                    }
                                    self->_buffer.commit(bytes);
                                    self->ReadHeader();
                                });
    }

    void ReadHeader()
    {
        // A parser serves one message, so each request gets a new one, and its limits have to be
        // set again.
        _parser.emplace();
        _parser->header_limit(static_cast<std::uint32_t>(_server.options.maxHeaderBytes));
        _parser->body_limit(static_cast<std::uint64_t>(_server.options.maxBodyBytes));
        // One deadline for the whole header, however slowly it drips in.
        Lowest().expires_after(std::chrono::milliseconds(_server.options.headerTimeoutMs));
        http::async_read_header(_stream, _buffer, *_parser,
                                [self = this->shared_from_this()](beast::error_code error, std::size_t)
                                { self->OnHeader(error); });
    }

    // Sorts out how reading the header ended, checks the limits that Beast does not, and goes on
    // to the body.
    void OnHeader(beast::error_code error)
    {
        if (error == http::error::header_limit || error == http::error::buffer_overflow)
        {
            // The parser fills in the target once the request line is complete.
            if (_parser->get().target().empty())
            {
                return Refuse(414, "the request line is too long");
            }
            return Refuse(431, "the request header is too large");
        }
        // Seen this early when Content-Length already announces more than the limit, so the body
        // need not be read.
        if (error == http::error::body_limit)
        {
            return Refuse(413, "the body is over the size limit");
        }
        if (error == beast::error::timeout && _buffer.size() > 0)
        {
            return Refuse(408, "the request header took too long");
        }
        // A connection that ended, was reset or was cancelled is closed without an answer; other
        // errors, such as a parse error, get a 400.
        if (error)
        {
            if (error != http::error::end_of_stream && error != beast::error::timeout &&
                error != asio::error::operation_aborted && error != asio::error::eof &&
                error != asio::error::connection_reset)
            {
                return Refuse(400, "malformed request");
            }
            return Close();
        }
        const auto& header = _parser->get();
        if (header.target().size() > static_cast<std::size_t>(_server.options.maxUriBytes))
        {
            return Refuse(414, "the request target is too long");
        }
        // Counts fields, not distinct names, so a header repeated ten times counts ten.
        const auto count = static_cast<int>(std::distance(header.begin(), header.end()));
        if (count > _server.options.maxHeaderCount)
        {
            return Refuse(431, "too many header fields");
        }
        // The body gets a deadline of its own, whatever the header has used up.
        Lowest().expires_after(std::chrono::milliseconds(_server.options.bodyTimeoutMs));
        http::async_read(_stream, _buffer, *_parser,
                         [self = this->shared_from_this()](beast::error_code error, std::size_t)
                         { self->OnBody(error); });
    }

    void OnBody(beast::error_code error)
    {
        // A chunked body announces no total length, so its size limit shows up here while reading.
        if (error == http::error::body_limit)
        {
            return Refuse(413, "the body is over the size limit");
        }
        if (error == http::error::buffer_overflow || error == http::error::header_limit)
        {
            return Refuse(431, "a chunk header or trailer is too large");
        }
        if (error)
        {
            if (error == beast::error::timeout)
            {
                return Refuse(408, "the request body took too long");
            }
            if (error != asio::error::operation_aborted && error != asio::error::eof &&
                error != http::error::partial_message && error != asio::error::connection_reset)
            {
                return Refuse(400, "malformed request");
            }
            return Close();
        }
        // No read or write is pending while the handler runs, so the deadline of the body read
        // must not stay set.
        Lowest().expires_never();
        auto message = _parser->release();
        _parser.reset();
        // Kept as fields because the message is local to this method and Write needs both later.
        _keepAlive = message.keep_alive();
        _version = message.version();

        ApiRequest request;
        request.method = std::string(message.method_string());
        const std::string_view target(message.target().data(), message.target().size());
        // The query is cut off, so "/v1/catalog?x=1" is routed as "/v1/catalog". Without a
        // question mark find gives npos and the whole target is kept.
        request.path = std::string(target.substr(0, target.find('?')));
        for (const auto& field : message)
        {
            // Assigning into the map means a header that occurs more than once keeps its last
            // value.
            request.headers[Lower(std::string_view(field.name_string().data(), field.name_string().size()))] =
                std::string(field.value());
        }
        request.body = std::move(message.body());
        const auto forwarded = request.headers.find("x-forwarded-for");
        request.remoteAddress = ClientAddress(
            _peer, forwarded == request.headers.end() ? std::string() : forwarded->second, _server.trusted);

        // Set before the work is queued, so a Shutdown from now on lets the request finish.
        _state = eState::Handling;
        asio::post(_server.workers,
                   [self = this->shared_from_this(), request = std::move(request)]
                   {
                       // Returning drops this reference to the session; when it is the last one,
                       // the session is destroyed and leaves the table.
                       if (self->_server.abandoning)
                       {
                           return;
                       }
                       // Nothing on this thread catches an exception, so the handler has to turn
                       // its failures into responses, as ApiRouter::Handle does for what its
                       // routes throw.
                       ApiResponse answer = self->_server.handler(request);
                       // The stream and the state belong to the strand, so the answer goes back
                       // there instead of being written from the worker.
                       asio::post(self->_stream.get_executor(),
                                  [self, answer = std::move(answer)]() mutable { self->Write(std::move(answer)); });
                   });
    }

    // Sends one answer and decides what follows: linger after a refusal, close without keep-alive,
    // otherwise wait for the next request.
    void Write(ApiResponse answer, bool closeAfter = false)
    {
        // ForceClose may have closed the connection while the handler was running.
        if (_state == eState::Closed)
        {
            return;
        }
        const bool keepAlive = _keepAlive && !closeAfter && !_stopping;
        // Kept in a member because async_write works from the message after this method has
        // returned; the completion handler releases it.
        _response.emplace(static_cast<http::status>(answer.status), _version);
        _response->set(http::field::content_type, "application/json");
        for (const auto& [name, value] : answer.headers)
        {
            // set replaces a field of the same name, so a header in the answer can override the
            // content type above.
            _response->set(name, value);
        }
        _response->keep_alive(keepAlive);
        _response->body() = std::move(answer.body);
        // Works out Content-Length from the body, so it has to come after the body is in place.
        _response->prepare_payload();
        _state = eState::Writing;
        Lowest().expires_after(std::chrono::milliseconds(kWriteTimeoutMs));
        http::async_write(_stream, *_response,
                          [self = this->shared_from_this(), keepAlive, closeAfter](beast::error_code error, std::size_t)
                          {
                              self->_response.reset();
                              if (error)
                              {
                                  return self->Close();
                              }
                              // Tested before keepAlive, because a refusal has keepAlive false as
                              // well and would otherwise close without lingering.
                              if (closeAfter)
                              {
                                  return self->Linger();
                              }
                              if (!keepAlive)
                              {
                                  return self->Close();
                              }
                              self->WaitForRequest();
                          });
    }

    // Answers a request the front will not read to its end, then closes.
    void Refuse(int status, const std::string& message)
    {
        _parser.reset();
        _keepAlive = false;
        // Zero until a first request has been read in full. Beast writes HTTP/1.1 as 11; later
        // refusals reuse the version of the previous request.
        if (_version == 0)
        {
            _version = 11;
        }
        Write(ApiResponse{status, ApiRouter::ErrorBody(status, message), {}}, true);
    }

    // Ends our side of the connection, then reads and throws away what the peer still sends. It
    // reads below any TLS layer, which is enough since the bytes are not looked at.
    void Linger()
    {
        beast::error_code ignored;
        Lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
        _buffer.consume(_buffer.size());
        // One deadline covers both reads, as it is not renewed between them.
        Lowest().expires_after(std::chrono::milliseconds(kLingerMs));
        // Lets Shutdown end the wait at once.
        _state = eState::Reading;
        Lowest().async_read_some(_buffer.prepare(kLingerBytes),
                                 [self = this->shared_from_this()](beast::error_code error, std::size_t)
                                 {
                                     self->_buffer.consume(self->_buffer.size());
                                     if (error)
                                     {
                                         return self->Close();
                                     }
                                     self->Lowest().async_read_some(self->_buffer.prepare(kLingerBytes),
                                                                    [self](beast::error_code, std::size_t)
                                                                    { self->Close(); });
                                 });
    }

    // May be called more than once. Closing the socket cancels a pending operation, whose handler
    // then usually calls this again and finds the state already Closed. The session itself goes
    // when its handlers have let go of it.
    void Close()
    {
        if (_state == eState::Closed)
        {
            return;
        }
        _state = eState::Closed;
        beast::error_code ignored;
        Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
        Lowest().close();
    }

    HttpServer::Impl& _server;
    Stream _stream;
    // The direct peer's address, not the forwarded one. The same text was used in Register, so the
    // count of the right address goes down again.
    std::string _peer;
    beast::flat_buffer _buffer;
    // Filled from ReadHeader until the body is in or the request is refused, so an idle connection
    // holds no parser.
    std::optional<http::request_parser<http::string_body>> _parser;
    std::optional<http::response<http::string_body>> _response;
    eState _state = eState::Reading;
    bool _keepAlive = true;
    // Set by Shutdown or ForceClose and not cleared again.
    bool _stopping = false;
    unsigned _version = 0;
};

// Tries to send a fixed 503 and closes. It runs in the accept handler, so the socket is made
// non-blocking first: a peer that does not read must not hold up accepting. If the write fails,
// the answer is simply lost.
void RefuseConnection(tcp::socket& socket)
{
    static const std::string answer = []
    {
        const std::string body = ApiRouter::ErrorBody(503, "too many connections");
        return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nConnection: close\r\n"
               "Content-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }();
    beast::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.write_some(asio::buffer(answer), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

} // namespace

// Takes a place in the table, or returns false when the server is stopping, full, or has too many
// connections from this address. The checks and the insertion share one lock, so two accepts
// cannot both take the last place.
bool HttpServer::Impl::Register(Connection* connection, const std::shared_ptr<Connection>& shared,
                                const std::string& address)
{
    std::lock_guard lock(mutex);
    // Stop sets the flag before it takes this lock to gather connections, so a new one is either
    // in its list or refused here.
    if (stopping || static_cast<int>(connections.size()) >= options.maxConnections)
    {
        return false;
    }
    int& count = perAddress[address];
    // A limit of zero or less turns the check off. Trusted proxies are exempt because they carry
    // the connections of many clients.
    if (options.maxConnectionsPerAddress > 0 && count >= options.maxConnectionsPerAddress && !trusted.Matches(address))
    {
        if (count == 0)
        {
            perAddress.erase(address);
        }
        return false;
    }
    ++count;
    connections.emplace(connection, shared);
    return true;
}

void HttpServer::Impl::Unregister(Connection* connection, const std::string& address)
{
    {
        std::lock_guard lock(mutex);
        // Nothing erased means the connection was refused and not counted; lowering the count
        // would take a place from another connection of that address.
        if (connections.erase(connection) == 0)
        {
            return;
        }
        const auto found = perAddress.find(address);
        if (found != perAddress.end() && --found->second <= 0)
        {
            perAddress.erase(found);
        }
    }
    drained.notify_all();
}

// Builds the session before asking for a place, since the table needs a shared_ptr to refer to. A
// refused session is destroyed on return.
template <typename Stream> void HttpServer::Impl::StartSession(Stream stream, std::string address)
{
    auto session = std::make_shared<Session<Stream>>(*this, std::move(stream), address);
    if (!Register(session.get(), session, address))
    {
        RefuseConnection(session->socket());
        return;
    }
    session->Begin();
}

void HttpServer::Impl::Accept()
{
    // Each accepted socket gets its own strand, so handlers of one connection do not overlap even
    // with several I/O threads. One accept is pending at a time, and its handler queues the next.
    acceptor.async_accept(asio::make_strand(io),
                          [this](beast::error_code error, tcp::socket socket)
                          {
                              if (error)
                              {
                                  // Stop has closed the acceptor; returning without a new Accept
                                  // ends the loop.
                                  if (error == asio::error::operation_aborted || !acceptor.is_open())
                                  {
                                      return;
                                  }
                                  // Out of descriptors and the like: keep serving the connections we have.
                                  BackendLog::Warning(std::string("accept failed: ") + error.message());
                                  return Accept();
                              }
                              beast::error_code ignored;
                              // Fails when the peer is already gone; the address is then empty,
                              // and such connections are counted together under the empty key.
                              const auto remote = socket.remote_endpoint(ignored);
                              const std::string address = ignored ? std::string() : AddressText(remote.address());
                              // Small answers go out at once instead of waiting to be joined with
                              // later data.
                              socket.set_option(tcp::no_delay(true), ignored);
                              if (tls)
                              {
                                  StartSession(beast::ssl_stream<beast::tcp_stream>(std::move(socket), *tls), address);
                              }
                              else
                              {
                                  StartSession(beast::tcp_stream(std::move(socket)), address);
                              }
                              Accept();
                          });
}

// The lambda holds a reference, so the router must outlive the server.
HttpServer::HttpServer(ApiRouter& router, HttpServerOptions options)
    : HttpServer([&router](const ApiRequest& request) { return router.Handle(request); }, std::move(options))
{
}

// Checks the proxy list and loads the TLS files, so bad settings throw here, before a port is
// opened.
HttpServer::HttpServer(RequestHandler handler, HttpServerOptions options)
    : _impl(std::make_unique<Impl>(std::move(handler), std::move(options)))
{
    if (!_impl->options.tlsCertFile.empty())
    {
        auto& tls = _impl->tls.emplace(asio::ssl::context::tls_server);
        // With the older versions switched off, TLS 1.2 is the lowest a client can use.
        tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                        asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
        try
        {
            tls.use_certificate_chain_file(_impl->options.tlsCertFile);
            tls.use_private_key_file(_impl->options.tlsKeyFile, asio::ssl::context::pem);
        }
        catch (const boost::system::system_error&)
        {
            throw std::runtime_error("cannot load the TLS certificate or key");
        }
    }
}

// Runs Stop while _impl still exists, because destroying a std::thread that has not been joined
// ends the program.
HttpServer::~HttpServer()
{
    Stop();
}

// Opens the port and starts the I/O threads. Failures to listen throw before any thread is
// created, so nothing has to be undone.
void HttpServer::Start()
{
    Impl& impl = *_impl;
    beast::error_code error;
    // Takes a literal IP address; "localhost" is the one name translated, and no DNS lookup is
    // made.
    const auto address =
        asio::ip::make_address(impl.options.host == "localhost" ? "127.0.0.1" : impl.options.host, error);
    if (error)
    {
        throw std::runtime_error("cannot listen on " + impl.options.host + ": not an IP address");
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(impl.options.port));
    impl.acceptor.open(endpoint.protocol(), error);
    if (!error)
    {
        // Has to come before bind to have an effect; it allows a restart while old connections on
        // the port are still winding down.
        impl.acceptor.set_option(asio::socket_base::reuse_address(true), error);
        impl.acceptor.bind(endpoint, error);
    }
    if (!error)
    {
        impl.acceptor.listen(kListenBacklog, error);
    }
    if (error)
    {
        throw std::runtime_error("cannot listen on " + impl.options.host + ":" + std::to_string(impl.options.port) +
                                 ": " + error.message());
    }
    // Read back from the socket because port 0 in the options lets the system choose one.
    impl.port = impl.acceptor.local_endpoint().port();
    impl.started = true;
    // Queued before the threads start, since io.run() returns at once when there is no work.
    impl.Accept();
    for (int i = 0; i < std::max(1, impl.options.ioThreads); ++i)
    {
        impl.ioThreads.emplace_back([&impl] { impl.io.run(); });
    }
}

// Stops accepting, lets requests in hand finish within the grace period, forces the rest closed,
// then joins the workers and the I/O threads. Must not be called from one of those threads, which
// would then wait for itself. Without a running server it does nothing, so the destructor may call
// it again.
void HttpServer::Stop()
{
    Impl& impl = *_impl;
    if (!impl.started)
    {
        return;
    }
    impl.started = false;
    impl.stopping = true;
    // Closing cancels the pending accept, whose handler then ends the loop.
    asio::post(impl.acceptor.get_executor(),
               [&impl]
               {
                   beast::error_code ignored;
                   impl.acceptor.close(ignored);
               });
    const auto each = [&impl](void (Connection::*action)())
    {
        // Gathered under the lock, posted outside it: the last reference to a connection may drop here, and its
        // destructor takes the same lock to unregister.
        std::vector<std::shared_ptr<Connection>> open;
        {
            std::lock_guard lock(impl.mutex);
            open.reserve(impl.connections.size());
            for (const auto& [raw, weak] : impl.connections)
            {
                // Fails for a session already being destroyed, which is about to unregister by
                // itself.
                if (auto connection = weak.lock())
                {
                    open.push_back(std::move(connection));
                }
            }
        }
        for (auto& connection : open)
        {
            // Fetched in a separate statement: the lambda moves connection away, and the order in
            // which call arguments are evaluated is not fixed.
            auto executor = connection->executor();
            asio::post(executor, [connection = std::move(connection), action] { ((*connection).*action)(); });
        }
    };
    const auto waitDrained = [&impl](auto timeout)
    {
        std::unique_lock lock(impl.mutex);
        // Returns as soon as the table is empty, or after the timeout; the steps below go on in
        // either case.
        impl.drained.wait_for(lock, timeout, [&impl] { return impl.connections.empty(); });
    };
    // Idle and half-read connections close now; those with a request in hand finish it.
    each(&Connection::Shutdown);
    waitDrained(std::chrono::milliseconds(impl.options.shutdownGraceMs));
    // Set before connections are forced closed, so requests still queued for a worker are skipped.
    // A handler already running is not interrupted.
    impl.abandoning = true;
    each(&Connection::ForceClose);
    waitDrained(kForceCloseWait);
    // Waits for running handlers without a time limit. The I/O threads are still up, since
    // handlers post their answers to them.
    impl.workers.join();
    // Makes run() return even with handlers left over; those keep their sessions until io itself
    // is destroyed.
    impl.io.stop();
    for (std::thread& thread : impl.ioThreads)
    {
        thread.join();
    }
    impl.ioThreads.clear();
}

// Zero until Start has bound the socket.
int HttpServer::port() const
{
    return _impl->port;
}

// Counts registered connections, idle ones included; refused ones do not appear.
std::size_t HttpServer::openConnections() const
{
    std::lock_guard lock(_impl->mutex);
    return _impl->connections.size();
}

} // namespace sf::backend
