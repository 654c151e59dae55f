#include "session/replay/RunReplay.h"

#include <exception>
#include <memory>
#include <ostream>  // IWYU pragma: keep (the stream operators of the refusals)

#include "app/GameFolders.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/StagedReplay.h"
#include "session/script/RunScript.h"
#include "session/script/Session.h"
#include "view/Startup.h"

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
