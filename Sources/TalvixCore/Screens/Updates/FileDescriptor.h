#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

namespace talvix {

// An open file descriptor, closed when the object goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int value) : value_(value) {}
    ~FileDescriptor()
    {
        if (value_ >= 0) ::close(value_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool valid() const { return value_ >= 0; }
    int get() const { return value_; }
    // Writes all of `bytes`, retrying short writes; false on an error (errno tells which).
    bool writeAll(std::string_view bytes) const
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(value_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }
    // Closes now; false when closing reported an error (a write that did not reach the file).
    bool close() { return ::close(std::exchange(value_, -1)) == 0; }

private:
    int value_;
};

} // namespace talvix
