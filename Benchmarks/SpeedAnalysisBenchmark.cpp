// Times the speed analysis on realistic sizes: stored speed checks beside a large crawl, the
// throttling proxy (pace, shared link, CPU), the file re-check, picture re-encoding, the advice
// rules and the head scan.
//   SpeedAnalysisBenchmark [database] [part]
// A database that does not exist yet is made with a 100,000-page synthetic crawl first (without
// one, or with "-", in a temporary folder removed at the end); the speed checks are added once and
// reused. A part ("store", "proxy", "recheck" or "advice") measures that part only.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <vips/vips.h>

#include "Support/BenchmarkServer.h"
#include "Support/JPEGDecode.h"
#include "Support/Targets.h"
#include "Support/SpeedSamples.h"
#include "Support/SyntheticCrawl.h"
#include "TalvixCore/Foundation/Support/Base64.h"
#include "TalvixCore/Store/CrawlStore/CrawlStore.h"
#include "TalvixCore/Analysis/Speed/SlowLink.h"
#include "TalvixCore/Analysis/Speed/SpeedAdvice.h"
#include "TalvixCore/Analysis/Speed/SpeedFiles.h"
#include "TalvixCore/Analysis/Speed/SpeedResult.h"

namespace {

using namespace talvix;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Calls work with the run's number, so a caller can use different data each time. The median keeps
// one slow run, such as a cold first one, from moving the figure. runs must be at least 1; 11 runs
// give the sixth smallest time.
template <typename Work> double medianSeconds(int runs, Work&& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        work(run);
        times.push_back(secondsSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Result lines gather here from all the parts and are printed together at the end of main, below
// the detailed figures.
std::vector<std::string> targets;

void target(const std::string& name, double measured, const char* unit, const std::string& bound, bool met)
{
    targets.push_back(bench::targetLine(name, measured, "%.3f", unit, bound, met));
}

// Checks both sides: with 1.0 s expected and a share of 0.03, 0.97 to 1.03 s passes. A transfer
// that is too fast misses as well, since it would mean the link is not held to its rate.
void withinShare(const std::string& name, double measured, double expected, double share)
{
    char bound[96];
    std::snprintf(bound, sizeof bound, "%.3f s within %.0f %%", expected, share * 100);
    target(name, measured, "s", bound, std::abs(measured - expected) <= expected * share);
}

// ---- Stored speed checks ----

constexpr int projects = 10;
// With 10 projects this makes 2,000 stored checks.
constexpr int checksPerProject = 200;

std::string randomBytes(std::mt19937_64& random, std::size_t size)
{
    // Random bytes hardly compress, so a frame keeps its full size wherever it is stored, much as
    // an encoded picture would.
    std::string bytes(size, '\0');
    for (auto& byte : bytes)
        byte = static_cast<char>(random() & 0xff);
    return bytes;
}

// A finished check of about 20 KB of JSON with 8 frames of 15 KB.
SpeedResult check(std::mt19937_64& random, int project, int index)
{
    const SpeedAdvice advice = bench::heavyAdvice(index);
    std::vector<SpeedFrame> frames;
    // Frames lie 0.3 s apart, from 0.3 s to 2.4 s, and come to 120,000 bytes a check.
    for (int frame = 0; frame < 8; ++frame)
        frames.push_back({0.3 * (frame + 1), randomBytes(random, 15000)});
    // Checks of one project are a minute apart and the project adds 0 to 9 seconds, so no two
    // checks share a date and sorting by date has no ties.
    const auto date = Date::fromReferenceSeconds(700000000.0 + index * 60.0 + project);
    return SpeedResult("https://site" + std::to_string(project) + ".test/page-" + std::to_string(index),
                       index % 2 ? SpeedDevice::mobile : SpeedDevice::desktop, date, 3,
                       SpeedTimings{0.1, 1.2, 2.4, 2.9, 0.3, 0.05, 3.1}, "https://site.test/hero.jpg", 120, 2345678,
                       advice, true, std::move(frames));
}

void storeFigures(const std::string& path, bool made)
{
    // A fixed seed, so the frame bytes come in the same sequence on each run.
    std::mt19937_64 random(7);
    std::printf("speed checks in %s\n", path.c_str());
    CrawlStore store(path);
    if (made) {
        const auto start = Clock::now();
        bench::storeSyntheticCrawl(store, 100000);
        std::printf("  stored a 100,000-page crawl in %.1f s\n", secondsSince(start));
    }
    // Only a note: a smaller database given by the caller is still measured, but its figures stand
    // for less.
    if (store.number("SELECT COUNT(*) FROM pages") < 100000)
        std::printf("  note: the database holds fewer than 100,000 pages\n");
    store.deleteSpeed("none"); // makes the table on first use
    // A database that already holds the 2,000 checks from an earlier run skips this step.
    if (store.number("SELECT COUNT(*) FROM speed_checks") < projects * checksPerProject) {
        const auto start = Clock::now();
        // Projects take turns in the inner loop, so one project's checks are spread through the
        // insertions and listing them cannot profit from neighbouring rows.
        for (int index = 0; index < checksPerProject; ++index) {
            for (int project = 0; project < projects; ++project)
                store.saveSpeed(check(random, project, index), "site" + std::to_string(project) + ".test");
        }
        std::printf("  stored %d checks in %.1f s\n", projects * checksPerProject, secondsSince(start));
    }
    const auto sample = store.speedResults("site0.test", 1);
    std::printf("  one result: %zu bytes of JSON, its frames %zu bytes\n", json::encodeText(sample.at(0)).size(),
                store.rows("SELECT length(frames) FROM speed_checks LIMIT 1")[0][0].size() > 0
                    ? static_cast<std::size_t>(std::stoul(store.rows("SELECT length(frames) FROM speed_checks "
                                                                     "LIMIT 1")[0][0]))
                    : 0);

    std::size_t listed = 0;
    // Run 0 reads site0, run 1 site1, and run 10 comes back to site0. The limit of 200 is as many
    // checks as each project was given.
    const double list = medianSeconds(11, [&](int run) {
        listed = store.speedResults("site" + std::to_string(run % projects) + ".test", 200).size();
    });
    std::printf("  speedResults(…, 200): %zu results in %.1f ms\n", listed, list * 1000);
    target("speedResults of 200", list * 1000, "ms", "< 80 ms", list < 0.080);

    std::vector<std::string> ids;
    // One id for each of the 51 runs below, which index this list by run number; the 2,000 checks
    // stored above make sure there are enough. Random order spreads the reads over the table.
    for (const auto& row : store.rows("SELECT id FROM speed_checks ORDER BY random() LIMIT 51"))
        ids.push_back(row[0]);
    std::size_t frames = 0;
    const double film = medianSeconds(51, [&](int run) { frames = store.speedFrames(ids[static_cast<std::size_t>(run)]).size(); });
    std::printf("  speedFrames: %zu frames in %.2f ms\n", frames, film * 1000);
    target("speedFrames", film * 1000, "ms", "< 5 ms", film < 0.005);

    // Built before the timing, so that generating 120 KB of random bytes for each check is not
    // counted as saving. Indexes from 200 on give page addresses the stored set does not use.
    std::vector<SpeedResult> fresh;
    for (int run = 0; run < 51; ++run)
        fresh.push_back(check(random, run % projects, checksPerProject + run));
    const double save = medianSeconds(51, [&](int run) {
        store.saveSpeed(fresh[static_cast<std::size_t>(run)], "site" + std::to_string(run % projects) + ".test");
    });
    // Takes the extra checks out again by id, so that a reused database has the same number of
    // checks on the next run.
    for (const auto& result : fresh)
        store.run("DELETE FROM speed_checks WHERE id=?", {result.id});
    std::printf("  saveSpeed: %.2f ms\n", save * 1000);
    target("saveSpeed", save * 1000, "ms", "< 20 ms", save < 0.020);
}

// ---- The throttling proxy ----

class ProxyClient {
public:
    explicit ProxyClient(std::uint16_t port) : socket_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Sockets here block, so connect returns only once the connection stands or has failed.
        if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot reach the proxy");
    }
    ~ProxyClient() { ::close(socket_); }

    // MSG_NOSIGNAL turns a write to a closed connection into an error result; without it SIGPIPE
    // would end the whole benchmark.
    void send(const std::string& bytes) { ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    // Reads one answer: its head and as many body bytes as Content-Length says. Returns the
    // bytes read.
    std::size_t answer()
    {
        // One recv may bring part of a head, or a head with some of its body, so bytes collect in
        // buffer_ until the blank line is there.
        while (buffer_.find("\r\n\r\n") == std::string::npos)
            fill();
        const auto end = buffer_.find("\r\n\r\n") + 4;
        const auto at = buffer_.find("Content-Length: ");
        // The header counts only when it stands before the end of the head, so the same words in a
        // body are ignored. Without it the body is taken as empty, as for an answer to CONNECT.
        const std::size_t body = at != std::string::npos && at < end ? std::stoul(buffer_.substr(at + 16)) : 0;
        while (buffer_.size() < end + body)
            fill();
        // The total includes the head, because those bytes also pass through the throttled link
        // and belong in the expected time. Bytes past the total stay in buffer_ for the next
        // answer.
        const std::size_t total = end + body;
        buffer_.erase(0, total);
        return total;
    }

private:
    void fill()
    {
        char chunk[65536];
        const auto count = ::recv(socket_, chunk, sizeof chunk, 0);
        // Zero means the other side closed and a negative count is an error. Either way no more
        // bytes will come, and the loops in answer() would never end without the throw.
        if (count <= 0) throw std::runtime_error("the proxy closed the connection");
        buffer_.append(chunk, static_cast<std::size_t>(count));
    }

    int socket_;
    std::string buffer_;
};

std::string proxyLogin(const SlowLink& link)
{
    // HTTP Basic login: user and password joined by a colon, in Base64. The header ends its own
    // line, and tunnel() adds the blank line that closes the head.
    const auto login = link.credentials();
    return "Proxy-Authorization: Basic " + Base64::encode(login.user + ":" + login.password) + "\r\n";
}

// Opens a tunnel to the site and returns the client, ready for its request.
std::unique_ptr<ProxyClient> tunnel(const SlowLink& link, std::uint16_t port, int sitePort)
{
    // Held by pointer so that the client, whose destructor closes the socket, is never copied and
    // the socket is closed once.
    auto client = std::make_unique<ProxyClient>(port);
    const std::string authority = "127.0.0.1:" + std::to_string(sitePort);
    client->send("CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n" + proxyLogin(link) + "\r\n");
    // Reads off the proxy's answer to CONNECT, so the caller's next answer() counts the site's
    // bytes alone.
    client->answer();
    return client;
}

std::string request(std::size_t bytes)
{
    // The last part of the path is the size wanted: /bytes/262144 is answered with a body of
    // 262,144 bytes by the server set up in main.
    return "GET /bytes/" + std::to_string(bytes) + " HTTP/1.1\r\nHost: site\r\n\r\n";
}

std::set<int> threadIds()
{
    std::set<int> ids;
    // Linux keeps one numbered folder here for each thread of the process. Names starting with a
    // dot are the folder itself and its parent. If it cannot be opened, the set is empty.
    if (DIR* folder = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(folder)) {
            if (entry->d_name[0] != '.') ids.insert(std::atoi(entry->d_name));
        }
        closedir(folder);
    }
    return ids;
}

// CPU seconds (user and system) a thread of this process has used.
double threadCPU(int id)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(id) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the thread's name in brackets, which may hold spaces or brackets itself.
    // Cutting after the last closing bracket and its space leaves field 3 first, which is why the
    // count below starts at 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; fields >> field; ++index) {
        // Fields 14 and 15 are user and system time in clock ticks. At 100 ticks a second, 9 + 3
        // ticks are 0.12 s.
        if (index == 14 || index == 15) ticks += std::stod(field);
        if (index == 15) break;
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void proxyFigures(int sitePort)
{
    for (const auto device : {SpeedDevice::mobile, SpeedDevice::desktop}) {
        SlowLink link(bitsPerSecond(device), roundTrip(device));
        const auto port = link.start();
        // The tunnel is opened before the clock starts, so connecting and logging in are not part
        // of the measured time.
        auto client = tunnel(link, port, sitePort);
        const auto start = Clock::now();
        client->send(request(1 << 20));
        const std::size_t received = client->answer();
        const double elapsed = secondsSince(start);
        // One round trip for the request and its answer, then the time the received bytes, head
        // included, need at the device's rate.
        const double expected = roundTrip(device) + secondsForBytes(device, static_cast<std::int64_t>(received));
        std::printf("  1 MiB through one %s tunnel: %.3f s, expected %.3f s\n", std::string(title(device)).c_str(),
                    elapsed, expected);
        withinShare("1 MiB tunnel " + toString(device), elapsed, expected, 0.03);
    }

    // The link's thread is found by comparison: the id that is new after the SlowLink is made.
    // Nothing else may start a thread between the two readings, or the CPU figure could belong to
    // another one.
    const auto before = threadIds();
    SlowLink link(bitsPerSecond(SpeedDevice::desktop), roundTrip(SpeedDevice::desktop));
    int linkThread = 0;
    for (const int id : threadIds()) {
        if (!before.contains(id)) linkThread = id;
    }
    const auto port = link.start();
    constexpr int tunnels = 20;
    constexpr std::size_t size = 256 * 1024;
    // Twenty clients and this thread. No request goes out until all the tunnels are open, so the
    // transfers really share the link from the start.
    std::barrier ready(tunnels + 1);
    // Atomic because all the client threads add to it.
    std::atomic<std::size_t> received{0};
    Clock::time_point start;
    double cpuBefore = 0;
    {
        std::vector<std::jthread> clients;
        for (int index = 0; index < tunnels; ++index) {
            clients.emplace_back([&] {
                auto client = tunnel(link, port, sitePort);
                ready.arrive_and_wait();
                client->send(request(size));
                received += client->answer();
            });
        }
        // The clock and the CPU reading are taken right after the barrier opens, which leaves the
        // setting up of the tunnels out of both.
        ready.arrive_and_wait();
        start = Clock::now();
        cpuBefore = threadCPU(linkThread);
    }
    // Leaving the block above joined every jthread, so this is the time of the slowest client, and
    // received is complete.
    const double elapsed = secondsSince(start);
    // Read while link is still in scope, since a thread's entry under /proc goes away when the
    // thread ends.
    const double cpu = threadCPU(linkThread) - cpuBefore;
    // The tunnels share one rate, so the bytes of all 20 are counted as one stream: 5 MiB of
    // bodies plus the heads, after a single round trip. Were each tunnel throttled alone, the
    // transfer would end far sooner and miss the target.
    const double expected = roundTrip(SpeedDevice::desktop) +
                            secondsForBytes(SpeedDevice::desktop, static_cast<std::int64_t>(received.load()));
    std::printf("  %d desktop tunnels of 256 KiB at once: %.3f s, expected %.3f s; the link's thread used %.3f s "
                "of CPU\n",
                tunnels, elapsed, expected, cpu);
    withinShare("20 desktop tunnels of 256 KiB", elapsed, expected, 0.03);
    // 0.1 s of CPU over a transfer of 4 s would be 2.5 % of a core.
    const double share = cpu / elapsed * 100;
    target("proxy CPU at the desktop rate", share, "% of a core", "< 5 %", share < 5);
}

// ---- The file re-check, picture re-encoding ----

std::string photo(int width, int height, int quality)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    std::uint32_t noise = 99;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A small generator whose unsigned overflow simply wraps, so each size gives the same
            // picture on every run. The grain of 0 to 19 comes from the upper bits and keeps the
            // JPEG from being one smooth gradient that compresses to almost nothing.
            noise = noise * 1103515245 + 12345;
            const int grain = static_cast<int>((noise >> 16) % 20);
            auto* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
            // The gradient reaches at most 199 and the grain 19, so the value stays within a byte.
            pixel[0] = static_cast<std::uint8_t>((x * 200 / width + grain) & 0xff);
            pixel[1] = static_cast<std::uint8_t>((y * 200 / height + grain) & 0xff);
            pixel[2] = static_cast<std::uint8_t>(((x ^ y) & 0x3f) + grain);
        }
    }
    // libvips uses this memory without copying it, so pixels must outlive image; the unref below
    // comes while it still exists.
    VipsImage* image = vips_image_new_from_memory(pixels.data(), pixels.size(), width, height, 3, VIPS_FORMAT_UCHAR);
    void* buffer = nullptr;
    std::size_t length = 0;
    // The option list must end with nullptr. libvips allocates the buffer, so it is copied into
    // the string and then given back with g_free.
    vips_jpegsave_buffer(image, &buffer, &length, "Q", quality, nullptr);
    g_object_unref(image);
    std::string bytes(static_cast<const char*>(buffer), length);
    g_free(buffer);
    return bytes;
}

