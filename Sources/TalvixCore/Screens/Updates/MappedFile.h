#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace talvix {

// A whole file mapped read-only into memory, so that a large archive is read through the page
// cache instead of being copied onto the heap. Unmapped when the object goes.
class MappedFile {
public:
    // Throws TalvixError::update when the file cannot be opened or mapped. An empty file maps to
    // no bytes.
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace talvix
