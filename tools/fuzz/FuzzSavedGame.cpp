// The saved-game reader, fed anything: a record is decoded or refused with its
// reason, and a game loaded through the menu plays on and saves again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <variant>

#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/records/SavedGame.h"
#include "tools/fuzz/FuzzGame.h"

using namespace fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Start(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= kSavedGameSize) {
    auto decoded = DecodeSavedGame(data);
    if (auto* game = std::get_if<TSavedGame>(&decoded)) {
      // What was accepted is written back byte for byte, spare bytes aside.
      const TSavedRecord again = EncodeSavedGame(*game);
      auto redecoded = DecodeSavedGame(again.data());
      Check(std::holds_alternative<TSavedGame>(redecoded), "an accepted record re-encodes badly");
    } else {
      Check(!std::get<TText>(decoded).Czech().empty(), "a refusal without its reason");
    }
  }

  // The whole file, as the game meets it: slot 1 is loaded, the bytes after it steer.
  NewGame();
  WriteFile("sources/saves.sav", data, size);
  Game().Run({"menu Hra12"});
  if (size > kSavedGameSize) Play(data + kSavedGameSize, size - kSavedGameSize);
  // Saving into slot 4 keeps slot 1 byte for byte.
  Game().Run({"menu Hra41"});
  const auto file = ReadWholeFile("sources/saves.sav", kSavesFileCap);
  Check(file.size() == kSavedGameSize * kSaveSlots, "a saves file of the wrong size");
  if (size >= kSavedGameSize)
    Check(std::equal(data, data + kSavedGameSize, file.begin()), "saving changed another slot");
  return 0;
}
