#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "server/judge/Judge.h"
#include "server/judge/JudgedSession.h"
#include "server/judge/MemoryFiles.h"
#include "server/judge/ShippedLevels.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/ReplayLines.h"
#include "session/script/Script.h"

namespace {

// The game folder as the judge's game sees it: in memory, no such folder anywhere.
const std::filesystem::path kFolder = "/hltavec";

TJudgement Refused(std::string refusal, std::string reason) {
  TJudgement judgement;
  judgement.Refusal = std::move(refusal);
  judgement.Reason = std::move(reason);
  return judgement;
}

// The lines checked and parsed, or the refusal of the first that no replay of
// a game may hold: a picture written, game time past the cap, any other.
std::variant<std::vector<headless::Command>, TJudgement> Checked(const TReplay& replay,
                                                                 const TJudgeLimits& limits) {
  try {
    return CheckedReplayCommands(replay, limits.MaxGameMs);
  } catch (const EReplayLineRefused& refused) {
    using TWhy = EReplayLineRefused::TWhy;
    const std::string line = "line " + std::to_string(refused.Line) + ": ";
    if (refused.Why == TWhy::NoInput && refused.Word == "shot")
      return Refused("shot", line + "it writes a picture, which no replay of a game does");
    if (refused.Why == TWhy::TooLong)
      return Refused("over_cap", line + "its game time comes to more than " +
                                     GameTimeSpan(limits.MaxGameMs) +
                                     ", longer than the server plays a game");
    return Refused("line", refused.what());
  }
}

// What the replay's game starts from, in memory: the shipped levels, the table
// and the saves it carries, and its maps, each "open" and "play" pointed at its own.
void Stage(const TReplay& replay, std::vector<headless::Command>& commands, TMemoryFiles& files) {
  for (const TLevelBytes& level : BuiltLevels()) files.Put(kFolder / level.File, level.Bytes);
  if (replay.Header.Table) files.Put(kFolder / kTableFileName, *replay.Header.Table);
  if (replay.Header.Saves) files.Put(kFolder / kSavesFileName, *replay.Header.Saves);
  for (std::size_t n = 0; n < replay.Maps.size(); ++n) {
    const TReplay::TMap& map = replay.Maps[n];
    const std::filesystem::path carried =
        kFolder / "carried" / std::to_string(n) / CarriedMapName(map.Path);
    files.Put(carried, map.Bytes);
    commands[map.Line].text = carried.generic_string();
  }
}

TJudgement Judged(const TJudgedSession& session, const TMemoryFiles& files,
                  std::optional<std::int64_t> claimed) {
  if (session.LoadSeen())
    return Refused("load", "it loads a saved game, and a game on a board is played from its start");
  if (session.SecondGame())
    return Refused("several_games",
                   "another game begins after its game is over: each game is a replay of its own");
  if (!session.Ended()) return Refused("endless", "its game is not over when the replay ends");
  TJudgement judgement;
  judgement.Claimed = claimed;
  if (session.Began() == TJudgedSession::TBegan::Map) {
    try {
      judgement.Board = "map-" + Sha256Hex(files.Read(session.MapOfGame(), kReplayFileCap));
    } catch (const std::exception&) {
      return Refused("open", "the map its game began with is not in the replay");
    }
  } else if (session.OpenSeen()) {
    return Refused("open",
                   "it opens a map before its game is over, so its game is none of the shipped "
                   "levels alone");
  } else {
    judgement.Board = "main";
  }
  judgement.Verdict = TJudgement::EVerdict::Verified;
  judgement.Score = session.Score();
  judgement.PlayedMs = session.EndedAt() - session.BeganAt();
  return judgement;
}

}  // namespace

TJudgement JudgeReplay(std::string_view replay, const TJudgeLimits& limits) {
  if (replay.size() > limits.MaxReplayBytes)
    return Refused("too_large", "it is larger than the " +
                                    std::to_string(limits.MaxReplayBytes / 1024) +
                                    " KB a replay may be on this server");
  const std::string text(replay);
  TReplay parsed;
  try {
    parsed = ParseReplay(text);
  } catch (const std::exception& error) {
    return Refused("damaged", std::string("it cannot be read: ") + error.what());
  }
  const int rules = parsed.Header.Rules.value_or(1);
  if (rules != kRulesVersion || !LevelsDiffer(rules).empty())
    return Refused("rules", "it was played by rules " + std::to_string(rules) +
                                ", which this server does not play back");
  auto checked = Checked(parsed, limits);
  if (auto* refused = std::get_if<TJudgement>(&checked)) return *refused;
  if (parsed.Header.StartMap != "maps/level_1.map")
    return Refused("start_map", "it starts from " + parsed.Header.StartMap +
                                    ", which is not the first of the shipped levels");
  try {
    auto& commands = std::get<std::vector<headless::Command>>(checked);
    TMemoryFiles files;
    TJudgedSession session(
        TGamePaths{kFolder, kFolder / kTableFileName, kFolder / kSavesFileName, kFolder, &files});
    Stage(parsed, commands, files);
    std::vector<std::string>().swap(parsed.Lines);
    try {
      session.RunCommands(std::move(commands));
    } catch (const TPlaybackStopped&) {
    }
    TJudgement judgement = Judged(session, files, parsed.Header.FinalScore);
    judgement.Rules = rules;
    return judgement;
  } catch (const ScriptError& error) {
    return Refused("line", "line " + std::to_string(error.line) + ": " + error.message);
  } catch (const std::bad_alloc&) {
    return Refused("memory", "its playback takes more memory than the server gives one");
  } catch (const std::exception& error) {
    return Refused("crashed", std::string("its playback failed: ") + error.what());
  }
}
