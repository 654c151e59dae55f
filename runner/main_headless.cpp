// hltavec-headless: the game without a screen, driven by a script.
#include <filesystem>
#include <fstream>  // IWYU pragma: keep (std::ifstream, which the tool places elsewhere)
#include <iostream>
#include <optional>
#include <string>

#include "session/RunScriptOrReplay.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/ReplayLines.h"
#include "session/replay/StagedReplay.h"
#include "session/script/Script.h"
#include "view/Language.h"

namespace {

constexpr const char* kUsage =
    "usage: hltavec-headless [--exe-dir DIR] [--lang cs|en] [--shot FILE] SCRIPT\n"
    "       hltavec-headless --help\n";

// Writes to standard error, keeping standard output for dumps, and returns the exit code so that
// main can return the call itself.
int Usage(const char* message) {
  std::cerr << message << "\n" << kUsage;
  return 2;
}

int Help() {
  std::cout << kUsage
            << "\nRuns the game without a screen, on virtual time, driven by SCRIPT (a file, or -\n"
               "for standard input, run line by line as it arrives).\n\n"
               "  --exe-dir DIR           the game's folder (pictures, sounds, maps, table);\n"
               "                          by default the folder of this program\n"
               "  --lang cs|en            the language of the game's texts, dumps included;\n"
               "                          Czech by default, whatever the environment says\n"
               "  --shot FILE             once the last line has run, before the windows still\n"
               "                          open close, writes the main window's picture as a PNG\n\n"
               "Script commands, one a line; blank lines and lines starting with # are skipped:\n"
            << headless::CommandHelp() << "\nA replay (a file whose first line is \"" << kReplayMark
            << "\") plays from the table,\n"
               "the saves and the maps it carries, and holds only the player's inputs and the\n"
               "answers to the game's windows: wait, key, type, menu, click, ok, cancel, pad,\n"
               "menubar, leave, dump, and open or play of a map it carries. Any other line (shot\n"
               "above all) refuses it before anything is played, as do waits of more than "
            << GameTimeSpan(kReplayMostGameTime)
            << " of game time and\n"
               "a file of more than 64 MB.\n"
            << "\nExit codes: 0 the script ran to its end, 2 a bad command line or script line,\n"
               "3 the game could not start, 1 any other failure.\n";
  return 0;
}

// On Linux the link names the running program's file, wherever it was started from. If it cannot
// be read, the working directory stands in.
std::filesystem::path OwnFolder() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path exeDir;
  std::string script;
  std::string shot;
  std::optional<TLanguage> language;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return Help();
    if (arg == "--exe-dir") {
      if (++i >= argc) return Usage("--exe-dir needs a folder");
      exeDir = std::filesystem::absolute(argv[i]);
    } else if (arg == "--lang") {
      if (++i >= argc) return Usage("--lang needs cs or en");
      const auto chosen = LanguageFromCode(argv[i]);
      if (!chosen) return Usage(("unknown language " + headless::Quoted(argv[i])).c_str());
      language = *chosen;
    } else if (arg == "--shot") {
      if (++i >= argc || !*argv[i]) return Usage("--shot needs a file");
      shot = argv[i];
    } else if (script.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) {
      script = arg;
    } else {
      return Usage(("unexpected argument " + headless::Quoted(arg)).c_str());
    }
  }
  if (script.empty()) return Usage("no script given");
  if (exeDir.empty()) exeDir = OwnFolder();
  // What a runner killed while it played a replay left behind.
  RemoveStaleReplayFolders();

  std::ifstream file;
  if (script != "-") {
    // A folder or a FIFO is no script file: opening a FIFO would wait for a writer.
    std::error_code ec;
    if (std::filesystem::is_regular_file(script, ec)) file.open(script);
    if (!file.is_open()) return Usage(("cannot read script " + headless::Quoted(script)).c_str());
  }
  std::istream& input = script == "-" ? std::cin : file;
  return RunScriptOrReplay(exeDir, input, language, std::cout, std::cerr, shot);
}
