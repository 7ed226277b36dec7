#pragma once

#include <string>
#include <string_view>

namespace talvix {

// "/" and the first non-empty segment of a decoded path when it has two or more, else "/": the
// section rule shared by the AI-visibility report, the llms.txt groups and the robots tester.
std::string sectionOfDecodedPath(std::string_view decodedPath);

} // namespace talvix
