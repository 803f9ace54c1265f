/*
 * Turns a secret into its SHA-256 digest in lower-case hex, 64 characters for 32 bytes. No salt
 * goes in, so equal secrets give equal text and can be compared.
 */
#include "scores/secrets.h"

#include <openssl/evp.h>

#include <vector>

namespace mw::scores {

namespace {
std::string hex(const unsigned char* data, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        // High half first: 0x3f becomes "3f".
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}
}  // namespace

std::string secretHash(std::string_view secret) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(secret.data(), secret.size(), digest, &length, EVP_sha256(), nullptr);
    return hex(digest, length);
}

}  // namespace mw::scores
