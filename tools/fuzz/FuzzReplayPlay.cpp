// A whole replay from anyone, played as the runner, the window and the page play
// it: it ends, within its bounded game time, without touching a file outside
// its own staging folder, which is gone after it; or it is refused with a reason.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "app/GameFolders.h"
#include "session/replay/StagedReplay.h"
#include "session/script/Session.h"
#include "tools/fuzz/FuzzGame.h"

using namespace fuzz;
namespace fs = std::filesystem;

namespace {

// Game time a replay may span here: enough for several games, quick per input.
constexpr std::int64_t kFuzzGameTime = 10 * 60 * 1000;

// Every file and folder under the game's folder, which holds the temporary
// folder too: its name, and a file's size, inode and time of change.
std::set<std::tuple<std::string, std::uintmax_t, ino_t, std::int64_t>> Files() {
  std::set<std::tuple<std::string, std::uintmax_t, ino_t, std::int64_t>> files;
  std::error_code ec;
  for (auto entry = fs::recursive_directory_iterator(Folder(), ec);
       !ec && entry != fs::recursive_directory_iterator(); entry.increment(ec)) {
    struct stat info {};
    if (lstat(entry->path().c_str(), &info) != 0 || S_ISDIR(info.st_mode)) info = {};
    files.emplace(entry->path().string(), std::uintmax_t(info.st_size), info.st_ino,
                  std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec);
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  Start(argc, argv);
  // Staging folders go inside the game's folder, so that all a replay could
  // touch is watched, and nobody else's files are.
  fs::create_directories(Folder() / "tmp");
  setenv("TMPDIR", (Folder() / "tmp").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto before = Files();
  fs::path staging;
  {
    std::unique_ptr<TStagedReplay> replay;
    try {
      replay = std::make_unique<TStagedReplay>(text, PathsIn({false, Folder(), {}}), kFuzzGameTime);
    } catch (const std::runtime_error& error) {
      Check(*error.what() != '\0', "a refusal without its reason");
      Check(Files() == before, "a refused replay left a file");
      return 0;
    }
    staging = replay->Folder();
    HeadlessSession session(replay->Paths());
    try {
      session.Run(replay->Lines());
    } catch (const ScriptError& error) {
      Check(error.line > 0 && !error.message.empty(), "a bad line without its number or reason");
    }
    // Waits stay within the cap; the game's own sleeps and tones, a few seconds
    // at most for a line, come on top.
    constexpr std::int64_t kMostForALine = 10'000;
    Check(session.Now() <= kFuzzGameTime + kMostForALine * std::int64_t(replay->Lines().size()),
          "a replay played far past its waits");
  }
  std::error_code ec;
  Check(!fs::exists(staging, ec), "the staging folder stayed");
  Check(Files() == before, "a replay changed a file outside its staging folder");
  return 0;
}
