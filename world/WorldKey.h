#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The player's Ed25519 key for the world table: the same key is the same
// player there. Its 32-byte seed is all that is kept.
class TWorldKey {
 public:
  // The key kept in file, or a new one made and written there first (readable
  // by the player alone, on the disk before it is used). Raises EInOutError
  // with the path when it can be neither read nor written, or holds no key.
  static TWorldKey LoadOrMake(const std::filesystem::path& file);
  // The key of a recovery code another install showed; nothing when the code
  // is not one (a mistyped letter, a missing group).
  static std::optional<TWorldKey> FromRecoveryCode(const std::string& code);

  // Writes this key to file as LoadOrMake keeps it, replacing what was there.
  void Save(const std::filesystem::path& file) const;

  std::string PublicKeyBase64() const;
  // Base64 of the signature of message's bytes as they are.
  std::string SignBase64(const std::string& message) const;
  // The seed as groups of hex digits with a check group at the end, to be
  // written down and typed into another install.
  std::string RecoveryCode() const;

 private:
  explicit TWorldKey(std::string seed);
  std::string seed_;
  std::string public_;
  std::string secret_;
};
