/*
 * Checks and tidies server addresses by looking at the string alone; nothing is resolved or sent.
 * The check peels an address from the left, first the scheme, then the authority, then host and
 * port, and stops at the first rule broken, so `why` holds a single reason. The loopback test
 * comes last because it needs the bare host, in lower case and with its port cut off.
 */
#include "platform/services/http_client.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool isLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.a.b.c with each part a plain number of at most three digits.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 0;
  std::size_t i = 0;
  while (i <= host.size()) {
    std::size_t j = host.find('.', i);
    if (j == std::string::npos) j = host.size();
    const std::string part = host.substr(i, j - i);
    // The length and digit tests come before std::stoi, which throws on text that is no number or
    // too large.
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), ::isdigit) || std::stoi(part) > 255)
      return false;
    ++parts;
    i = j + 1;
  }
  return parts == 4;
}

bool fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

}  // namespace

std::string trimServerUrl(std::string url) {
  const std::size_t scheme = url.find("://");
  const std::size_t pathStart = scheme == std::string::npos ? 0 : url.find('/', scheme + 3);
  while (pathStart != std::string::npos && url.size() > pathStart && url.back() == '/') url.pop_back();
  return url;
}

bool isAllowedServerUrl(const std::string& url, std::string* why) {
  if (url.empty()) return fail(why, "no address");
  if (url.size() > 512) return fail(why, "the address is too long");
  // This also keeps the later ::isdigit calls defined, since they must not be given a negative
  // char.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return fail(why, "the address has spaces or characters an address cannot have");
  const std::size_t sep = url.find("://");
  if (sep == std::string::npos) return fail(why, "the address does not start with https://");
  const std::string scheme = lower(url.substr(0, sep));
  if (scheme != "https" && scheme != "http") return fail(why, "only https:// addresses are taken");
  const std::string rest = url.substr(sep + 3);
  if (rest.find_first_of("?#") != std::string::npos) return fail(why, "the address has a query or a fragment");
  const std::string authority = rest.substr(0, rest.find('/'));
  if (authority.find('@') != std::string::npos) return fail(why, "the address carries a user name or password");
  std::string host = authority;
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string::npos) return fail(why, "the address's host is not closed");
    const std::string port = host.substr(close + 1);
    if (!port.empty() && (port[0] != ':' || port.size() < 2 ||
                          !std::all_of(port.begin() + 1, port.end(), ::isdigit)))
      return fail(why, "the address's port is not a number");
    // The brackets stay on, as isLoopbackHost compares with "[::1]".
    host = lower(host.substr(0, close + 1));
  } else {
    const std::size_t colon = host.find(':');
    if (colon != std::string::npos) {
      const std::string port = host.substr(colon + 1);
      if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit))
        return fail(why, "the address's port is not a number");
      host = host.substr(0, colon);
    }
    host = lower(host);
  }
  if (host.empty()) return fail(why, "the address has no host");
  if (scheme == "http" && !isLoopbackHost(host))
    return fail(why, "plain http:// is taken only for this machine (127.0.0.1, localhost); use https://");
  return true;
}

}  // namespace eng
