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
//   # language: cs
//   # start map: maps/level_1.map
//   # table: <base64 of sources/HiScore.dat as the game found it, or "none">
//   # saves: <base64 of sources/saves.sav, or "none">
//   menu SoundBlaster1
//   wait 5312
//   key RIGHT
//   # map /home/player/maps/my.map: <base64 of the map opened next>
//   ...
//   # final score: 1230
inline constexpr const char* kReplayMark = "# Hltavec replay 1";

struct TReplayHeader {
  std::string Date;
  std::string Version;
  std::string Language;  // "cs" or "en"
  std::string StartMap;  // relative to the game folder
  // The files as the game found them at the start; nothing when missing.
  std::optional<std::vector<std::uint8_t>> Table;
  std::optional<std::vector<std::uint8_t>> Saves;
  std::optional<std::int32_t> FinalScore;
};

// A replay read for playing: its header, and its lines with each map it opens
// taken from the replay itself rather than from the player's disk.
struct TReplay {
  TReplayHeader Header;
  std::vector<std::string> Lines;
  struct TMap {
    std::string Path;  // as the recording machine named it
    std::vector<std::uint8_t> Bytes;
    std::size_t Line = 0;  // the "open" line in Lines
  };
  std::vector<TMap> Maps;  // in the order the lines open them
};

// A replay file's text, as a watcher reads it: a file of more than 64 MB is
// none the game wrote. Raises EInOutError as ReadWholeFile does.
std::string ReadReplayFile(const std::filesystem::path& file);

// Is this text a replay (rather than a hand-written script)?
bool IsReplay(const std::string& text);
// Reads a replay; raises std::runtime_error with a message for the player
// when it is damaged or no replay of ours.
TReplay ParseReplay(const std::string& text);
// The header's lines, the mark first.
std::string ReplayHeaderText(const TReplayHeader& header);
// The comment line that carries a map the next "open" line opens.
std::string ReplayMapLine(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Writes what a replay's game starts from into folder (sources/HiScore.dat,
// sources/saves.sav, maps/N/NAME for the maps it opens) and points each "open"
// line at its map there. Returns the lines to play.
std::vector<std::string> StageReplay(const TReplay& replay, const std::filesystem::path& folder);

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
std::optional<std::vector<std::uint8_t>> DecodeBase64(const std::string& text);
