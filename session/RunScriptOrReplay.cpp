#include "session/RunScriptOrReplay.h"

#include <istream>
#include <ostream>  // IWYU pragma: keep (the stream operators of the refusals)
#include <vector>

#include "session/replay/ReplayFile.h"
#include "session/replay/RunReplay.h"
#include "session/script/RunScript.h"

namespace {

// The rest of a replay after its first line; nothing when it is larger than a
// replay file may be.
std::optional<std::string> RestOfReplay(std::istream& input, std::string text) {
  char chunk[1 << 16];
  while (input.read(chunk, sizeof chunk) || input.gcount() > 0) {
    text.append(chunk, std::size_t(input.gcount()));
    if (text.size() > kReplayFileCap) return std::nullopt;
  }
  return text;
}

}  // namespace

int RunScriptOrReplay(const std::filesystem::path& exeDir, std::istream& input,
                      std::optional<TLanguage> language, std::ostream& out, std::ostream& err,
                      const std::string& shot) {
  // A script's first line is run as the first of its lines.
  std::vector<std::string> first(1);
  if (!std::getline(input, first.back())) first.clear();
  if (!first.empty() && IsReplay(first.back())) {
    const auto text = RestOfReplay(input, first.back() + "\n");
    if (!text) {
      err << "cannot play the replay: it is larger than 64 MB, which no replay the game writes is"
          << std::endl;
      return 2;
    }
    return RunReplay(exeDir, *text, language, out, err, shot);
  }
  SetLanguage(language.value_or(TLanguage::Czech));
  return RunScript(exeDir, input, out, err, shot, first);
}
