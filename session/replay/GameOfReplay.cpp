#include "session/replay/GameOfReplay.h"

#include <optional>
#include <stdexcept>

#include "app/Menu.h"
#include "core/Errors.h"
#include "core/files/Files.h"
#include "core/text/Texts.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/StagedReplay.h"
#include "session/script/Session.h"

namespace {

// No table or saves file the game writes comes near it.
constexpr std::size_t kGameFileCap = 1024 * 1024;

std::optional<std::vector<std::uint8_t>> FileNow(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  return ReadWholeFile(file, kGameFileCap);
}

void Run(HeadlessSession& session, const std::vector<std::string>& lines, std::size_t from,
         std::size_t to) {
  try {
    session.Run(std::vector<std::string>(lines.begin() + std::ptrdiff_t(from),
                                         lines.begin() + std::ptrdiff_t(to)));
  } catch (const ScriptError& error) {
    throw std::runtime_error("line " + std::to_string(error.line) + ": " + error.message);
  }
}

// What the two games have come to, but for what the run's clock, the names
// typed in earlier games and the folder each staged a carried map in make of it.
nlohmann::ordered_json Outcome(HeadlessSession& session) {
  nlohmann::ordered_json state = session.Dump();
  state.erase("time");
  state.erase("log");
  state["table"].erase("MyName");
  nlohmann::ordered_json& map = state["world"]["MapFile"];
  map = std::filesystem::path(map.get<std::string>()).filename().string();
  return state;
}

}  // namespace

std::vector<std::size_t> GameLines(const std::vector<std::string>& lines) {
  static const std::string mark = "# game ";
  std::vector<std::size_t> found;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.size() > mark.size() && line.compare(0, mark.size(), mark) == 0 &&
        line.find_first_not_of("0123456789", mark.size()) == std::string::npos)
      found.push_back(n);
  }
  return found;
}

std::string ReplayOfGame(const std::string& text, int game, const TGamePaths& paths) {
  const TReplay replay = ParseReplay(text);
  TStagedReplay staged(text, paths);
  if (const std::string missing = MissingStartMap(staged.Header(), paths.ExeDir); !missing.empty())
    throw std::runtime_error(missing);
  const std::vector<std::string>& lines = staged.Lines();
  const std::vector<std::size_t> games = GameLines(lines);
  // A replay written before the games were marked is kept whole.
  if (games.empty()) throw EGameError(TText(texts::kNoGamesMarked));
  if (game < 1 || std::size_t(game) > games.size())
    throw EGameError(TText(texts::kNoSuchGame, {std::to_string(game)}));
  const std::size_t begin = games[std::size_t(game - 1)];
  const std::size_t end =
      std::size_t(game) < games.size() ? games[std::size_t(game)] : lines.size();

  // Only the games' outcomes are compared: neither keeps a log or a dump.
  HeadlessSession whole(staged.Paths());
  whole.KeepNothing();
  Run(whole, lines, 0, begin);
  TReplayHeader header = replay.Header;
  header.Table = FileNow(staged.Paths().TableFile);
  header.Saves = FileNow(staged.Paths().SavesFile);
  std::string alone = ReplayHeaderText(header) + "# game 1\n";
  alone += "menu " + CheckedSoundItem(whole.Game()).Name + "\n";
  if (whole.Game().Paused) alone += "menu Pause1\n";
  // Back twice starts a game: the first press came in the game before.
  if (begin + 1 < end && replay.Lines[begin + 1] == "pad BACK") alone += "pad BACK\n";
  for (std::size_t n = begin + 1; n < end; ++n) alone += replay.Lines[n] + "\n";
  Run(whole, lines, begin, end);
  if (end < lines.size())
    alone += "# final score: " + std::to_string(whole.Game().Hero.Score) + "\n";

  // Whatever an earlier game left that no file or setting carries would make it
  // play otherwise alone: then it is no replay of that game.
  TStagedReplay single(alone, paths);
  HeadlessSession played(single.Paths());
  played.KeepNothing();
  Run(played, single.Lines(), 0, single.Lines().size());
  if (Outcome(played) != Outcome(whole) || played.Shot().Pixels != whole.Shot().Pixels)
    throw EGameError(TText(texts::kGameNotAlone, {std::to_string(game)}));
  return alone;
}
