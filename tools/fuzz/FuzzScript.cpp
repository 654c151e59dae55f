// The headless runner's script parser, fed anything: each line is a command
// with its arguments in range, or a refusal that says what is wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "session/script/Script.h"
#include "tools/fuzz/FuzzGame.h"

using namespace fuzz;
using headless::Command;

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The length is passed explicitly, so zero bytes in the input stay in the text instead of ending
  // it.
  const std::string text(reinterpret_cast<const char*>(data), size);
  TKey key = 0;
  TShiftState shift = 0;
  // The key parser gets the whole input, newlines included; its result is ignored, since here it
  // only has to return.
  headless::ParseKey(text, key, shift);
  std::size_t start = 0;
  // With <=, an empty input still parses one empty line, and "a\n" parses "a" and then an empty
  // line at start 2.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    auto parsed = headless::ParseScriptLine(text.substr(start, end - start));
    if (auto* c = std::get_if<Command>(&parsed)) {
      switch (c->kind) {
        case Command::Wait:
          Check(c->milliseconds >= 0, "a wait back in time");
          break;
        case Command::ClickCell:
          Check(c->row >= 1 && c->row <= 16 && c->col >= 1 && c->col <= 24,
                "a click off the board");
          break;
        case Command::ClickRobot:
          Check(c->robot >= 1 && c->robot <= 4, "a click on a fifth robot");
          break;
        case Command::Menu:
        case Command::Open:
        case Command::Shot:
          Check(!c->text.empty(), "a command without its name");
          break;
        // Other kinds have no argument checked here.
        default:
          break;
      }
    } else {
      Check(!std::get<std::string>(parsed).empty(), "a refusal without its reason");
    }
    // After the last line end is text.size(), so start passes it and the loop stops.
    start = end + 1;
  }
  return 0;
}
