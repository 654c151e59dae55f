#include "session/replay/ReplayFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/game/Game.h"
#include "core/game/RulesVersion.h"
#include "core/records/HiScoreFile.h"
#include "core/records/SavedGame.h"
#include "core/records/TabulkaNej.h"
#include "core/text/Codepage.h"
#include "core/text/Texts.h"
#include "session/replay/ReplayRecorder.h"
#include "view/Language.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtension = ".replay";
constexpr std::size_t kIndexCap = 64 * 1024;

// A line of the index: score, name, the replay's name in the folder and the
// game in it, apart by tabs. A line of an older index has no game.
struct TIndexLine {
  int score = 0;
  std::string name;
  std::string file;
  int game = 0;
};

std::optional<int> Number(const std::string& text) {
  try {
    std::size_t end = 0;
    const int n = std::stoi(text, &end);
    if (end == text.size()) return n;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::vector<TIndexLine> ParseIndex(const std::optional<std::vector<std::uint8_t>>& bytes) {
  std::vector<TIndexLine> lines;
  if (!bytes) return lines;  // none yet, or unreadable: no replay is kept for an entry
  std::istringstream in(std::string(bytes->begin(), bytes->end()));
  for (std::string line; std::getline(in, line);) {
    TIndexLine entry;
    // A replay's name ends so; a game number never does.
    if (!line.ends_with(kExtension)) {
      const std::size_t c = line.rfind('\t');
      if (c == std::string::npos) continue;
      entry.game = Number(line.substr(c + 1)).value_or(-1);
      line.resize(c);
    }
    const std::size_t a = line.find('\t'), b = line.rfind('\t');
    const std::optional<int> score = Number(line.substr(0, a));
    if (a == std::string::npos || a == b || !score || entry.game < 0) continue;
    entry.score = *score;
    entry.name = line.substr(a + 1, b - a - 1);
    entry.file = line.substr(b + 1);
    lines.push_back(entry);
  }
  return lines;
}

std::vector<TIndexLine> ReadIndex(const fs::path& index) {
  try {
    return ParseIndex(ReadWholeFile(index, kIndexCap));
  } catch (const std::exception&) {
    return {};
  }
}

std::vector<std::uint8_t> FormatIndex(const std::vector<TIndexLine>& lines) {
  std::string text;
  for (const TIndexLine& line : lines)
    text += std::to_string(line.score) + "\t" + line.name + "\t" + line.file + "\t" +
            std::to_string(line.game) + "\n";
  return {text.begin(), text.end()};
}

// Changes the index under its folder's lock, as the table is changed: no
// other copy's line is lost meanwhile. False when it could not be changed.
bool ChangeIndex(const fs::path& index,
                 const std::function<bool(std::vector<TIndexLine>& lines)>& change) {
  try {
    UpdateFile(index, kIndexCap, [&](const std::optional<std::vector<std::uint8_t>>& current) {
      std::vector<TIndexLine> lines = ParseIndex(current);
      return change(lines) ? std::optional(FormatIndex(lines)) : std::nullopt;
    });
    return true;
  } catch (const std::exception&) {
    // The index is a convenience: without it the replays are kept by age only.
    return false;
  }
}

bool Names(const std::vector<TIndexLine>& lines, const std::string& name,
           const std::string& score) {
  return std::any_of(lines.begin(), lines.end(), [&](const TIndexLine& line) {
    return line.name == name && std::to_string(line.score) == score;
  });
}

std::optional<std::vector<std::uint8_t>> Bytes(const fs::path& file, std::size_t cap) {
  try {
    return ReadWholeFile(file, cap);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The table as a replay carries it: every score, and the names of the entries
// played here (which the index names); the others get neutral names.
std::vector<std::uint8_t> SharedTable(const std::vector<std::uint8_t>& bytes,
                                      const std::vector<TIndexLine>& playedHere) {
  std::vector<HiScoreEntry> entries = ParseHiScores(bytes);
  bool changed = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    HiScoreEntry& entry = entries[i];
    if (entry.Name.empty() || Names(playedHere, Cp1250ToUtf8(entry.Name), ShownScore(entry)))
      continue;
    entry.Name = Utf8ToCp1250Storable(Shown(TText(texts::kNeutralName, {std::to_string(i + 1)})));
    changed = true;
  }
  return changed ? FormatHiScores(entries) : bytes;
}

// The saved games as a replay carries them: a map by its file name alone.
std::vector<std::uint8_t> SharedSaves(std::vector<std::uint8_t> bytes) {
  for (std::size_t at = 0; at + kSavedGameSize <= bytes.size(); at += kSavedGameSize) {
    auto decoded = DecodeSavedGame(bytes.data() + at);
    auto* saved = std::get_if<TSavedGame>(&decoded);
    const std::size_t folders = saved ? saved->MapName.find_last_of("/\\") : std::string::npos;
    if (folders == std::string::npos) continue;
    saved->MapName.erase(0, folders + 1);
    const TSavedRecord record = EncodeSavedGame(*saved);
    std::copy(record.begin(), record.end(), bytes.begin() + long(at));
  }
  return bytes;
}

std::int64_t WrittenAt(const fs::path& file) {
  struct stat info;
  if (stat(file.c_str(), &info) != 0) return 0;
  return std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// The file starts with the replay mark: one of ours, not a file of the player's.
bool IsOurReplay(const fs::path& file) {
  const std::string mark = std::string(kReplayMark) + "\n";
  std::string start(mark.size(), '\0');
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  const ssize_t got = read(fd, start.data(), start.size());
  close(fd);
  return got == ssize_t(start.size()) && start == mark;
}

}  // namespace

fs::path ReplaysFolder(const GameFolders& folders) {
  return (folders.system ? folders.user : folders.data) / "replays";
}

fs::path ReplayIndexFile(const TGamePaths& paths) {
  return paths.TableFile.parent_path() / "replays.idx";
}

fs::path ReplayFileName(const fs::path& folder, std::time_t now, int attempt) {
  char stamp[32];
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  const std::string second = attempt > 0 ? "_" + std::to_string(attempt + 1) : "";
  return folder / (std::string(stamp) + second + kExtension);
}

TReplayHeader HeaderFor(const TGamePaths& paths, std::time_t now, const std::string& language,
                        const std::string& version) {
  char date[32];
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
  TReplayHeader header;
  header.Date = date;
  header.Version = version;
  header.Rules = kRulesVersion;
  header.Language = language;
  header.StartMap = "maps/level_1.map";
  if (auto table = Bytes(paths.TableFile, kTableFileCap))
    header.Table = SharedTable(*table, ReadIndex(ReplayIndexFile(paths)));
  if (auto saves = Bytes(paths.SavesFile, kSavesFileCap)) header.Saves = SharedSaves(*saves);
  return header;
}

std::unique_ptr<TReplayRecorder> RecordNewGame(const fs::path& folder, const TGame& game,
                                               const TGameClock& clock, const std::string& version,
                                               std::time_t now) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  RemoveLeftovers(folder);
  const TReplayHeader header = HeaderFor(game.Paths(), now, LanguageCode(Language()), version);
  // Another copy started in the same second has the first name: the next is
  // tried, as the file is made, so that no two copies take the same.
  for (int attempt = 0;; ++attempt) {
    try {
      return std::make_unique<TReplayRecorder>(ReplayFileName(folder, now, attempt), header, game,
                                               clock, ReplayIndexFile(game.Paths()));
    } catch (const EFileNotCreated& error) {
      if (!error.Exists() || attempt >= 999)
        throw EInOutError(TText(texts::kReplayNotWritten, {error.Why()}));
    }
  }
}

void KeepReplays(const fs::path& folder, const fs::path& index, const fs::path& tableFile,
                 std::size_t newest, const fs::path& writing) {
  // Under the lock the table is read afresh: an entry another copy made
  // meanwhile keeps its line. An unreadable table drops none.
  std::set<std::string> named;
  const bool changed = ChangeIndex(index, [&](std::vector<TIndexLine>& lines) {
    TTabulkaNej table(tableFile);
    const bool read = table.LoadTable();
    const auto names = table.jmena(), scores = table.score();
    auto held = [&](const TIndexLine& line) {
      for (std::size_t i = 0; i < names.size() && i < scores.size(); ++i)
        if (names[i] == line.name && scores[i] == std::to_string(line.score)) return true;
      return false;
    };
    const std::size_t before = lines.size();
    if (read) std::erase_if(lines, [&](const TIndexLine& line) { return !held(line); });
    for (const TIndexLine& line : lines) named.insert(line.file);
    return lines.size() != before;
  });
  // Locked out, or a folder that cannot be written: what the index names stays all the same.
  if (!changed)
    for (const TIndexLine& line : ReadIndex(index)) named.insert(line.file);

  struct TReplay {
    fs::path file;
    std::int64_t written;  // nanoseconds since the epoch
  };
  std::vector<TReplay> replays;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == kExtension && entry.is_regular_file(ec) &&
        !entry.is_symlink(ec) && IsOurReplay(entry.path()))
      replays.push_back({entry.path(), WrittenAt(entry.path())});
  // Newest first, by when each was written: a name tells only when its game began.
  std::sort(replays.begin(), replays.end(), [](const TReplay& a, const TReplay& b) {
    return a.written != b.written ? a.written > b.written : a.file > b.file;
  });
  for (std::size_t i = newest; i < replays.size(); ++i) {
    const fs::path& file = replays[i].file;
    if (named.count(file.filename().string()) || file == writing || IsBeingWritten(file)) continue;
    fs::remove(file, ec);
  }
}

void NoteTableEntry(const fs::path& index, const std::string& name, int score,
                    const fs::path& replay, int game) {
  ChangeIndex(index, [&](std::vector<TIndexLine>& lines) {
    lines.push_back({score, name, replay.filename().string(), game});
    return true;
  });
}

std::optional<TEntryReplay> ReplayOfEntry(const fs::path& folder, const fs::path& index,
                                          const std::string& name, int score) {
  const std::vector<TIndexLine> lines = ReadIndex(index);
  // The latest game that gave this entry.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    std::error_code ec;
    if (line->name == name && line->score == score && fs::is_regular_file(folder / line->file, ec))
      return TEntryReplay{folder / line->file, line->game};
  }
  return std::nullopt;
}
