/*
 * Covers a bounded channel made as a pair, with a sink for the writer and a stream for the reader.
 * Losing either end shows at the other: the reader meets the end of the stream, the writer has its
 * pushes refused.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "TalvixCore/Crawl/CrawlEngine/EventStream.h"

namespace talvix {
namespace {

TEST(EventStreamTest, DeliversInOrderAndKeepsTheNewestWhenTheReaderLags)
{
    auto [sink, stream] = makeEventStream<int>(3);
    for (int value = 1; value <= 5; ++value)
        EXPECT_TRUE(sink.push(value));
    // With room for three, 4 and 5 push out 1 and 2, and push still returns true.
    EXPECT_EQ(stream.dropped(), 2u);
    EXPECT_EQ(stream.drain(), (std::vector<int>{3, 4, 5}));
    EXPECT_FALSE(stream.tryNext());
}

TEST(EventStreamTest, FinishesWhenTheWriterGoesAfterTheLastEvent)
{
    auto pair = makeEventStream<int>(10);
    auto stream = std::move(pair.second);
    // The closure owns the sink, so the writer end is gone once the thread is joined and next()
    // can return nullopt.
    std::thread writer([sink = std::move(pair.first)]() mutable { sink.push(7); });
    EXPECT_EQ(stream.next(), 7);
    writer.join();
    EXPECT_EQ(stream.next(), std::nullopt);
    EXPECT_TRUE(stream.finished());
}

TEST(EventStreamTest, ADroppedReaderIsReportedToTheWriter)
{
    auto [sink, stream] = makeEventStream<int>(10);
    {
        auto gone = std::move(stream);
    }
    EXPECT_TRUE(sink.abandoned());
    EXPECT_FALSE(sink.push(1));
}

TEST(EventStreamTest, NotifierFiresWhenAnEmptyBufferFillsAndAWaitEndsOnStop)
{
    auto [sink, stream] = makeEventStream<int>(10);
    std::atomic<int> calls = 0;
    stream.setNotifier([&] { ++calls; });
    sink.push(1);
    // The buffer already holds 1, so this push does not call the notifier; after the drain the
    // next one does.
    sink.push(2);
    EXPECT_EQ(calls, 1);
    stream.drain();
    sink.push(3);
    EXPECT_EQ(calls, 2);
    stream.drain();

    std::stop_source stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop.request_stop();
    });
    EXPECT_EQ(stream.next(stop.get_token()), std::nullopt);
    stopper.join();
}

} // namespace
} // namespace talvix
