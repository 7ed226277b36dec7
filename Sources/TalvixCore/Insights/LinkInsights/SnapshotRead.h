#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace talvix {

class CrawlStore;
namespace sqlite {
class Connection;
}

// Long reads of one stored crawl that must not hold the store's lock: every statement of one
// `SnapshotRead` runs inside one read transaction on a connection of its own, so they all see the
// same committed crawl while the crawl's writes go on. A store without a file (in memory) has
// nothing to share: its reads run under the store's lock on the store's own connection instead.
class SnapshotRead {
public:
    explicit SnapshotRead(CrawlStore& store);
    ~SnapshotRead();

    // Up to `count` reads that all see one and the same committed crawl, for a scan cut into parts
    // that run at the same time: their snapshots are taken together under the store's lock, which
    // none of them holds afterwards. A store without a file gives one read.
    static std::vector<std::unique_ptr<SnapshotRead>> together(CrawlStore& store, std::size_t count);
    SnapshotRead(const SnapshotRead&) = delete;
    SnapshotRead& operator=(const SnapshotRead&) = delete;

    // Streams the rows (column texts, NULL as "") of one query to `visit`.
    void each(const std::string& sql, const std::vector<std::string>& arguments,
              const std::function<void(const std::vector<std::string>&)>& visit);

    // Streams a query of two whole-number columns (ids) without making texts of them: for the
    // millions of link rows of a large crawl.
    void eachPair(const std::string& sql, const std::vector<std::string>& arguments,
                  const std::function<void(std::int64_t, std::int64_t)>& visit);

    // Runs `work` with this read's statements: inside the store's lock for an in-memory store, so
    // its reads together still see one state of the crawl.
    template <typename Work> auto run(Work&& work) -> decltype(work());

private:
    void inStoreOperation(const std::function<void()>& work);

    CrawlStore& store_;
    std::unique_ptr<sqlite::Connection> reader_;
};

template <typename Work> auto SnapshotRead::run(Work&& work) -> decltype(work())
{
    using Result = decltype(work());
    if (reader_) return work();
    if constexpr (std::is_void_v<Result>) {
        inStoreOperation(work);
    } else {
        std::optional<Result> result;
        inStoreOperation([&] { result.emplace(work()); });
        return Result(std::move(*result));
    }
}

} // namespace talvix
