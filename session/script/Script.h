#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "core/game/Keys.h"

namespace headless {

struct Command {
  enum Kind {
    Nothing,  // a blank line or a comment
    Wait,
    Key,
    Type,
    Menu,
    ClickCell,
    ClickHero,
    ClickRobot,
    Ok,
    Open,
    Cancel,
    Dump,
    Shot,
    Pad,
    MenuBar,  // text: "open" or "close"
    Leave,    // the player turned to another window
    Play,     // the editor's Play of the map at text
    PadGone,  // the player's controller was pulled out
    ClickAt   // a click at the game's own pixel x, y
  };
  Kind kind = Nothing;
  std::int64_t milliseconds = 0;
  TKey key = 0;
  TShiftState shift = 0;
  int row = 0, col = 0, robot = 0;
  int x = 0, y = 0;
  std::string text;  // typed text, menu name, path or file
};

// One script line, or what is wrong with it.
std::variant<Command, std::string> ParseScriptLine(const std::string& line);

// A text from the script as it goes into an error message, quoted: a long one
// is cut, so that a huge line is never echoed whole.
std::string Quoted(const std::string& text);

// The characters of a UTF-8 text; each broken sequence is one U+FFFD.
std::u32string Characters(const std::string& text);

// One line for each script command: its form and what it does.
const std::string& CommandHelp();

// "LEFT", "ctrl+Q", "shift+37", ...
bool ParseKey(const std::string& text, TKey& key, TShiftState& shift);

}  // namespace headless
