#pragma once

namespace talvix::test {

// A disk that fills up on demand. While one exists, SQLite's default file system is a thin layer
// over the real one, and while it is full every write of a database file fails the way a full disk
// makes it fail (SQLITE_FULL). Reads and locks go on as before, so a transaction can still begin
// and write into its cache: what fails is the commit that has to put its pages on the disk.
// One at a time; any thread may fill or empty it.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void fill();
    void empty();
    bool full() const;
    // While broken, every read of a database file fails as a failing disk makes it fail
    // (SQLITE_IOERR_READ); what SQLite's page cache holds is still read from there.
    void breakReads();
    void mendReads();
    // Writes refused since the disk was made.
    int refusedWrites() const;
};

} // namespace talvix::test
