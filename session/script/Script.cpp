#include "session/script/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/Pad.h"

namespace headless {

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

template <class T>
bool Number(const std::string& text, T& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// The first word and the rest of the line after one blank.
std::pair<std::string, std::string> SplitWord(const std::string& line) {
  const std::size_t space = line.find(' ');
  if (space == std::string::npos) return {line, ""};
  return {line.substr(0, space), line.substr(space + 1)};
}

std::string Trim(const std::string& s) {
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const std::size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

constexpr char32_t kReplacement = 0xFFFD;

// Whether a character took no more bytes than it needs.
bool Shortest(std::size_t length, char32_t c) {
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  return c >= kLeast[length];
}

struct CommandInfo {
  const char* name;
  const char* form;
  const char* does;
};

constexpr CommandInfo kCommands[] = {
    {"wait", "wait MS", "let MS milliseconds of virtual time pass"},
    {"key", "key K", "press key K (LEFT, F3, ctrl+Q, 37, ...)"},
    {"type", "type TEXT", "type TEXT into the edit box of the top window"},
    {"menu", "menu NAME", "click the menu item NAME (Nov1, Pause1, Hra11, abulka1, ...)"},
    {"click", "click cell ROW COL | click hero | click robot N | click at X Y",
     "click the board (at X Y: the game's own pixel, as the window's click comes)"},
    {"ok", "ok", "close the top window as its OK button does"},
    {"open", "open PATH", "answer the open-file dialog with PATH"},
    {"cancel", "cancel", "cancel the open-file dialog"},
    {"dump", "dump", "print the state as one line of JSON"},
    {"shot", "shot FILE", "write the main window's picture as a PNG"},
    {"pad", "pad BUTTON | pad gone",
     "press a controller button: UP DOWN LEFT RIGHT START BACK A; or pull the controller out"},
    {"menubar", "menubar open | close", "open or close the menu bar: play holds while it is open"},
    {"leave", "leave", "turn to another window, as a window set to pause then sees it"},
    {"play", "play PATH", "play the map at PATH at once, as the editor's Play does"},
};

std::string KnownCommands() {
  std::string names;
  for (const CommandInfo& command : kCommands)
    names += std::string(names.empty() ? "" : ", ") + command.name;
  return names;
}

}  // namespace

std::string Quoted(const std::string& text) {
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return "'" + text + "'";
  std::size_t cut = kShown;
  // Not inside a UTF-8 character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "'" + text.substr(0, cut) + "...' (" + std::to_string(text.size()) + " bytes)";
}

std::u32string Characters(const std::string& text) {
  std::u32string characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xF0 && lead < 0xF8 ? 4
                               : lead >= 0xE0                ? 3
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                                                             : 0;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    std::size_t k = 1;
    for (; k < length && i + k < text.size(); ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) break;
      c = c << 6 | (next & 0x3F);
    }
    // A broken sequence is one unknown character, and takes none of the
    // characters after it.
    const bool whole = length > 0 && k == length && !(c >= 0xD800 && c < 0xE000) && c <= 0x10FFFF &&
                       Shortest(length, c);
    characters += whole ? c : kReplacement;
    i += std::max<std::size_t>(k, 1);
  }
  return characters;
}

const std::string& CommandHelp() {
  static const std::string help = [] {
    std::string text;
    for (const CommandInfo& command : kCommands) {
      std::string form = command.form;
      form.resize(std::max<std::size_t>(form.size() + 2, 24), ' ');
      text += "  " + form + command.does + "\n";
    }
    return text;
  }();
  return help;
}

bool ParseKey(const std::string& text, TKey& key, TShiftState& shift) {
  shift = 0;
  std::string rest = text;
  for (std::size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
    const std::string modifier = Upper(rest.substr(0, plus));
    if (modifier == "SHIFT")
      shift |= ssShift;
    else if (modifier == "CTRL")
      shift |= ssCtrl;
    else if (modifier == "ALT")
      shift |= ssAlt;
    else
      return false;
    rest = rest.substr(plus + 1);
  }
  const std::string name = Upper(rest);
  for (const auto& [code, named] : kKeyNames)
    if (name == named) {
      key = code;
      return true;
    }
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    int n = 0;
    if (Number(name.substr(1), n) && n >= 1 && n <= 12) {
      key = vk::F(n);
      return true;
    }
  }
  if (name.size() == 1 && (std::isupper(static_cast<unsigned char>(name[0])) ||
                           std::isdigit(static_cast<unsigned char>(name[0])))) {
    // A lone digit is the digit key; longer numbers are key codes.
    key = TKey(name[0]);
    return true;
  }
  int code = 0;
  if (Number(name, code) && code >= 0 && code <= 0xFFFF) {
    key = TKey(code);
    return true;
  }
  return false;
}

