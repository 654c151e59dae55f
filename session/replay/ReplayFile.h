#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A replay is a runner script of a game as it was played. Its "#" lines, which
// any runner skips, say where it came from and carry what the game read from
// its files, so that it plays the same on another machine:
//
//   # Hltavec replay 1
//   # date: 2026-12-15 06:40:12
//   # version: 2.2
//   # rules: 1
//   # language: cs
//   # start map: maps/level_1.map
//   # table: <base64 of sources/HiScore.dat as the game found it, or "none">
//   # saves: <base64 of sources/saves.sav, or "none">
//   menu SoundBlaster1
//   wait 5312
//   key RIGHT
//   # map my.map: <base64 of the map opened next>
//   open my.map
//   ...
//   # final score: 1230
inline constexpr const char* kReplayMark = "# Hltavec replay 1";
// A replay longer than this is none the game wrote (a day of play is about a
// million lines); it would only take the memory of the one who watches it.
inline constexpr std::size_t kReplayMostLines = 4'000'000;
// Each map a replay opens is staged as a file of its own to play it.
inline constexpr std::size_t kReplayMostMaps = 1000;

struct TReplayHeader {
  std::string Date;
  std::string Version;
  std::string Language;  // "cs" or "en"
  std::string StartMap;  // relative to the game folder
  // The files as the game found them at the start; nothing when missing.
  std::optional<std::vector<std::uint8_t>> Table;
  std::optional<std::vector<std::uint8_t>> Saves;
  std::optional<std::int32_t> FinalScore;
  // The rules it was played by (kRulesVersion); a replay recorded before the
  // line was written has none and was played by rules 1.
  std::optional<int> Rules = std::nullopt;
};

// A replay read for playing: its header, and its lines with each map it opens
// taken from the replay itself rather than from the player's disk.
struct TReplay {
  TReplayHeader Header;
  std::vector<std::string> Lines;
  struct TMap {
    std::string Path;  // as the replay names it (older recorders wrote a whole path)
    std::vector<std::uint8_t> Bytes;
    std::size_t Line = 0;  // the "open" or "play" line in Lines
  };
  std::vector<TMap> Maps;  // in the order the lines open them
};

// A replay file's text, as a watcher reads it: a file of more than
// kReplayFileCap bytes is none the game wrote. Raises EInOutError (EFileTooLarge)
// as ReadWholeFile does.
inline constexpr std::size_t kReplayFileCap = 64 * 1024 * 1024;
std::string ReadReplayFile(const std::filesystem::path& file);

// Is this text a replay (rather than a hand-written script)?
bool IsReplay(const std::string& text);
// Reads a replay; raises std::runtime_error with a message for the player
// ("line N: ..." where a line is at fault) when it is damaged or no replay of
// ours, names a map that is no plain file name (a "..", a trailing "/"), opens
// more than kReplayMostMaps, or starts from a map outside the game folder.
TReplay ParseReplay(const std::string& text);
// The header's lines, the mark first.
std::string ReplayHeaderText(const TReplayHeader& header);
// The comment line that carries a map the next "open" or "play" line opens.
std::string ReplayMapLine(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The file name a carried map is staged under: the last component of its name,
// so that an older replay whose maps carry a folder plays too.
std::string CarriedMapName(const std::string& path);

// Writes what a replay's game starts from into folder (sources/HiScore.dat,
// sources/saves.sav, maps/N/NAME for the maps it opens) and points each "open"
// line at its map there. Returns the lines to play.
std::vector<std::string> StageReplay(const TReplay& replay, const std::filesystem::path& folder);

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> DecodeBase64(const std::string& text);
