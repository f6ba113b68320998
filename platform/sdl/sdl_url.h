#pragma once
#include <string>

namespace eng {

// Hands a web address to the system's browser (isOpenableUrl's addresses only). False
// when refused or when the system can't take it; true says nothing about whether a page
// appeared.
bool openUrl(const std::string& url);

}  // namespace eng
