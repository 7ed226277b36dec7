/*
 * Runs a local proxy on one background thread and slows the traffic that passes through it to a
 * set bandwidth and delay. A client's request head is gathered, checked for the login, and then
 * either refused or opened towards its site, after which two relay loops copy bytes, one per
 * direction. Copied chunks wait in a side's `due` queue until their time, move on to `writes` and
 * are sent one after another. The connections share one value, `free_`, that tells when the
 * downstream link is next idle. Handlers and the reads of counts run on a single strand, so this
 * state needs no lock; handlers test `stopped_` before going on, because they can still run after
 * close().
 */
#include "TalvixCore/Analysis/Speed/SlowLink.h"

#include <array>
#include <chrono>
#include <deque>
#include <future>
#include <thread>
#include <unordered_map>

#include <asio.hpp>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "TalvixCore/Analysis/Speed/ProxyRequest.h"
#include "TalvixCore/Foundation/Support/Base64.h"
#include "TalvixCore/Foundation/Support/Cancellation.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"
#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"

namespace talvix {

namespace {
using tcp = asio::ip::tcp;
using Steady = std::chrono::steady_clock;
using Strand = asio::strand<asio::io_context::executor_type>;

// The most one read takes, and so the largest unit the shared link is charged for. At 1,600,000
// bits per second a full chunk of 16384 bytes occupies the link for 81.92 ms.
constexpr std::size_t chunkSize = 16384;
// Bounds the memory a client can fill before its blank line arrives; readHead() gives up on a
// longer head.
constexpr std::size_t longestHead = 65536;
// One limit for the name lookup and the connection attempt together, not for each of them.
constexpr auto connectTimeout = std::chrono::seconds(15);
constexpr auto closingDelay = std::chrono::milliseconds(10);
constexpr std::string_view proxyUser = "kelmar";
const std::string established = "HTTP/1.1 200 Connection established\r\n\r\n";
const std::string challenge = "Proxy-Authenticate: Basic realm=\"Kelmar speed test\"\r\n";

// Uses the steady clock, so a change of the system's wall clock cannot shift deliveries. Whole
// nanoseconds let `free_` be added to and compared as a plain integer.
std::uint64_t nowNanoseconds()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count());
}

// The inverse of nowNanoseconds(), for handing a computed time back to a timer.
Steady::time_point atNanoseconds(std::uint64_t nanoseconds)
{
    return Steady::time_point(std::chrono::nanoseconds(nanoseconds));
}

// Sixteen random bytes written as 32 hex digits, high half first: the byte 0x3f becomes "3f". It
// runs while Link's members are initialised, so a failure throws before the link's thread exists.
std::string randomToken()
{
    std::array<unsigned char, 16> bytes{};
    // RAND_bytes reports success only with 1. Going on after any other result would leave a
    // predictable password.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw TalvixError::crawl("The speed test could not make its connection key.");
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

// One socket of a relayed connection, with the data that is due to be written to it: chunks are
// delivered in the order they were scheduled, each at its time, and written one after another.
struct Side {
    // `this->socket` is the member; the parameter of the same name has already been moved from.
    // The member has to stay declared above both timers, which take their executor from it.
    explicit Side(tcp::socket socket) : socket(std::move(socket)), delivery(this->socket.get_executor()),
                                        pacing(this->socket.get_executor())
    {
    }

    // One entry of the delivery queue: either data to write or, with `closing` set and no data,
    // the order to end sending once everything before it is written.
    struct Due {
        Steady::time_point at;
        std::string data;
        bool closing = false;
    };

    tcp::socket socket;
    // Waits for the time of the front entry of `due`.
    asio::steady_timer delivery;
    // Holds back the next read from this socket until the shared link is free.
    asio::steady_timer pacing;
    std::deque<Due> due;
    // True while a wait on `delivery` is pending, so that enqueue() does not start a second one.
    bool armed = false;
    // Chunks whose time has come. The front one is the buffer of the write in progress and must
    // stay in place until that write completes.
    std::deque<std::string> writes;
    bool writing = false;
    // Set when a closing entry comes due; flush() acts on it only when `writes` is empty.
    bool closeAfterWrites = false;
    bool closed = false;
    std::array<char, chunkSize> buffer{};

    // Closing the socket and cancelling the timers makes pending operations complete with an error
    // later, through their handlers. The error-code overload keeps a failed close from throwing.
    void cancel()
    {
        asio::error_code ignored;
        socket.close(ignored);
        delivery.cancel();
        pacing.cancel();
    }
};

// The state of one client and its site. Handlers capture a shared pointer to it, which also keeps
// the `Side` references they hold valid.
struct Connection {
    Connection(tcp::socket client, const Strand& strand)
        : client(std::move(client)), upstream(tcp::socket(strand)), resolver(strand), timer(strand)
    {
    }

    Side client;
    Side upstream;
    tcp::resolver resolver;
    asio::steady_timer timer;
    // The request head as gathered, before its blank line.
    std::string head;
    // The host the site's bytes count under.
    std::string host;
    // Set for a plain http request. It limits what relay() takes from the client to the announced
    // body and leaves out the "200 Connection established" reply.
    bool forwarding = false;
    // Body bytes of a forwarded request still to pass on.
    std::int64_t bodyLeft = 0;
    // Set once, by connected() or unreachable(), whichever comes first. Lookup, connect and
    // timeout handlers that arrive later see it and do nothing.
    bool upstreamDecided = false;

    void cancel()
    {
        client.cancel();
        upstream.cancel();
        resolver.cancel();
        timer.cancel();
    }
};
using ConnectionPointer = std::shared_ptr<Connection>;
} // namespace

