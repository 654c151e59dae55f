// A replay file from anywhere (a friend, a bug report), fed anything: it is read
// or refused with a reason, and what it was read as writes and reads back the
// same.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/replay/ReplayFile.h"
#include "tools/fuzz/FuzzGame.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::uint8_t> raw(data, data + size);
  Check(DecodeBase64(EncodeBase64(raw)) == raw, "base64 that does not read back as written");
  if (const auto bytes = DecodeBase64(text))
    Check(bytes->size() <= text.size() / 4 * 3, "base64 longer than its text allows");
  TReplay replay;
  try {
    replay = ParseReplay(text);
  } catch (const std::runtime_error& error) {
    Check(*error.what() != '\0', "a refusal without its reason");
    return 0;
  }
  Check(replay.Header.Language == "cs" || replay.Header.Language == "en", "no language");
  Check(!replay.Lines.empty() && replay.Lines.front() == kReplayMark, "a replay without its mark");
  // The header it was read as is read again as the same.
  const TReplay again = ParseReplay(ReplayHeaderText(replay.Header));
  Check(again.Header.Table == replay.Header.Table && again.Header.Saves == replay.Header.Saves &&
            again.Header.Language == replay.Header.Language,
        "a header that does not read back as written");
  for (const TReplay::TMap& map : replay.Maps)
    Check(ParseReplay(ReplayHeaderText(replay.Header) + ReplayMapLine(map.Path, map.Bytes) +
                      "\nopen " + map.Path + "\n")
                  .Maps.at(0)
                  .Bytes == map.Bytes,
          "a map that does not read back as written");
  return 0;
}
