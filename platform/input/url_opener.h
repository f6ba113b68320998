#pragma once
#include <string>
#include <string_view>

namespace eng {

// Only plain web addresses: http:// or https:// with a host, and no spaces or control
// characters (which could smuggle a second line or argument to whatever opens it).
bool isOpenableUrl(std::string_view url);

// The address as one printable line (control characters and backslashes escaped), for the log.
std::string printableUrl(std::string_view url);

}  // namespace eng
