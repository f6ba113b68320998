// Player tokens: 32 random bytes handed to the player once; the server keeps only their hash.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace altura::server {

// Must run once before tokens are made (libsodium's start-up).
bool startCrypto();

// A new token in URL-safe base64 (43 characters).
std::string newToken();
// The 32-byte BLAKE2b hash kept in the database. The token is 256 random bits, so a fast
// hash is enough: nothing shorter than the token itself finds one from its hash.
std::string tokenHash(std::string_view token);
// The token of an "Authorization: Bearer TOKEN" header, when it has that form.
std::optional<std::string> bearerToken(std::string_view header);

// SHA-256 of a file's bytes (how a replay is known again).
std::string sha256(std::string_view bytes);

}  // namespace altura::server
