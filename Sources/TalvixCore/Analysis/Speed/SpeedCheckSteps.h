#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "TalvixCore/Analysis/Speed/SpeedFiles.h"
#include "TalvixCore/Foundation/URL/URL.h"
#include "TalvixCore/Web/HTTPClient/LocalStandIn.h"

// The speed check's decisions before it loads anything: which address a typed text stands for,
// and whether the page's first answer can be timed. Pure functions.
namespace talvix::SpeedCheckSteps {

// The address of a test typed for the project `project`: white space and line breaks trimmed,
// "https://" put before a text without "://", normalised. Otherwise the problem text: one for
// text that is no web address, one for an address of another project ("www." and letter case
// do not count).
std::variant<URL, std::string> address(std::string_view typed, std::string_view project);

// Why the first fetch's answer cannot be timed: it ended on another project's host, answered
// 400 or more, or is given a type without "html". None when the test goes ahead.
std::optional<std::string> pageProblem(const SpeedFiles::Page& page, std::string_view project);

// The address the test browser opens: `url` itself, or its http form while a local stand-in
// serves its host.
URL reachable(const URL& url, const std::optional<LocalStandIn::Site>& site);

} // namespace talvix::SpeedCheckSteps
