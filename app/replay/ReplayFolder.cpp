#include "app/replay/ReplayFolder.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "app/replay/ReplayRecorder.h"
#include "core/files/Files.h"
#include "core/game/Game.h"
#include "core/records/TabulkaNej.h"
#include "view/Language.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtension = ".replay";
constexpr std::size_t kIndexCap = 64 * 1024;
constexpr std::size_t kFileCap = 1 << 20;  // far more than a table or saves file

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

std::vector<TIndexLine> ReadIndex(const fs::path& index) {
  std::vector<TIndexLine> lines;
  std::string text;
  try {
    const auto bytes = ReadWholeFile(index, kIndexCap);
    text.assign(bytes.begin(), bytes.end());
  } catch (const std::exception&) {
    return lines;  // none yet, or unreadable: no replay is kept for an entry
  }
  std::istringstream in(text);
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

void WriteIndex(const fs::path& index, const std::vector<TIndexLine>& lines) {
  std::string text;
  for (const TIndexLine& line : lines)
    text += std::to_string(line.score) + "\t" + line.name + "\t" + line.file + "\t" +
            std::to_string(line.game) + "\n";
  try {
    ReplaceFile(index, {text.begin(), text.end()});
  } catch (const std::exception&) {
    // The index is a convenience: without it the replays are kept by age only.
  }
}

// The table gives its scores as text, so the number is compared in decimal form: 1230 matches only
// "1230". Name and score must stand at the same position.
bool InTable(const TTabulkaNej& table, const TIndexLine& line) {
  const auto names = table.jmena();
  const auto scores = table.score();
  for (std::size_t i = 0; i < names.size() && i < scores.size(); ++i)
    if (names[i] == line.name && scores[i] == std::to_string(line.score)) return true;
  return false;
}

// Any read error gives nothing, not only a missing file, so a game can still be recorded without
// its table or saves.
std::optional<std::vector<std::uint8_t>> Bytes(const fs::path& file) {
  try {
    return ReadWholeFile(file, kFileCap);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

fs::path ReplaysFolder(const GameFolders& folders) {
  return (folders.system ? folders.user : folders.data) / "replays";
}

fs::path ReplayIndexFile(const TGamePaths& paths) {
  return paths.TableFile.parent_path() / "replays.idx";
}

fs::path NewReplayFile(const fs::path& folder, std::time_t now) {
  char stamp[32];
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  // The name is only probed, not reserved; the recorder's exclusive create settles a race by
  // raising. A second game at 2026-12-15_06-40-12 gets that stamp with "_2" added, and since '.'
  // sorts before '_', the first game still sorts as the older one.
  fs::path file = folder / (std::string(stamp) + kExtension);
  // Two games started within a second each have their own.
  for (int n = 2; fs::exists(file); ++n)
    file = folder / (std::string(stamp) + "_" + std::to_string(n) + kExtension);
  return file;
}

// Reads both files at the moment of the call, so it has to run before the game changes either.
// FinalScore stays unset, because the recorder appends the score as a line of its own at the end.
TReplayHeader HeaderFor(const TGamePaths& paths, std::time_t now, const std::string& language,
                        const std::string& version) {
  char date[32];
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
  TReplayHeader header;
  header.Date = date;
  header.Version = version;
  header.Language = language;
  header.StartMap = "maps/level_1.map";
  header.Table = Bytes(paths.TableFile);
  header.Saves = Bytes(paths.SavesFile);
  return header;
}

std::unique_ptr<TReplayRecorder> RecordNewGame(const fs::path& folder, const TGame& game,
                                               const TGameClock& clock,
                                               const std::string& version) {
  fs::create_directories(folder);
  // One time serves both the file name and the header's date, so the two agree to the second.
  const std::time_t now = std::time(nullptr);
  return std::make_unique<TReplayRecorder>(
      NewReplayFile(folder, now), HeaderFor(game.Paths(), now, LanguageCode(Language()), version),
      game, clock, ReplayIndexFile(game.Paths()));
}

void KeepReplays(const fs::path& folder, const fs::path& index, const TTabulkaNej& table,
                 std::size_t newest) {
  std::vector<TIndexLine> lines = ReadIndex(index);
  const std::size_t before = lines.size();
  // Lines match by name and score alone: when two games gave the same entry, both lines stay and
  // protect both replays.
  std::erase_if(lines, [&](const TIndexLine& line) { return !InTable(table, line); });
  if (lines.size() != before) WriteIndex(index, lines);
  std::set<std::string> named;
  for (const TIndexLine& line : lines) named.insert(line.file);

  std::vector<fs::path> replays;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == kExtension && entry.is_regular_file(ec))
      replays.push_back(entry.path());
  // Their names begin with the date and time, so they sort oldest first.
  std::sort(replays.begin(), replays.end());
  // Also guards the unsigned subtraction below, which would wrap with fewer replays than newest.
  // With 103 replays and newest at 100, indices 0 to 2 may go; those the index names stay, so more
  // than 100 can remain.
  if (replays.size() <= newest) return;
  for (std::size_t i = 0; i < replays.size() - newest; ++i)
    if (!named.count(replays[i].filename().string())) fs::remove(replays[i], ec);
}

void NoteTableEntry(const fs::path& index, const std::string& name, int score,
                    const fs::path& replay, int game) {
  std::vector<TIndexLine> lines = ReadIndex(index);
  lines.push_back({score, name, replay.filename().string(), game});
  WriteIndex(index, lines);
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
