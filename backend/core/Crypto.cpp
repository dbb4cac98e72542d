/*
 * Turns text into SHA-256 or HMAC-SHA-256 hex and random bytes into hex or base64url text,
 * throwing std::runtime_error when the generator or the HMAC call fails.
 */
#include "backend/core/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace sf::backend
{

namespace
{

std::string ToHex(const unsigned char* bytes, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i)
    {
        // High nibble first, so 0x3a becomes "3a" and the result is always two characters per
        // byte.
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0x0f];
    }
    return hex;
}

std::vector<unsigned char> RandomBytes(std::size_t byteCount)
{
    std::vector<unsigned char> bytes(byteCount);
    // RAND_bytes returns 1 only on success; on any other result the buffer must not be used as
    // random data.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    {
        throw std::runtime_error("the secure random generator failed");
    }
    return bytes;
}

} // namespace

std::string HashHex(std::string_view text, std::string_view key)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    if (key.empty())
    {
        SHA256(data, text.size(), digest);
        length = SHA256_DIGEST_LENGTH;
    }
    else if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), data, text.size(), digest, &length))
    {
        throw std::runtime_error("HMAC-SHA-256 failed");
    }
    return ToHex(digest, length);
}

std::string RandomToken(std::size_t byteCount)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const std::vector<unsigned char> bytes = RandomBytes(byteCount);
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const unsigned char byte : bytes)
    {
        // At most 4 bits are still pending here, so 12 after the shift; older bits may overflow
        // out of the top because the mask below ignores them.
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6)
        {
            bits -= 6;
            out += kAlphabet[(buffer >> bits) & 0x3f];
        }
    }
    // One or two leftover bytes leave 2 or 4 bits, padded with zeros on the right: the single byte
    // 0xff gives index 63, then 48, hence "_w".
    if (bits > 0)
    {
        out += kAlphabet[(buffer << (6 - bits)) & 0x3f];
    }
    return out;
}

std::string RandomHex(std::size_t byteCount)
{
    const std::vector<unsigned char> bytes = RandomBytes(byteCount);
    return ToHex(bytes.data(), bytes.size());
}

} // namespace sf::backend
