#include "server/judge/ShippedLevels.h"

#include <sodium.h>

#include <algorithm>

namespace {

// A change to any of these files moves the scores of games recorded on them:
// it is a new version of the rules, with its own list here.
const std::vector<TShippedLevel> kRules1 = {
    {"maps/level_1.map", "ecfaf2237c57f715911c988948988c383dd4a53fb3e40d5e2b45db66ec8ace0c"},
    {"maps/level_2.map", "4b3cc3f5dbdffb6ae44175033ca7e1ed628ddaa7ce3f2183f4fc53f9b11abf50"},
    {"maps/level_3.map", "79209e3ef8ca9edd6544e65842b93dda336fceef1d3051e41035e9918bb352f2"},
    {"maps/level_4.map", "abd01c9023af0a57da084122289561ab70c7e045a717dab8989500b28f371111"},
    {"maps/level_5.map", "dffbd7594bc9bf42a914094b7ce7cbe3960bf87df5e5d93cdce26a6f132d0037"},
    {"maps/level_6.map", "9fdac16568bc8452fe3245a3f2ed58b6992a6b740411b8a8f92037b265bb7dff"},
    {"maps/level_7.map", "b9c64a063fd587b1cfe81741865b80af315093256eaf25ee1778f60311e2466d"},
    {"maps/level_8.map", "68f61dd396d2f23e9ac0ef51a13aa8ff926466205e9ada165a248721558db905"},
};

}  // namespace

const std::vector<TShippedLevel>& ShippedLevels(int rules) {
  static const std::vector<TShippedLevel> none;
  return rules == 1 ? kRules1 : none;
}

std::string Sha256Hex(const std::vector<std::uint8_t>& bytes) {
  [[maybe_unused]] static const int ready = sodium_init();
  unsigned char hash[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(hash, bytes.data(), bytes.size());
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char byte : hash) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

std::string LevelsDiffer(int rules) {
  const std::vector<TShippedLevel>& wanted = ShippedLevels(rules);
  const std::vector<TLevelBytes>& built = BuiltLevels();
  std::string differ;
  for (const TShippedLevel& level : wanted) {
    const auto found = std::find_if(built.begin(), built.end(),
                                    [&](const TLevelBytes& b) { return b.File == level.File; });
    if (found == built.end())
      differ += std::string(level.File) + " is missing; ";
    else if (Sha256Hex(found->Bytes) != level.Sha256)
      differ += std::string(level.File) + " differs; ";
  }
  for (const TLevelBytes& level : built)
    if (std::none_of(wanted.begin(), wanted.end(),
                     [&](const TShippedLevel& w) { return level.File == w.File; }))
      differ += level.File + " is no level of the rules; ";
  if (!differ.empty()) differ.resize(differ.size() - 2);
  return differ;
}
