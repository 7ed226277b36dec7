#pragma once

#include <stdexcept>
#include <string>

namespace talvix {

// The core's one error type. `what()` is the text shown to the user, so every thrower writes a
// complete sentence.
class TalvixError : public std::runtime_error {
public:
    enum class Kind { database, crawl, invalidURL, update };

    static TalvixError database(std::string message);
    static TalvixError crawl(std::string message);
    static TalvixError invalidURL();
    // An application update that could not be checked, fetched, verified or installed.
    static TalvixError update(std::string message);

    Kind kind() const noexcept { return kind_; }
    // The message as given (empty for invalidURL); `what()`/`errorDescription()` is the user text.
    const std::string& message() const noexcept { return message_; }
    std::string errorDescription() const { return what(); }

    bool operator==(const TalvixError& other) const noexcept
    {
        return kind_ == other.kind_ && message_ == other.message_;
    }

private:
    TalvixError(Kind kind, std::string message, const std::string& description);

    Kind kind_;
    std::string message_;
};

} // namespace talvix