class SlowLink::Link {
public:
    // Half the round trip is charged per direction: 0.15 seconds gives a `oneWay_` of 75 ms.
    // Members are initialised in the order they are declared, so `password_` must stay above
    // `expected_`, which is built from it.
    Link(double bitsPerSecond, double roundTrip)
        : bitsPerSecond_(bitsPerSecond),
          oneWay_(std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(roundTrip * 0.5))),
          password_(randomToken()),
          expected_("Basic " + Base64::encode(std::string(proxyUser) + ":" + password_)),
          last_(Date::now())
    {
        // Started in the body, when every member the thread may touch has been constructed.
        thread_ = std::thread([this] { io_.run(); });
    }

    // Stops everything and waits for the link's thread. Called once, from the owner.
    void shutdown()
    {
        // Waits until close() has run on the strand, so the sockets are closed before the loop is
        // stopped. Doing it again after stop() is harmless: the acceptor is closed and the map
        // empty.
        onQueue([this] { close(); });
        work_.reset();
        // Makes run() return even if handlers are still queued, so the join below does not wait
        // for them.
        io_.stop();
        if (thread_.joinable()) thread_.join();
    }

    std::uint16_t start()
    {
        return onQueue([this]() -> std::uint16_t {
            // stop() may have been posted before this ran; opening the acceptor now would leave a
            // listener that nothing closes until shutdown.
            if (stopped_) throw Cancelled();
            try {
                // Port 0 lets the system choose a free port, which is read back below once the
                // acceptor is bound.
                const tcp::endpoint loopback(asio::ip::address_v4::loopback(), 0);
                acceptor_.open(loopback.protocol());
                acceptor_.bind(loopback);
                acceptor_.listen();
            } catch (const std::system_error& error) {
                throw TalvixError::crawl("The speed test could not open its local connection: " +
                                         std::string(error.what()));
            }
            accept();
            return acceptor_.local_endpoint().port();
        });
    }

    void stop()
    {
        // Posted without waiting, unlike the calls that go through onQueue(). The thread keeps
        // running afterwards, which is why counts can still be read.
        asio::post(strand_, [this] { close(); });
    }

    std::map<std::string, std::int64_t> hostBytes()
    {
        // The copy is made on the strand, so the caller gets a consistent map that later chunks do
        // not change.
        return onQueue([this] { return hostBytes_; });
    }
    std::optional<Date> firstConnection()
    {
        return onQueue([this] { return first_; });
    }
    Date lastActivity()
    {
        return onQueue([this] { return last_; });
    }
    // Constant since construction, so it is read without going through the strand.
    const std::string& password() const { return password_; }

