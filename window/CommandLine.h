#pragma once

#include <QStringList>
#include <optional>
#include <string>

// What the command line asks of this run of the window; nothing of it is
// remembered for the next run.
struct TCommandLine {
  std::optional<int> Zoom;               // --zoom N
  bool FullScreen = false;               // --fullscreen
  std::optional<std::string> EditedMap;  // --edit FILE: the map editor alone, on FILE
  std::optional<std::string> Replay;     // --replay FILE: the replay plays in the window
  std::optional<std::string> World;      // --world URL: the world table's server
  bool Help = false;                     // --help: print CommandLineHelp() and end
  std::string Error;                     // a line the game cannot follow, in the player's words
};

// arguments[0] is the program. Qt's own options must be gone already (QApplication
// takes them out); before that only Help can be trusted.
TCommandLine ParseCommandLine(const QStringList& arguments);
std::string CommandLineHelp();

// Exit code for a command line the game cannot follow.
constexpr int kBadCommandLine = 2;
