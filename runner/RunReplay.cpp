#include "runner/RunReplay.h"

#include <stdlib.h>

#include <exception>
#include <ostream>

#include "app/GameFolders.h"
#include "app/replay/ReplayFile.h"
#include "runner/RunScript.h"
#include "runner/Session.h"
#include "view/Startup.h"

namespace {

// A folder of the run's own, gone when it ends.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "hltavec-replay-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder for the replay");
    path = name;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

int RunReplay(const std::filesystem::path& exeDir, const std::string& text,
              std::optional<TLanguage> language, std::ostream& out, std::ostream& err) {
  TReplay replay;
  try {
    replay = ParseReplay(text);
  } catch (const std::exception& error) {
    err << "cannot play the replay: " << error.what() << std::endl;
    return 2;
  }
  std::error_code ec;
  if (!replay.Header.StartMap.empty() &&
      !std::filesystem::is_regular_file(exeDir / replay.Header.StartMap, ec)) {
    err << "the replay starts from " << replay.Header.StartMap << ", which is not in "
        << exeDir.string() << std::endl;
    return kStartupFailed;
  }
  SetLanguage(language.value_or(*LanguageFromCode(replay.Header.Language)));
  return ExitCodeOf(
      [&] {
        ScratchFolder scratch;
        const std::vector<std::string> lines = StageReplay(replay, scratch.path);
        TGamePaths paths = PathsIn({false, exeDir, {}});
        paths.TableFile = scratch.path / kTableFileName;
        paths.SavesFile = scratch.path / kSavesFileName;
        HeadlessSession session(paths, &out);
        session.Run(lines);
      },
      out, err);
}
