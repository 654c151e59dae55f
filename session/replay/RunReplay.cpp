#include "session/replay/RunReplay.h"

#include <exception>
#include <istream>
#include <memory>
#include <ostream>  // IWYU pragma: keep (the stream operators of the refusals)
#include <vector>

#include "app/GameFolders.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/StagedReplay.h"
#include "session/script/RunScript.h"
#include "session/script/Session.h"
#include "view/Startup.h"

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

int RunReplay(const std::filesystem::path& exeDir, const std::string& text,
              std::optional<TLanguage> language, std::ostream& out, std::ostream& err,
              const std::string& shot) {
  std::unique_ptr<TStagedReplay> replay;
  try {
    replay = std::make_unique<TStagedReplay>(text, PathsIn({false, exeDir, {}}));
  } catch (const std::exception& error) {
    err << "cannot play the replay: " << error.what() << std::endl;
    return 2;
  }
  if (const std::string missing = MissingStartMap(replay->Header(), exeDir); !missing.empty()) {
    err << "cannot play the replay: " << missing << std::endl;
    return kStartupFailed;
  }
  SetLanguage(language.value_or(*LanguageFromCode(replay->Header().Language)));
  return ExitCodeOf(
      [&] {
        HeadlessSession session(replay->Paths(), &out);
        session.ShotAtEnd(shot);
        session.Run(replay->Lines());
      },
      out, err);
}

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
