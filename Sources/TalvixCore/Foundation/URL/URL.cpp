#include "TalvixCore/Foundation/URL/URL.h"

#include "TalvixCore/Foundation/URL/URLParsing.h"

namespace talvix {

std::optional<URL> URL::parse(std::string_view text)
{
    std::string scratch;
    const auto parts = detail::resolveReference(detail::trimAddress(text), nullptr, scratch);
    if (!parts) return std::nullopt;
    return detail::buildAsWritten(*parts);
}

std::optional<std::string_view> URL::password() const
{
    if (!hasPassword_) return std::nullopt;
    return view(passwordBegin_, passwordEnd_);
}

bool URL::hasHost() const
{
    return hasAuthority_ && hostEnd_ > hostBegin_;
}

std::optional<int> URL::port() const
{
    if (port_ < 0) return std::nullopt;
    return port_;
}

std::string URL::decodedPath() const
{
    return detail::percentDecoded(path());
}

std::optional<std::string_view> URL::query() const
{
    if (!hasQuery_) return std::nullopt;
    return view(queryBegin_, queryEnd_);
}

std::optional<std::string_view> URL::fragment() const
{
    if (!hasFragment_) return std::nullopt;
    return std::string_view(text_).substr(fragmentBegin_);
}

} // namespace talvix
