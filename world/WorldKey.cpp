#include "world/WorldKey.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

#include "core/files/Files.h"
#include "world/Sodium.h"

namespace {

constexpr std::size_t kSeedBytes = crypto_sign_SEEDBYTES;
constexpr const char* kMark = "hltavec world key 1\n";

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

// Four hex digits of the seed's hash: a mistyped code is caught, not taken as
// another player's key.
std::string CheckGroup(const std::string& seed) {
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(seed.data()),
                     seed.size(), nullptr, 0);
  return Hex(std::string(reinterpret_cast<const char*>(hash), 2));
}

// Written beside the file with the player's permission alone, synced, then
// moved over it: a crash leaves the old key or the new one, never half.
void WritePrivately(const std::filesystem::path& file, const std::string& text) {
  const std::filesystem::path temporary = file.string() + ".new";
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool written = fd >= 0 && ::fchmod(fd, 0600) == 0 &&
                 ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                 ::fsync(fd) == 0;
  if (fd >= 0) written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    std::filesystem::remove(temporary, ignored);
    throw EInOutError(file.string());
  }
  const int folder = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace

TWorldKey::TWorldKey(std::string seed) : seed_(std::move(seed)) {
  EnsureSodium();
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_seed_keypair(pk, sk, reinterpret_cast<const unsigned char*>(seed_.data()));
  public_.assign(reinterpret_cast<const char*>(pk), sizeof pk);
  secret_.assign(reinterpret_cast<const char*>(sk), sizeof sk);
  sodium_memzero(sk, sizeof sk);
}

TWorldKey TWorldKey::LoadOrMake(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(file, 4096);
    const std::string text(bytes.begin(), bytes.end());
    const std::string mark = kMark;
    if (text.compare(0, mark.size(), mark) == 0) {
      std::string hex = text.substr(mark.size());
      while (!hex.empty() && std::isspace(static_cast<unsigned char>(hex.back()))) hex.pop_back();
      if (const auto seed = FromHex(hex); seed && seed->size() == kSeedBytes)
        return TWorldKey(*seed);
    }
    throw EInOutError(file.string());
  }
  EnsureSodium();
  std::string seed(kSeedBytes, '\0');
  randombytes_buf(seed.data(), seed.size());
  TWorldKey key(seed);
  key.Save(file);
  return key;
}

void TWorldKey::Save(const std::filesystem::path& file) const {
  WritePrivately(file, kMark + Hex(seed_) + "\n");
}

std::optional<TWorldKey> TWorldKey::FromRecoveryCode(const std::string& code) {
  std::string hex;
  for (char c : code) {
    if (std::isxdigit(static_cast<unsigned char>(c)))
      hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    else if (c != '-' && !std::isspace(static_cast<unsigned char>(c)))
      return std::nullopt;
  }
  if (hex.size() != kSeedBytes * 2 + 4) return std::nullopt;
  const auto seed = FromHex(hex.substr(0, kSeedBytes * 2));
  if (!seed) return std::nullopt;
  EnsureSodium();
  if (CheckGroup(*seed) != hex.substr(kSeedBytes * 2)) return std::nullopt;
  return TWorldKey(*seed);
}

std::string TWorldKey::PublicKeyBase64() const { return Base64(public_); }

std::string TWorldKey::SignBase64(const std::string& message) const {
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                       message.size(), reinterpret_cast<const unsigned char*>(secret_.data()));
  return Base64(std::string(reinterpret_cast<const char*>(signature), sizeof signature));
}

std::string TWorldKey::RecoveryCode() const {
  const std::string hex = Hex(seed_) + CheckGroup(seed_);
  std::string code;
  for (std::size_t i = 0; i < hex.size(); i += 4) {
    if (!code.empty()) code += '-';
    code += hex.substr(i, 4);
  }
  return code;
}