std::string styles(std::size_t size, int seed)
{
    std::string text;
    // Each rule carries its own number, so the text repeats enough to compress well without being
    // one repeated line.
    for (int rule = 0; text.size() < size; ++rule)
        text += ".block-" + std::to_string(seed) + "-" + std::to_string(rule) + " { margin: " +
                std::to_string(rule % 13) + "px; color: #" + std::to_string(100000 + rule % 899999) + "; }\n";
    // Cuts the last rule short to make the text exactly `size` bytes.
    text.resize(size);
    return text;
}

double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel gives this figure in kB: "VmRSS: 204800 kB" becomes 200. stod skips the
        // blanks before the number and stops at the unit.
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

struct Files {
    // Keyed by path alone, while the reading names the same files with the origin in front.
    std::map<std::string, bench::BenchmarkSite::Answer> answers;
    SpeedReading reading;
};

Files recheckSite(const std::string& origin, const std::vector<std::pair<int, int>>& sizes,
                  const std::vector<std::string>& photos)
{
    Files files;
    for (int index = 0; index < 120; ++index) {
        // Sizes rise evenly from 20,000 bytes at index 0 to 400,000 at index 119. Even indexes are
        // style sheets, odd ones scripts.
        const std::size_t size = 20000 + static_cast<std::size_t>(index) * 380000 / 119;
        const bool script = index % 2 == 1;
        const std::string path = "/assets/" + std::to_string(index) + (script ? ".js" : ".css");
        files.answers[path] = {200, script ? "application/javascript" : "text/css", styles(size, index)};
        files.reading.resources.push_back({origin + path, script ? "script" : "css", 0, 100, 0, 0, 200, "http/1.1"});
    }
    for (int index = 0; index < 60; ++index) {
        // Goes round the photos, so sizes and photos must have the same order and length.
        const auto which = static_cast<std::size_t>(index % static_cast<int>(photos.size()));
        const std::string path = "/images/" + std::to_string(index) + ".jpg";
        files.answers[path] = {200, "image/jpeg", photos[which]};
        files.reading.resources.push_back({origin + path, "img", 0, 100, 0, 0, 200, "http/1.1"});
        // Most pictures are shown well under their size; every fifth fills the column.
        const auto [width, height] = sizes[which];
        const double shown = index % 5 == 0 ? width / 2.0 : 400;
        // The shown height follows from the file's proportions: picture 1 is 3200 × 2400 and shown
        // at 400 × 300, while picture 0 is 4000 wide and shown at 2000.
        files.reading.pictures.push_back({origin + path, width, height, shown, shown * height / width, 900.0 * index,
                                          false, true});
    }
    // The icons are listed as resources but not as pictures. With them the site has 120 + 60 + 20
    // = 200 files.
    for (int index = 0; index < 20; ++index) {
        const std::string path = "/icons/" + std::to_string(index) + ".svg";
        files.answers[path] = {200, "image/svg+xml",
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\">" +
                                   styles(2000, index) + "</svg>"};
        files.reading.resources.push_back({origin + path, "img", 0, 100, 0, 0, 200, "http/1.1"});
    }
    return files;
}