private:
    // Runs `work` on the link's strand and waits for its result (or its exception).
    template <typename Work> auto onQueue(Work work) -> decltype(work())
    {
        // The packaged task carries a result or an exception to the caller, which is how start()
        // can throw from the link's thread. The handler may refer to this local because the frame
        // waits for the result. Calling this on the link's own thread would wait forever, as that
        // thread is the one that must run the task; so would a call after shutdown().
        std::packaged_task<decltype(work())()> task(std::move(work));
        auto result = task.get_future();
        asio::post(strand_, [&task] { task(); });
        return result.get();
    }

    void close()
    {
        // Set before anything is cancelled, since the handlers of the cancelled operations run
        // afterwards and rely on it to leave at once.
        stopped_ = true;
        asio::error_code ignored;
        acceptor_.close(ignored);
        for (auto& [key, connection] : connections_)
            connection->cancel();
        // Drops the map's ownership only. A connection lives on until the last pending handler
        // that captured it has run.
        connections_.clear();
    }

    void forget(const ConnectionPointer& connection)
    {
        // Cancelled first, so that the operations still pending end and release their own pointers
        // to the connection.
        connection->cancel();
        connections_.erase(connection.get());
    }

    void accept()
    {
        // Passing the strand makes it the executor of the accepted socket, and through it of that
        // side's timers.
        acceptor_.async_accept(strand_, [this](const asio::error_code& error, tcp::socket socket) {
            if (stopped_) return;
            if (!error) {
                asio::error_code unknown;
                const auto peer = socket.remote_endpoint(unknown);
                // Only programs on this machine may use the link.
                if (!unknown && peer.address().is_loopback()) {
                    auto connection = std::make_shared<Connection>(std::move(socket), strand_);
                    connections_.emplace(connection.get(), connection);
                    readHead(connection);
                }
            }
            // Keeps one accept outstanding, also after a failed accept or a refused peer, for as
            // long as the acceptor is open.
            if (acceptor_.is_open()) accept();
        });
    }

    void readHead(const ConnectionPointer& connection)
    {
        auto& side = connection->client;
        side.socket.async_read_some(
            asio::buffer(side.buffer), asio::bind_executor(strand_, [this, connection](const asio::error_code& error,
                                                                                        std::size_t count) {
                if (stopped_) return;
                auto& head = connection->head;
                // The blank line may be split between two reads, so the search steps back three
                // bytes. With 100 bytes gathered that end in "\r\n\r", it starts at 97 and finds
                // the end when the next read brings "\n".
                const std::size_t searchFrom = head.size() < 3 ? 0 : head.size() - 3;
                head.append(connection->client.buffer.data(), count);
                const auto end = head.find("\r\n\r\n", searchFrom);
                if (end == std::string::npos) {
                    // Reads on until the blank line comes; an error, or a head that has outgrown
                    // the limit without one, drops the connection with no reply.
                    if (!error && head.size() <= longestHead) readHead(connection);
                    else forget(connection);
                    return;
                }
                // Bytes that came with the head are the start of what follows it.
                std::string early = head.substr(end + 4);
                head.resize(end);
                decide(connection, ProxyRequest::read(head), std::move(early));
            }));
    }

    bool authorised(const ProxyRequest& request) const
    {
        // CRYPTO_memcmp needs equal lengths, so the size is tested first. Its running time does
        // not depend on where the values differ, so it does not tell how much of a guess was
        // right.
        return request.authorization && request.authorization->size() == expected_.size() &&
               CRYPTO_memcmp(request.authorization->data(), expected_.data(), expected_.size()) == 0;
    }

    void decide(const ConnectionPointer& connection, const ProxyRequest& request, std::string early)
    {
        // The login comes before the form: a client without it gets the 407 challenge whatever it
        // asked for.
        if (!authorised(request)) {
            refuse(connection, "407 Proxy Authentication Required", challenge);
            return;
        }
        switch (request.form) {
        case ProxyRequest::Form::tunnel:
        case ProxyRequest::Form::forward: open(connection, request, std::move(early)); return;
        case ProxyRequest::Form::lengthRequired: refuse(connection, "411 Length Required"); return;
        case ProxyRequest::Form::malformed: refuse(connection, "400 Bad Request"); return;
        case ProxyRequest::Form::unknown: refuse(connection, "405 Method Not Allowed"); return;
        }
    }

    void refuse(const ConnectionPointer& connection, const std::string& status, const std::string& headers = "")
    {
        // asio::buffer does not own its bytes. The handler's copy of the shared pointer keeps the
        // reply alive until the write is over, and only then is the connection dropped.
        const auto reply = std::make_shared<std::string>("HTTP/1.1 " + status + "\r\n" + headers +
                                                         "Content-Length: 0\r\nConnection: close\r\n\r\n");
        asio::async_write(connection->client.socket, asio::buffer(*reply),
                          asio::bind_executor(strand_, [this, connection, reply](const asio::error_code&, std::size_t) {
                              if (!stopped_) forget(connection);
                          }));
    }

    void open(const ConnectionPointer& connection, const ProxyRequest& request, std::string early)
    {
        if (!first_) first_ = Date::now();
        // Counted under the site with its port: two sites of one host are told apart.
        connection->host = request.site();
        std::string host = request.host;
        std::string port = std::to_string(request.port == 0 ? 443 : request.port);
        std::string head = request.upstreamHead;
        if (const auto standIn = LocalStandIn::site(); standIn && standIn->server.hasHost()) {
            host = std::string(standIn->server.host());
            port = std::to_string(standIn->server.port().value_or(80));
            if (request.form == ProxyRequest::Form::forward) head = standInHead(request);
        }
        if (request.form == ProxyRequest::Form::forward) {
            connection->forwarding = true;
            const auto body = static_cast<std::size_t>(request.bodyLength);
            // Anything past the announced body is cut off. With a body of 10 bytes, 14 early bytes
            // become 10 and leave `bodyLeft` at 0; 4 early bytes leave 6 to be read by relay().
            if (early.size() > body) early.resize(body);
            connection->bodyLeft = request.bodyLength - static_cast<std::int64_t>(early.size());
            early = head + early;
        }
        // Covers both steps below. connected() reuses this timer, and setting its new expiry
        // cancels this wait.
        connection->timer.expires_after(connectTimeout);
        connection->timer.async_wait(asio::bind_executor(strand_, [this, connection](const asio::error_code& error) {
            if (!stopped_ && !error) unreachable(connection);
        }));
        connection->resolver.async_resolve(
            host, port,
            asio::bind_executor(strand_, [this, connection, early = std::move(early)](
                                             const asio::error_code& error, tcp::resolver::results_type found) mutable {
                if (stopped_ || connection->upstreamDecided) return;
                if (error) {
                    unreachable(connection);
                    return;
                }
                asio::async_connect(connection->upstream.socket, found,
                                    asio::bind_executor(strand_, [this, connection, early = std::move(early)](
                                                                     const asio::error_code& error,
                                                                     const tcp::endpoint&) mutable {
                                        if (stopped_ || connection->upstreamDecided) return;
                                        if (error) unreachable(connection);
                                        else connected(connection, std::move(early));
                                    }));
            }));
    }

    // The head of a forwarded request for the local stand-in server, which serves every host.
    static std::string standInHead(const ProxyRequest& request)
    {
        // A colon in the host can only mean an IPv6 literal, which needs its brackets back inside
        // an address.
        const bool literal = request.host.find(':') != std::string::npos;
        const auto address = URL::parse("http://" + (literal ? "[" + request.host + "]" : request.host) + ":" +
                                        std::to_string(request.port) + request.path);
        if (!address) return request.upstreamHead;
        const URL resolved = LocalStandIn::resolve(*address);
        std::string target(resolved.path().empty() ? "/" : resolved.path());
        if (const auto query = resolved.query()) target += "?" + std::string(*query);
        std::string head = request.upstreamHead;
        // The target lies between the first two spaces of the request line. In "GET /a HTTP/1.1"
        // these are at 3 and 6, so the two characters from 4 are replaced.
        const auto first = head.find(' ');
        const auto second = head.find(' ', first + 1);
        return head.replace(first + 1, second - first - 1, target);
    }

    void unreachable(const ConnectionPointer& connection)
    {
        // The timeout handler can already be queued when the site connects; this test keeps it
        // from ending a connection that succeeded.
        if (connection->upstreamDecided) return;
        connection->upstreamDecided = true;
        // Only the site's side is closed. The client's socket has to stay open to carry the 502
        // reply.
        connection->upstream.cancel();
        connection->resolver.cancel();
        connection->timer.cancel();
        refuse(connection, "502 Bad Gateway");
    }

    // The site accepted the connection: after one round trip the tunnel is open, or the request
    // goes on its way.
    void connected(const ConnectionPointer& connection, std::string early)
    {
        connection->upstreamDecided = true;
        // The simulated cost of opening a connection, added to the real one. With a `oneWay_` of
        // 75 ms this waits 150 ms.
        connection->timer.expires_after(2 * oneWay_);
        connection->timer.async_wait(
            asio::bind_executor(strand_, [this, connection, early = std::move(early)](const asio::error_code& error) {
                if (stopped_ || error) return;
                if (!connection->forwarding) {
                    // Put straight into `writes`, past the delivery queue, because its delay has
                    // just been waited out.
                    connection->client.writes.push_back(established);
                    flush(connection, connection->client);
                }
                // Scheduled before the relays start, so that these bytes stay ahead of whatever is
                // read from the client next.
                if (!early.empty()) schedule(connection, connection->upstream, Steady::now() + oneWay_, early);
                relay(connection, connection->client, connection->upstream, false);
                relay(connection, connection->upstream, connection->client, true);
            }));
    }

    // One chunk from `from` to `to`. Downstream chunks take their turn on the shared link; the
    // next one is read only when the link has carried this one.
    void relay(const ConnectionPointer& connection, Side& from, Side& to, bool downstream)
    {
        from.socket.async_read_some(
            asio::buffer(from.buffer),
            asio::bind_executor(strand_, [this, connection, &from, &to, downstream](const asio::error_code& error,
                                                                                     std::size_t count) {
                if (stopped_) return;
                if (error || count == 0) {
                    // The end of one direction closes only the sending side of the other socket;
                    // the opposite relay goes on.
                    finish(connection, to);
                    return;
                }
                // Copied out because the next read reuses the buffer, possibly before this chunk
                // is delivered.
                std::string data(from.buffer.data(), count);
                const std::uint64_t now = nowNanoseconds();
                std::uint64_t at = now;
                if (downstream) {
                    hostBytes_[connection->host] += static_cast<std::int64_t>(count);
                    last_ = Date::now();
                    const double transfer = static_cast<double>(count) * 8 / bitsPerSecond_ * 1e9;
                    // A chunk starts when the link is free, or now if it is idle, so idle time is
                    // not saved up. At 1,600,000 bits per second, two full chunks arriving
                    // together on an idle link finish after 81.92 and 163.84 ms, whichever
                    // connections they belong to.
                    free_ = std::max(now, free_) + static_cast<std::uint64_t>(transfer);
                    at = free_;
                } else if (connection->forwarding) {
                    // With 100 body bytes left, a read of 300 passes on 100, sets `bodyLeft` to 0
                    // and marks the other 200 as the start of another request.
                    const auto kept = std::min<std::int64_t>(connection->bodyLeft, static_cast<std::int64_t>(count));
                    connection->bodyLeft -= kept;
                    const bool another = kept < static_cast<std::int64_t>(count);
                    data.resize(static_cast<std::size_t>(kept));
                    if (!data.empty()) schedule(connection, to, atNanoseconds(at) + oneWay_, std::move(data));
                    // A second request on the connection is never passed on: the browser sees the
                    // connection close and asks again on a new one.
                    if (another) finish(connection, from);
                    else relay(connection, from, to, downstream);
                    return;
                }
                schedule(connection, to, atNanoseconds(at) + oneWay_, std::move(data));
                // Chunks from the client do not use the shared link, so they get here with `at`
                // equal to `now` and the next read starts at once.
                if (at <= now) {
                    relay(connection, from, to, downstream);
                    return;
                }
                // Not reading until then leaves the rest in the socket's receive buffer, so a fast
                // site is held back instead of filling memory here.
                from.pacing.expires_at(atNanoseconds(at));
                from.pacing.async_wait(
                    asio::bind_executor(strand_, [this, connection, &from, &to, downstream](const asio::error_code& e) {
                        if (!stopped_ && !e) relay(connection, from, to, downstream);
                    }));
            }));
    }

    // Closes the sending side of `side` a one-way delay after everything before it.
    void finish(const ConnectionPointer& connection, Side& side)
    {
        // The time is a minimum. If the last chunk is due in 160 ms and this entry in 85,
        // enqueue() moves it to 160, behind that chunk.
        Side::Due closing{Steady::now() + oneWay_ + closingDelay, {}, true};
        enqueue(connection, side, std::move(closing));
    }

    void schedule(const ConnectionPointer& connection, Side& side, Steady::time_point at, std::string data)
    {
        enqueue(connection, side, Side::Due{at, std::move(data), false});
    }

    void enqueue(const ConnectionPointer& connection, Side& side, Side::Due due)
    {
        // Nothing overtakes what was scheduled before it.
        if (!side.due.empty() && due.at < side.due.back().at) due.at = side.due.back().at;
        // Times in `due` never decrease, which lets arm() wait for the front entry alone.
        side.due.push_back(std::move(due));
        if (!side.armed) arm(connection, side);
    }

    void arm(const ConnectionPointer& connection, Side& side)
    {
        side.armed = true;
        side.delivery.expires_at(side.due.front().at);
        side.delivery.async_wait(asio::bind_executor(strand_, [this, connection, &side](const asio::error_code& error) {
            // Cleared before the early return and before arm() is called again, so the flag
            // matches the timer's real state.
            side.armed = false;
            if (stopped_ || error) return;
            const auto now = Steady::now();
            // Takes everything that is due, since one late wake-up can cover several chunks. The
            // rest gets a new wait below.
            while (!side.due.empty() && side.due.front().at <= now) {
                auto& due = side.due.front();
                if (due.closing) side.closeAfterWrites = true;
                else side.writes.push_back(std::move(due.data));
                side.due.pop_front();
            }
            flush(connection, side);
            if (!side.due.empty()) arm(connection, side);
        }));
    }

    void flush(const ConnectionPointer& connection, Side& side)
    {
        // One write at a time: overlapping async_write calls on a socket could mix their bytes.
        // The running write's handler calls flush() again, so chunks added meanwhile are not
        // forgotten.
        if (side.writing || side.closed) return;
        if (side.writes.empty()) {
            if (side.closeAfterWrites) {
                side.closed = true;
                asio::error_code ignored;
                // Ends sending only; data from the peer can still be read by the other relay.
                side.socket.shutdown(tcp::socket::shutdown_send, ignored);
            }
            return;
        }
        side.writing = true;
        // The front string stays in the deque until the handler runs. Adding to the back of a
        // std::deque does not move it.
        asio::async_write(side.socket, asio::buffer(side.writes.front()),
                          asio::bind_executor(strand_, [this, connection, &side](const asio::error_code& error,
                                                                                 std::size_t) {
                              side.writing = false;
                              if (stopped_) return;
                              // A failed send is dropped with what waits behind it.
                              if (error) side.writes.clear();
                              else side.writes.pop_front();
                              flush(connection, side);
                          }));
    }

    // Declared first, so that everything bound to it goes before it.
    asio::io_context io_;
    // Keeps run() from returning while no operation is pending, as before start(); shutdown()
    // releases it.
    asio::executor_work_guard<asio::io_context::executor_type> work_{io_.get_executor()};
    // Serialises the handlers and onQueue() work that touch the members below.
    Strand strand_{asio::make_strand(io_)};
    tcp::acceptor acceptor_{strand_};
    // Lets close() reach each open connection. Entries leave through forget() or close().
    std::unordered_map<Connection*, ConnectionPointer> connections_;
    const double bitsPerSecond_;
    const Steady::duration oneWay_;
    const std::string password_;
    // The one Proxy-Authorization value served.
    const std::string expected_;
    bool stopped_ = false;
    // When the shared downstream link is next free, in steady-clock nanoseconds.
    std::uint64_t free_ = 0;
    std::map<std::string, std::int64_t> hostBytes_;
    std::optional<Date> first_;
    Date last_;
    std::thread thread_;
};

SlowLink::SlowLink(double bitsPerSecond, double roundTrip) : link_(std::make_shared<Link>(bitsPerSecond, roundTrip))
{
}

SlowLink::~SlowLink()
{
    // The thread uses Link's members and must be joined before they are destroyed; destroying a
    // std::thread that is still joinable ends the program.
    link_->shutdown();
}

std::uint16_t SlowLink::start()
{
    return link_->start();
}

void SlowLink::stop()
{
    link_->stop();
}

std::map<std::string, std::int64_t> SlowLink::hostBytes() const
{
    return link_->hostBytes();
}

std::optional<Date> SlowLink::firstConnection() const
{
    return link_->firstConnection();
}

Date SlowLink::lastActivity() const
{
    return link_->lastActivity();
}

SlowLink::Credentials SlowLink::credentials() const
{
    return {std::string(proxyUser), link_->password()};
}

} // namespace talvix
