/*
 * Opens the file, takes its size from the open descriptor and maps that many bytes privately and
 * read-only; bytes() then views the mapping until the destructor unmaps it.
 */
#include "TalvixCore/Screens/Updates/MappedFile.h"

#include "TalvixCore/Foundation/Support/TalvixError.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvix {

MappedFile::MappedFile(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) throw TalvixError::update("The downloaded update couldn’t be opened.");
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        throw TalvixError::update("The downloaded update couldn’t be opened.");
    }
    size_ = static_cast<std::size_t>(status.st_size);
    // mmap refuses a length of zero, so an empty file is never mapped: data_ stays null, bytes()
    // gives an empty view and the destructor has nothing to unmap.
    if (size_ > 0) {
        void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapped == MAP_FAILED) {
            ::close(descriptor);
            throw TalvixError::update("The downloaded update couldn’t be read.");
        }
        data_ = mapped;
        // The signature check reads the file once from start to end.
        ::madvise(data_, size_, MADV_SEQUENTIAL);
    }
    // The mapping outlives the descriptor.
    ::close(descriptor);
}

MappedFile::~MappedFile()
{
    if (data_) ::munmap(data_, size_);
}

} // namespace talvix