void recheckFigures()
{
    const std::vector<std::pair<int, int>> sizes{{4000, 3000}, {3200, 2400}, {2400, 1800},
                                                 {1600, 1200}, {1200, 900},  {800, 600}};
    std::vector<std::string> photos;
    for (const auto& [width, height] : sizes)
        photos.push_back(photo(width, height, 90));

    // A placeholder origin first: the server's port is known only once it listens.
    auto files = std::make_shared<Files>(recheckSite("", sizes, photos));
    // The handler holds a share of the files, so they live as long as the server. A path that is
    // not in the map gets no answer.
    bench::BenchmarkServer server([files](const std::string& target) -> std::optional<bench::BenchmarkSite::Answer> {
        const auto found = files->answers.find(target);
        if (found == files->answers.end()) return std::nullopt;
        return found->second;
    });
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.port());
    // Built the same way a second time, so paths and bodies match what the server holds; only the
    // origin in the reading differs.
    const Files site = recheckSite(origin, sizes, photos);
    // The page is handed to inspect() ready-made; the server has no entry for "/".
    HTTPResult page;
    page.status = 200;
    page.headers = {{"content-type", "text/html"}};
    page.data = "<html><head></head><body></body></html>";

    const double before = residentMegabytes();
    std::atomic<bool> sampling{true};
    // Starts at the level before the work, so the added memory cannot come out negative. Only the
    // sampler writes it afterwards, so a plain load and store is enough.
    std::atomic<double> peak{before};
    std::jthread sampler([&] {
        while (sampling) {
            // Sampled every 5 ms, so a shorter peak can slip through. The figure is for the whole
            // process, and that includes the server answering the requests.
            peak = std::max(peak.load(), residentMegabytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const auto start = Clock::now();
    const auto checked = SpeedFiles::inspect(site.reading, *URL::parse(origin + "/"), page, "Kelmar speed benchmark");
    const double elapsed = secondsSince(start);
    // The elapsed time is taken before this, so up to 5 ms of waiting for the sampler is not
    // charged to inspect(). After the join the peak is final.
    sampling = false;
    sampler.join();
    int shrunk = 0;
    int zipped = 0;
    for (const auto& file : checked) {
        shrunk += file.shrunk ? 1 : 0;
        zipped += file.zipped ? 1 : 0;
    }
    std::printf("  inspect: %zu files (%d with a compression estimate, %d pictures resized) in %.2f s, peak RSS "
                "+%.0f MB\n",
                checked.size(), zipped, shrunk, elapsed, peak - before);
    // Speed counts only with a complete result: 201 entries for the 200 files of the reading.
    target("inspect of 200 files", elapsed, "s", "< 3 s", elapsed < 3 && checked.size() == 201);
    target("inspect added peak RSS", peak - before, "MB", "< 200 MB", peak - before < 200);

    const SpeedReading::Picture shownSmall{"p", 4000, 3000, 400, 300, 0, false, true};
    SpeedFiles::Shrunk result;
    // The reference: the JPEG library's own decode of the same file at the scale the shrink
    // decodes it at (a quarter, the largest scale the library has under 800 / 4000), in the same run.
    // Each run times the decode and the shrink back to back, so that a change in the machine's
    // load between them moves both; the ratio is the median of the runs' ratios.
    std::pair<int, int> decodedSize;
    std::vector<double> decodes, shrinks, ratios;
    for (int run = 0; run < 11; ++run) {
        auto start = Clock::now();
        decodedSize = bench::decodeJPEG(photos[0], 4);
        decodes.push_back(secondsSince(start));
        start = Clock::now();
        result = SpeedFiles::shrink(photos[0], &shownSmall);
        shrinks.push_back(secondsSince(start));
        // A shrink of 26 ms beside a decode of 20 ms gives 1.3, the most that still meets the
        // target.
        ratios.push_back(shrinks.back() / decodes.back());
    }
    // Takes the list by value, so sorting leaves the caller's order alone.
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double decode = median(decodes);
    const double shrink = median(shrinks);
    std::printf("  a 4000 x 3000 JPEG of %zu bytes shrunk to 800 px: %lld bytes in %.1f ms; the JPEG library's "
                "decode at 1/4 (%d x %d) alone %.1f ms\n",
                photos[0].size(), static_cast<long long>(result.smaller.value_or(-1)), shrink * 1000,
                decodedSize.first, decodedSize.second, decode * 1000);
    // The median of the runs' own ratios, which can differ a little from dividing the two medians
    // printed above.
    const double ratio = median(ratios);
    // Goes past the local target() helper because the ratio is shown with two decimals, not three.
    // A shrink that reports no result misses the target too.
    targets.push_back(bench::targetLine("shrink 4000 x 3000 to 800 px against the JPEG library's decode at 1/4", ratio,
                                        "%.2f", "x", bench::boundText("<=", 1.3, "%.1f", "x"),
                                        ratio <= 1.3 && result.shrunk));
}

// ---- Advice and the head scan ----

std::string largeHead(std::size_t size)
{
    std::string html = "<!doctype html><html><head><title>Large</title>";
    // A head with 40 style sheets and 40 plain scripts, which hold up rendering, mixed with 40
    // async scripts and 40 meta tags, which do not.
    for (int index = 0; index < 40; ++index)
        html += "<link rel=\"stylesheet\" href=\"/css/" + std::to_string(index) + ".css\">"
                "<script src=\"/js/" + std::to_string(index) + ".js\"></script>"
                "<script async src=\"/async/" + std::to_string(index) + ".js\"></script>"
                "<meta name=\"x-" + std::to_string(index) + "\" content=\"value\">";
    html += "</head><body>";
    // Only the body grows with the size, so the head is the same in a page of 100 KiB and one of 4
    // MiB. The last card and the closing tags may take the text a little past `size`.
    for (int index = 0; html.size() < size; ++index)
        html += "<div class=\"card\"><h2>Card " + std::to_string(index) + "</h2><p>Some text about the card, long "
                "enough to look like a real paragraph of a real page.</p><a href=\"/p/" + std::to_string(index) +
                "\">more</a><img src=\"/i/" + std::to_string(index) + ".jpg\" alt=\"\"></div>";
    return html + "</body></html>";
}

SpeedAdvice::Input largestInput()
{
    SpeedAdvice::Input input;
    input.page = "https://www.site.test/";
    input.device = SpeedDevice::mobile;
    input.timings = SpeedTimings{0.4, 2.4, 4.2, 5.1, 0.9, 0.3, 6.0};
    auto& reading = input.reading;
    reading.first = 1800;
    reading.main = SpeedReading::Main{3900, "IMG", "https://www.site.test/i/hero.jpg", "", true};
    for (int index = 0; index < 3000; ++index) {
        // Every third resource comes from another host. Since 3 and 40 have no common factor, all
        // of cdn0 to cdn39 occur, the same 40 names that hostBytes lists below.
        const std::string host = index % 3 == 0 ? "https://cdn" + std::to_string(index % 40) + ".other.test"
                                                : "https://www.site.test";
        reading.resources.push_back({host + "/r/" + std::to_string(index) + (index % 2 ? ".js" : ".css"),
                                     index % 2 ? "script" : "css", 10.0 * index, 10.0 * index + 300, 20000, 60000,
                                     index % 50 == 0 ? 404 : 200, "http/1.1"});
    }
    // The same addresses that the style sheet links of largeHead() lead to on this page, so the
    // files named in the HTML also appear in the reading.
    for (int index = 0; index < 40; ++index)
        reading.resources.push_back({"https://www.site.test/css/" + std::to_string(index) + ".css", "css", 100,
                                     1000.0 + index, 1000, 5000, 200, "http/1.1"});
    // 1,000 pictures over 700 addresses, so the first 300 addresses occur twice.
    for (int index = 0; index < 1000; ++index)
        reading.pictures.push_back({"https://www.site.test/i/" + std::to_string(index % 700) + ".jpg", 2400, 1600,
                                    300, 200, 250.0 * index, index % 4 == 0, index % 3 == 0});
    // The third value runs from 0 to 0.006, and every seventh is 0.
    for (int index = 0; index < 500; ++index)
        reading.shifts.push_back({2000.0 + 40 * index, 1990.0 + 40 * index, 0.001 * (index % 7), "DIV",
                                  "Banner text that moved"});
    for (int index = 0; index < 2000; ++index)
        reading.blocks.push_back({1000.0 + 30 * index, 55.0 + index % 100});
    for (int index = 0; index < 40; ++index)
        reading.fonts.push_back("Font " + std::to_string(index));
    reading.elements = 4200;
    reading.via = "http/1.1";
    for (int index = 0; index < 200; ++index) {
        // Takes its address from the reading, so each file entry has a resource to go with it.
        SpeedFile file(reading.resources[static_cast<std::size_t>(index)].url, "script");
        file.bytes = 40000 + index * 1000;
        file.status = index % 30 == 0 ? 404 : 200;
        file.compressed = index % 2 == 0;
        // Ten minutes for every third file, a year (365 days in seconds) for the others.
        file.keep = index % 3 == 0 ? 600 : 31536000;
        // Only files sent uncompressed get an estimate of their compressed size, here a quarter of
        // it.
        if (index % 2 == 1) file.zipped = file.bytes / 4;
        // 40 of the 200 files could be smaller, and every second one of those counts as shrunk.
        if (index % 5 == 0) {
            file.smaller = file.bytes / 3;
            file.shrunk = index % 10 == 0;
        }
        input.files.push_back(std::move(file));
    }
    input.html = largeHead(100 * 1024);
    input.redirects = {"http://site.test/", "https://site.test/"};
    for (int index = 0; index < 40; ++index)
        input.hostBytes["cdn" + std::to_string(index) + ".other.test"] = 30000 + index;
    input.offset = 0.05;
    input.server = 0.4;
    return input;
}

void adviceFigures()
{
    // Built once outside the timing, so the 21 runs measure the rules alone on the same input.
    const auto input = largestInput();
    SpeedAdvice advice;
    const double rules = medianSeconds(21, [&](int) { advice = SpeedAdvice(input); });
    std::printf("  advice on the largest reading: %zu suggestions, %zu passed, in %.2f ms\n",
                advice.suggestions.size(), advice.passed.size(), rules * 1000);
    target("advice on the largest reading", rules * 1000, "ms", "< 20 ms", rules < 0.020);

    const std::string html = largeHead(4 * 1024 * 1024);
    std::size_t found = 0;
    // Five runs are enough for a median here, as each one goes over 4 MiB of text. The count is
    // kept so that it can be printed beside the time.
    const double scan = medianSeconds(5, [&](int) { found = SpeedAdvice::blocking(html, input.page).size(); });
    std::printf("  head scan of %.1f MiB: %zu blocking files in %.1f ms\n", html.size() / 1048576.0, found,
                scan * 1000);
    target("head scan of 4 MiB", scan * 1000, "ms", "< 400 ms", scan < 0.400);
}

} // namespace

int main(int argc, char** argv)
{
    // libvips must be started before any other call to it. Without it nothing can be measured, so
    // the program ends with 1.
    if (VIPS_INIT(argv[0]) != 0) return 1;
    std::filesystem::path folder;
    std::string database;
    const std::string only = argc > 2 ? argv[2] : "";
    // With no part named every part runs; a name that fits none of them measures nothing.
    const auto measures = [&](const char* part) { return only.empty() || only == part; };
    if (argc > 1 && std::string(argv[1]) != "-") {
        database = argv[1];
    } else if (measures("store")) {
        // Made only when the store part runs without a given database. The process id keeps
        // parallel runs apart.
        folder = std::filesystem::temp_directory_path() / ("speed-benchmark-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        database = (folder / "crawl.sqlite").string();
    }
    // The check for the file is made before storeFigures() opens the store, because opening would
    // create it and a new database would then pass for an old one.
    if (measures("store")) storeFigures(database, !std::filesystem::exists(database));

    if (measures("proxy")) {
        std::printf("throttling proxy\n");
        bench::BenchmarkServer site([](const std::string& target) -> std::optional<bench::BenchmarkSite::Answer> {
            // "/bytes/" is 7 characters long, so the size starts at index 7: "/bytes/1048576"
            // gives a body of 1,048,576 bytes.
            if (!target.starts_with("/bytes/")) return std::nullopt;
            return bench::BenchmarkSite::Answer{200, "application/octet-stream",
                                                std::string(std::stoul(target.substr(7)), 'x')};
        });
        // The server stays in scope until the figures are done, as every tunnel ends at it.
        proxyFigures(site.port());
    }

    if (measures("recheck")) {
        std::printf("file re-check\n");
        recheckFigures();
    }
    if (measures("advice")) {
        std::printf("advice\n");
        adviceFigures();
    }

    // folder is empty when the caller named a database, so a given database is never removed.
    if (!folder.empty()) std::filesystem::remove_all(folder);
    // Printed beside the results because a busy machine makes the times longer.
    std::printf("load average %s\n", bench::loadAverage().c_str());
    for (const auto& line : targets)
        std::printf("%s\n", line.c_str());
    return 0;
}
