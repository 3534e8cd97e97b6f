#include "pellard/sha1.h"

#include <openssl/evp.h>

#include "pellard/exception.h"

namespace pellard {

std::vector<std::uint8_t> CalculateSHA1HashValue(std::span<const std::uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1 || length != 20)
    throw CWinException(PELLARD_HERE, L"SHA1", 1359);
  return std::vector<std::uint8_t>(digest, digest + length);
}

std::vector<std::uint8_t> CalculateSHA1HashValue(std::string_view bytes) {
  return CalculateSHA1HashValue(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace pellard
