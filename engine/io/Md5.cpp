#include "engine/io/Md5.h"

#include <openssl/evp.h>

#include "engine/io/Log.h"

namespace engine {

namespace {

// Looked up once: EVP_md5() makes the library search its providers for the digest on every call, which
// cost more than hashing a short text.
const EVP_MD* Md5Digest() {
  static const EVP_MD* md = [] {
    const EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return fetched ? fetched : EVP_md5();
  }();
  return md;
}

}  // namespace

std::string Md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &len, Md5Digest(), nullptr) != 1 || len != 16) {
    // Only a crypto library without MD5 gets here; an empty result never matches a stored check value.
    Log::Once("md5-unavailable", LogLevel::Error, "Md5Hex: the crypto library refused MD5");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(32, '0');
  for (unsigned i = 0; i < 16; ++i) {
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace engine
