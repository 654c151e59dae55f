#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/Files.h"
#include "core/records/HiScoreFile.h"

// The name entry takes at most this many characters, each one Windows-1250 can store.
constexpr std::size_t kNameMax = 8;
// A name the entry takes: at most kNameMax characters, each one the table's
// file can store.
bool StorableName(const std::string& name);
// The name after a key typed into the name entry: a character is added, or
// Backspace takes the last one away.
std::string TypeIntoName(const std::string& name, char32_t key);

// How a write of the table came out; whoever shows the game tells the player.
enum class TTableWrite : std::uint8_t { Written, Unchanged, Failed };

// The high-score table ("tabulka nej…", the table of the best): ten places and
// the rules for a new record.
class TTabulkaNej {
 public:
  explicit TTabulkaNej(std::filesystem::path file, TFileStore& files = DiskFiles());

  // The table as its file has it; never fewer than ten places.
  std::vector<HiScoreEntry> Entries;
  std::int32_t TopScore = 0;
  std::int32_t TenthScore = 0;
  // The record holder shown in the status strip (UTF-8), empty until the file is read.
  std::string HiScorer, HiScore;
  // The name last typed in the name entry; the next record of the run offers it.
  std::string MyName;
  // The place (0 to 9) of the entry just made, while the table that follows
  // the name entry shows it; -1 otherwise.
  int JustEntered = -1;

  // The names and scores as the table window shows them (UTF-8).
  std::vector<std::string> jmena() const;
  std::vector<std::string> score() const;

  // False when the file could not be read: the table is then ten empty places.
  bool LoadTable();
  TTableWrite SaveTable();
  // Puts the score in its place under MyName and writes the file.
  TTableWrite ZaradNovyRekord(std::int32_t newScore);

 private:
  std::filesystem::path file_;
  TFileStore* files_;
};
