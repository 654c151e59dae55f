#include "world/MapBoard.h"

#include <sodium.h>

#include "world/Sodium.h"

std::string MapBoard(const std::string& mapBytes) {
  EnsureSodium();
  unsigned char hash[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(mapBytes.data()),
                     mapBytes.size());
  char hex[2 * crypto_hash_sha256_BYTES + 1];
  sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
  return std::string("map-") + hex;
}
