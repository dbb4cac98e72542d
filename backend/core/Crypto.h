// Hashing and random tokens for accounts and sessions (OpenSSL underneath).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sf::backend
{

// Lowercase hex of SHA-256(text), or of HMAC-SHA-256(key, text) when `key` is not empty.
std::string HashHex(std::string_view text, std::string_view key = {});

// `byteCount` bytes from the system's secure generator, base64url without padding.
std::string RandomToken(std::size_t byteCount);

// `byteCount` bytes from the secure generator as lowercase hex.
std::string RandomHex(std::size_t byteCount);

} // namespace sf::backend
