#pragma once

#include <clocale>
#include <string>

namespace talvix::test {

// The C library's numbers under the locale `name` while it lives, as the environment's locale
// would set them, and the earlier ones again afterwards.
class ProcessNumbers {
public:
    explicit ProcessNumbers(const char* name)
        : before_(std::setlocale(LC_NUMERIC, nullptr)), set_(std::setlocale(LC_NUMERIC, name) != nullptr)
    {
    }
    ~ProcessNumbers() { std::setlocale(LC_NUMERIC, before_.c_str()); }
    ProcessNumbers(const ProcessNumbers&) = delete;
    ProcessNumbers& operator=(const ProcessNumbers&) = delete;

    // Whether the locale is installed, and so in force.
    bool set() const { return set_; }

private:
    std::string before_;
    bool set_;
};

} // namespace talvix::test
