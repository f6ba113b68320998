/*
 * Decides from an address's text alone whether it may be opened, and escapes one for the log; both
 * use the same test for control characters and spaces.
 */
#include "platform/input/url_opener.h"

#include <algorithm>
#include <cstdio>


namespace eng {
namespace {

// The prefix must be given in lowercase, as only s is folded.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
           return p == (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
         });
}

// Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative chars and count as control
// characters.
bool isControlOrSpace(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u <= 0x20 || u == 0x7f;
}

}  // namespace

std::string printableUrl(std::string_view s) {
  std::string out;
  for (const char c : s) {
    if (isControlOrSpace(c) || c == '\\') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

bool isOpenableUrl(std::string_view url) {
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) rest = url.substr(8);
  else if (startsWithNoCase(url, "http://")) rest = url.substr(7);
  else return false;
  if (rest.empty() || rest.front() == '/') return false;
  return std::none_of(url.begin(), url.end(), isControlOrSpace);
}

}  // namespace eng