std::variant<Command, std::string> ParseScriptLine(const std::string& raw) {
  // The line a replay holds most, "wait N" as the recorder writes it, read
  // without the copies below; anything else about it goes the long way.
  if (raw.size() > 5 && raw.compare(0, 5, "wait ") == 0 && raw[5] >= '0' && raw[5] <= '9') {
    Command wait;
    const char* end = raw.data() + raw.size();
    const auto [at, ec] = std::from_chars(raw.data() + 5, end, wait.milliseconds);
    if (ec == std::errc() && at == end) {
      wait.kind = Command::Wait;
      return wait;
    }
  }
  std::string line = raw;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  Command c;
  const std::string trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] == '#') return c;
  auto [word, rest] = SplitWord(trimmed);
  const std::string argument = Trim(rest);

  if (word == "wait") {
    c.kind = Command::Wait;
    if (!Number(argument, c.milliseconds) || c.milliseconds < 0)
      return "wait takes a whole number of milliseconds";
  } else if (word == "key") {
    c.kind = Command::Key;
    if (!ParseKey(argument, c.key, c.shift)) return "unknown key " + Quoted(argument);
  } else if (word == "type") {
    c.kind = Command::Type;
    // The rest of the line as it stands, leading blanks after the first included.
    c.text = line.substr(std::min(line.find("type") + 5, line.size()));
  } else if (word == "menu") {
    c.kind = Command::Menu;
    c.text = argument;
    if (c.text.empty() || c.text.find(' ') != std::string::npos) return "menu takes one item name";
  } else if (word == "click") {
    auto [what, where] = SplitWord(argument);
    if (what == "cell") {
      c.kind = Command::ClickCell;
      auto [row, col] = SplitWord(Trim(where));
      if (!Number(row, c.row) || !Number(Trim(col), c.col) || c.row < 1 || c.row > 16 ||
          c.col < 1 || c.col > 24)
        return "click cell takes a row 1-16 and a column 1-24";
    } else if (what == "hero" && Trim(where).empty()) {
      c.kind = Command::ClickHero;
    } else if (what == "robot") {
      c.kind = Command::ClickRobot;
      if (!Number(Trim(where), c.robot) || c.robot < 1 || c.robot > 4)
        return "click robot takes a number 1-4";
    } else if (what == "at") {
      c.kind = Command::ClickAt;
      auto [x, y] = SplitWord(Trim(where));
      if (!Number(x, c.x) || !Number(Trim(y), c.y))
        return "click at takes the game's pixel X and Y";
    } else {
      return "click takes cell ROW COL, hero, robot N or at X Y";
    }
  } else if (word == "ok" || word == "cancel" || word == "dump" || word == "leave") {
    if (!argument.empty()) return word + " takes nothing";
    c.kind = word == "ok"       ? Command::Ok
             : word == "cancel" ? Command::Cancel
             : word == "dump"   ? Command::Dump
                                : Command::Leave;
  } else if (word == "pad") {
    c.kind = argument == "gone" ? Command::PadGone : Command::Pad;
    c.text = argument;
    if (c.kind == Command::Pad && !PadButtonNamed(argument))
      return "pad takes a button: UP, DOWN, LEFT, RIGHT, START, BACK or A; or gone";
  } else if (word == "menubar") {
    c.kind = Command::MenuBar;
    c.text = argument;
    if (argument != "open" && argument != "close") return "menubar takes open or close";
  } else if (word == "open" || word == "shot" || word == "play") {
    c.kind = word == "open" ? Command::Open : word == "shot" ? Command::Shot : Command::Play;
    c.text = argument;
    if (c.text.empty()) return word + " takes a path";
  } else {
    return "unknown command " + Quoted(word) + " (known: " + KnownCommands() + ")";
  }
  return c;
}

}  // namespace headless
