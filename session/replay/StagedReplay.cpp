#include "session/replay/StagedReplay.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <ctime>
#include <stdexcept>

namespace {

constexpr const char* kFolderPrefix = "hltavec-replay-";

// The process a staging folder belongs to, from its name "hltavec-replay-PID-XXXXXX":
// 0 when the name is none of ours, -1 for a name of older versions
// ("hltavec-replay-XXXXXX"), which say no process.
pid_t OwnerOf(const std::string& name) {
  const std::string prefix = kFolderPrefix;
  if (name.rfind(prefix, 0) != 0) return 0;
  if (name.size() == prefix.size() + 6 && name.find('-', prefix.size()) == std::string::npos)
    return -1;
  const std::size_t dash = name.find('-', prefix.size());
  if (dash == std::string::npos || dash == prefix.size() || name.size() - dash - 1 != 6) return 0;
  pid_t pid = 0;
  for (std::size_t i = prefix.size(); i < dash; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i])) || pid > 99'999'999) return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

bool Alive(pid_t pid) { return kill(pid, 0) == 0 || errno == EPERM; }

// A folder of an older version's is stale once no replay could still be playing in it.
bool OldFolderStale(const struct stat& info) {
  constexpr time_t kDay = 24 * 60 * 60;
  return info.st_mtime + kDay < time(nullptr);
}

}  // namespace

TStagedReplay::TStagedReplay(const std::string& text, const TGamePaths& game,
                             std::int64_t mostGameTime)
    : replay_(ParseReplay(text)), paths_(game) {
  CheckReplayLines(replay_, mostGameTime);
  std::string name = (std::filesystem::temp_directory_path() /
                      (kFolderPrefix + std::to_string(getpid()) + "-XXXXXX"))
                         .string();
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder to play it in");
  folder_ = name;
  try {
    lines_ = StageReplay(replay_, folder_);
  } catch (const std::exception& error) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    throw std::runtime_error(error.what());
  }
  // Played from lines_ from now on: a long replay is not kept twice.
  std::vector<std::string>().swap(replay_.Lines);
  paths_.TableFile = folder_ / kTableFileName;
  paths_.SavesFile = folder_ / kSavesFileName;
}

TStagedReplay::~TStagedReplay() {
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::string MissingStartMap(const TReplayHeader& header, const std::filesystem::path& gameFolder) {
  std::error_code ec;
  if (header.StartMap.empty() || std::filesystem::is_regular_file(gameFolder / header.StartMap, ec))
    return {};
  return "it starts from " + header.StartMap + ", which is not in " + gameFolder.string();
}

void RemoveStaleReplayFolders(std::filesystem::path temp) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (temp.empty()) temp = fs::temp_directory_path(ec);
  if (ec) return;
  for (fs::directory_iterator entry(temp, ec), end; !ec && entry != end; entry.increment(ec)) {
    const pid_t owner = OwnerOf(entry->path().filename().string());
    struct stat info;
    // Only a real folder of this user's, never through a link.
    if (owner == 0 || lstat(entry->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != getuid() || (owner > 0 ? Alive(owner) : !OldFolderStale(info)))
      continue;
    std::error_code removed;
    fs::remove_all(entry->path(), removed);
  }
}
