/*
 * Builds the application's exceptions through factory functions, three of which use the given
 * message as the user text too, while the invalid URL one carries a fixed sentence.
 */
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {

namespace {
const char* const invalidURLText = "Enter a valid HTTP or HTTPS website address.";
}

TalvixError::TalvixError(Kind kind, std::string message, const std::string& description)
    : std::runtime_error(description), kind_(kind), message_(std::move(message))
{
}

TalvixError TalvixError::database(std::string message)
{
    // Copied before the move: the constructor takes the description by reference, and a reference
    // to message itself would find it emptied.
    std::string description = message;
    return TalvixError(Kind::database, std::move(message), description);
}

TalvixError TalvixError::crawl(std::string message)
{
    std::string description = message;
    return TalvixError(Kind::crawl, std::move(message), description);
}

TalvixError TalvixError::update(std::string message)
{
    std::string description = message;
    return TalvixError(Kind::update, std::move(message), description);
}

TalvixError TalvixError::invalidURL()
{
    return TalvixError(Kind::invalidURL, std::string(), invalidURLText);
}

} // namespace talvix
