#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace talvix {

namespace detail {

// What the writer and the reader of one stream share.
template <typename Event> struct EventChannel {
    explicit EventChannel(std::size_t capacity) : capacity(capacity) {}

    std::mutex mutex;
    std::condition_variable_any arrived;
    std::deque<Event> buffer;
    std::size_t capacity;
    std::size_t dropped = 0;
    bool finished = false;  // the writer is gone: no more events will come
    bool abandoned = false; // the reader is gone: nobody listens
    std::function<void()> notifier;
};

} // namespace detail

// The writing end of one subscriber's stream. `push` never waits: when the reader lags by more
// than the capacity, the oldest undelivered events are dropped. The stream finishes when the
// writer goes.
template <typename Event> class EventSink {
public:
    explicit EventSink(std::shared_ptr<detail::EventChannel<Event>> channel) : channel_(std::move(channel)) {}
    EventSink(EventSink&&) noexcept = default;
    EventSink& operator=(EventSink&& other) noexcept
    {
        finish();
        channel_ = std::move(other.channel_);
        return *this;
    }
    ~EventSink() { finish(); }

    // False once the reader has gone, so that the writer can forget this sink.
    bool push(Event event)
    {
        std::function<void()> notify;
        {
            std::lock_guard lock(channel_->mutex);
            if (channel_->abandoned) return false;
            if (channel_->buffer.size() >= channel_->capacity) {
                channel_->buffer.pop_front();
                ++channel_->dropped;
            }
            const bool wasEmpty = channel_->buffer.empty();
            channel_->buffer.push_back(std::move(event));
            if (wasEmpty) notify = channel_->notifier;
        }
        channel_->arrived.notify_all();
        if (notify) notify();
        return true;
    }

    bool abandoned() const
    {
        std::lock_guard lock(channel_->mutex);
        return channel_->abandoned;
    }

private:
    void finish()
    {
        if (!channel_) return;
        std::function<void()> notify;
        {
            std::lock_guard lock(channel_->mutex);
            channel_->finished = true;
            notify = channel_->notifier;
        }
        channel_->arrived.notify_all();
        if (notify) notify();
        channel_.reset();
    }

    std::shared_ptr<detail::EventChannel<Event>> channel_;
};

// The reading end of one subscriber's stream: events in the order they were written, newest
// `capacity` kept. Dropping the stream ends the subscription.
template <typename Event> class EventStream {
public:
    explicit EventStream(std::shared_ptr<detail::EventChannel<Event>> channel) : channel_(std::move(channel)) {}
    EventStream(EventStream&&) noexcept = default;
    EventStream& operator=(EventStream&& other) noexcept
    {
        abandon();
        channel_ = std::move(other.channel_);
        return *this;
    }
    ~EventStream() { abandon(); }

    // The next event, waiting for one; none once the writer has gone and everything was read, or
    // when `stop` is requested.
    std::optional<Event> next(std::stop_token stop = {})
    {
        std::unique_lock lock(channel_->mutex);
        channel_->arrived.wait(lock, stop, [&] { return !channel_->buffer.empty() || channel_->finished; });
        return popLocked();
    }

    // The next event if one is waiting.
    std::optional<Event> tryNext()
    {
        std::lock_guard lock(channel_->mutex);
        return popLocked();
    }

    // Every waiting event, oldest first.
    std::vector<Event> drain()
    {
        std::lock_guard lock(channel_->mutex);
        std::vector<Event> events(std::make_move_iterator(channel_->buffer.begin()),
                                  std::make_move_iterator(channel_->buffer.end()));
        channel_->buffer.clear();
        return events;
    }

    // Called on the writer's thread whenever an event arrives in an empty buffer, and when the
    // stream finishes. It must return quickly and must not call back into the writer; a GUI
    // posts itself a queued call from here and drains on its own thread.
    void setNotifier(std::function<void()> notifier)
    {
        std::lock_guard lock(channel_->mutex);
        channel_->notifier = std::move(notifier);
    }

    bool finished() const
    {
        std::lock_guard lock(channel_->mutex);
        return channel_->finished && channel_->buffer.empty();
    }

    // Events lost because the reader lagged behind by more than the capacity.
    std::size_t dropped() const
    {
        std::lock_guard lock(channel_->mutex);
        return channel_->dropped;
    }

private:
    std::optional<Event> popLocked()
    {
        if (channel_->buffer.empty()) return std::nullopt;
        Event event = std::move(channel_->buffer.front());
        channel_->buffer.pop_front();
        return event;
    }

    void abandon()
    {
        if (!channel_) return;
        {
            std::lock_guard lock(channel_->mutex);
            channel_->abandoned = true;
            channel_->buffer.clear();
            channel_->notifier = nullptr;
        }
        channel_.reset();
    }

    std::shared_ptr<detail::EventChannel<Event>> channel_;
};

// A connected writer and reader.
template <typename Event> std::pair<EventSink<Event>, EventStream<Event>> makeEventStream(std::size_t capacity)
{
    auto channel = std::make_shared<detail::EventChannel<Event>>(capacity);
    return {EventSink<Event>(channel), EventStream<Event>(channel)};
}

} // namespace talvix
