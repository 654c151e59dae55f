// The window's key as its recovery code, for the page's tests to check the
// page against: "make FILE" prints the code and the public key of the key kept
// in FILE (made there first); "take CODE" prints the public key of a code, or
// ends with 1 when it is not one.
#include <cstdio>
#include <string>

#include "core/Errors.h"
#include "world/WorldKey.h"

int main(int argc, char** argv) {
  const std::string command = argc == 3 ? argv[1] : "";
  try {
    if (command == "make") {
      const TWorldKey key = TWorldKey::LoadOrMake(argv[2]);
      std::printf("%s\n%s\n", key.RecoveryCode().c_str(), key.PublicKeyBase64().c_str());
      return 0;
    }
    if (command == "take") {
      const auto key = TWorldKey::FromRecoveryCode(argv[2]);
      if (!key) {
        std::fprintf(stderr, "not a recovery code\n");
        return 1;
      }
      std::printf("%s\n", key->PublicKeyBase64().c_str());
      return 0;
    }
  } catch (const EInOutError& error) {
    std::fprintf(stderr, "cannot keep the key: %s\n", error.what());
    return 1;
  }
  std::fprintf(stderr, "usage: hltavec_world_code make FILE | take CODE\n");
  return 2;
}
