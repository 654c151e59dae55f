// hltavec-check-maps: judges map files as the game and its editor do.
#include <algorithm>
#include <climits>
#include <filesystem>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "core/board/MapFile.h"
#include "view/Language.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: hltavec-check-maps [--lang cs|en] DIR|FILE...\n"
    "       hltavec-check-maps --help\n";

// Writes to stderr, so that stdout carries only results, and returns the exit code for main to
// pass on.
int Usage(const std::string& message) {
  std::cerr << message << "\n" << kUsage;
  return 2;
}

int Help() {
  std::cout << kUsage
            << "\nChecks map files by the rules the game and its map editor use. A folder\n"
               "stands for every *.map file in it, the levels in their order.\n\n"
               "Prints the game's reason for refusing a map, then what the editor points\n"
               "out, one line each, in the game's own words; then a summary.\n\n"
               "  --lang cs|en   the language of those words; Czech by default\n\n"
               "Exit codes: 0 every map passed (warnings allowed), 1 a map failed,\n"
               "2 a bad command line.\n";
  return 0;
}

// level_2.map before level_10.map; other names after the levels, by name.
bool LevelOrder(const fs::path& a, const fs::path& b) {
  // Files compare by number first, then by name. Plain text order would put level_10 before
  // level_2, as '1' sorts before '2'; here 2 < 10 decides. Names that do not match get LONG_MAX
  // and so come last.
  static const std::regex level(R"(level_(\d+)\.map)");
  auto key = [](const fs::path& file) {
    std::smatch m;
    const std::string name = file.filename().string();
    if (std::regex_match(name, m, level)) return std::pair(std::stol(m[1].str()), name);
    return std::pair(LONG_MAX, name);
  };
  return key(a) < key(b);
}

// Looks only at the folder itself, not below it. The iterator promises no order, hence the sort. A
// folder that cannot be opened gives an empty list, as the error goes into ec, and main then
// counts it as failed.
std::vector<fs::path> MapsIn(const fs::path& folder) {
  std::vector<fs::path> maps;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".map") maps.push_back(entry.path());
  std::sort(maps.begin(), maps.end(), LevelOrder);
  return maps;
}

std::string Said(const TText& text) { return Shown(text); }

}  // namespace

int main(int argc, char** argv) {
  TLanguage language = TLanguage::Czech;
  std::vector<fs::path> files;
  int failed = 0;
  // All arguments are read before any map is checked, so --lang applies to files named before it
  // too, and a bad option stops the run before any verdict.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") return Help();
    if (arg == "--lang") {
      if (++i >= argc) return Usage("--lang needs cs or en");
      const auto chosen = LanguageFromCode(argv[i]);
      if (!chosen) return Usage("unknown language '" + std::string(argv[i]) + "'");
      language = *chosen;
    } else if (arg.starts_with("-")) {
      return Usage("unknown option '" + arg + "'");
    } else if (fs::is_directory(arg)) {
      const std::vector<fs::path> maps = MapsIn(arg);
      if (maps.empty()) {
        std::cout << arg << ": no *.map files\n";
        // Counting the folder as a failure also keeps the "no map given" test below from firing: a
        // single empty folder ends with "0 passed, 1 failed" and exit code 1, not 2.
        ++failed;
      }
      files.insert(files.end(), maps.begin(), maps.end());
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty() && failed == 0) return Usage("no map given");
  SetLanguage(language);

  int passed = 0;
  for (const fs::path& file : files) {
    const std::string name = file.generic_string();
    // Only errors decide the verdict: a map with two warnings and no error prints two lines and
    // adds one to passed.
    const TMapCheck check = CheckMap(name);
    for (const TText& error : check.Errors) std::cout << name << ": " << Said(error) << "\n";
    for (const TText& warning : check.Warnings) std::cout << name << ": " << Said(warning) << "\n";
    (check.Errors.empty() ? passed : failed) += 1;
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}
