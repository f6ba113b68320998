/*
 * Makes player tokens, hashes them, and takes them out of request headers, with libsodium for the
 * random bytes and hashes. The hash covers the token's text, not the bytes behind it, so
 * bearerToken must return exactly the text newToken made.
 */
#include "server/players/tokens.h"

#include <sodium.h>

#include <cctype>

namespace altura::server {

// sodium_init returns 1 when it has already run, so calling this again still gives true.
bool startCrypto() { return sodium_init() >= 0; }

std::string newToken() {
  unsigned char raw[32];
  randombytes_buf(raw, sizeof raw);
  // 32 bytes make 43 characters without padding, plus the closing zero that the return relies on.
  char out[64];
  sodium_bin2base64(out, sizeof out, raw, sizeof raw, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  sodium_memzero(raw, sizeof raw);
  return out;
}

std::string tokenHash(std::string_view token) {
  unsigned char h[crypto_generichash_BYTES];
  crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
  // The hash is raw bytes and may contain zeros, hence the explicit length.
  return std::string(reinterpret_cast<const char*>(h), sizeof h);
}

std::optional<std::string> bearerToken(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  if (header.size() <= kScheme.size() || header.size() > 200) return std::nullopt;
  for (std::size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(header[i])) != std::tolower(static_cast<unsigned char>(kScheme[i])))
      return std::nullopt;
  std::string_view t = header.substr(kScheme.size());
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (t.empty()) return std::nullopt;
  for (char c : t)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return std::nullopt;
  return std::string(t);
}

std::string sha256(std::string_view bytes) {
  unsigned char h[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(h, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return std::string(reinterpret_cast<const char*>(h), sizeof h);
}

}  // namespace altura::server
