#pragma once
#include <string>
#include <string_view>

namespace eng {

// Only plain web addresses: http:// or https:// with a host, and no spaces or control
// characters (which could smuggle a second line or argument to whatever opens it).
bool isOpenableUrl(std::string_view url);

// Hands a web address to the system's browser. False when refused or when the
// system can't take it; true says nothing about whether a page appeared.
bool openUrl(const std::string& url);

}  // namespace eng
