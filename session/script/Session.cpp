#include "session/script/Session.h"

#include <algorithm>
#include <istream>
#include <utility>

#include "app/GameFolders.h"
#include "app/Menu.h"
#include "app/Pad.h"
#include "app/WaveLength.h"
#include "core/files/Files.h"
#include "picture/Png.h"
#include "view/Language.h"

using headless::Command;
using nlohmann::ordered_json;

namespace {

// A file a script names, as the game is given it; none is a bad line.
std::string ExistingFile(const std::string& path, int lineNumber, const TFileStore& files) {
  if (!files.IsFile(path)) throw ScriptError{lineNumber, "no such file " + headless::Quoted(path)};
  return std::filesystem::absolute(path).lexically_normal().generic_string();
}

}  // namespace

HeadlessSession::HeadlessSession(const std::filesystem::path& exeDir, std::ostream* out)
    : HeadlessSession(PathsIn({false, exeDir, {}}), out) {}

HeadlessSession::HeadlessSession(const TGamePaths& paths, std::ostream* out)
    : game_(*this, paths), out_(out) {}

HeadlessSession::~HeadlessSession() = default;

void HeadlessSession::Start() {
  started_ = true;
  StartUp();
}

void HeadlessSession::StartUp() { StartGame(game_, pictures_, sounds_); }

void HeadlessSession::Run(const std::vector<std::string>& lines) {
  pending_.insert(pending_.end(), lines.begin(), lines.end());
  if (!started_) Start();
  while (!Ended() && !pending_.empty() && RunNextLine()) {
  }
  if (Ended() || (pending_.empty() && !input_)) LinesEnded();
}

void HeadlessSession::RunCommands(std::vector<headless::Command> commands) {
  commands_ = std::move(commands);
  nextCommand_ = 0;
  if (!started_) Start();
  while (!Ended() && nextCommand_ < commands_.size() && RunNextLine()) {
  }
  if (Ended() || (pending_.empty() && !input_)) LinesEnded();
}

void HeadlessSession::RunFrom(std::istream& input) {
  input_ = &input;
  if (!started_) Start();
  while (!Ended() && RunNextLine()) {
  }
  LinesEnded();
  input_ = nullptr;
}

void HeadlessSession::LinesEnded() {
  if (endShot_.empty()) return;
  const std::string file = std::exchange(endShot_, {});
  try {
    ReplaceFile(file, EncodePng(Shot()));
  } catch (const EInOutError&) {
    // Not a std::exception, which the game would report as its own error.
    throw ScriptError{lineNumber_, "cannot write the shot " + headless::Quoted(file)};
  }
}

bool HeadlessSession::RunNextLine() {
  std::string line;
  if (Ended()) {
    LinesEnded();
    return false;
  }
  if (nextCommand_ < commands_.size()) {
    ++lineNumber_;
    Execute(commands_[nextCommand_++]);
    return true;
  }
  if (!pending_.empty()) {
    line = pending_.front();
    pending_.pop_front();
  } else if (!input_ || !std::getline(*input_, line)) {
    LinesEnded();
    return false;
  }
  ++lineNumber_;
  auto parsed = headless::ParseScriptLine(line);
  if (auto* error = std::get_if<std::string>(&parsed)) throw ScriptError{lineNumber_, *error};
  Execute(std::get<Command>(parsed));
  return true;
}

void HeadlessSession::RefuseWhileModal(const char* what) {
  if (TopModal())
    throw ScriptError{lineNumber_, std::string(what) + " is refused while a modal window is open"};
}

void HeadlessSession::Execute(const Command& c) {
  ModalWindow* top = TopModal();
  switch (c.kind) {
    case Command::Nothing:
      break;
    case Command::Wait:
      Wait(c.milliseconds);
      break;
    case Command::Key:
      if (top)
        ModalKey(c.key, c.shift);
      else
        FeedKey(game_, c.key, c.shift, Now());
      break;
    case Command::Type: {
      if (!top || top->Kind != "Rekord")
        throw ScriptError{lineNumber_, "type needs a modal window with an edit box"};
      // One character at a time, as key presses.
      for (const char32_t ch : headless::Characters(c.text)) nameBox_ = TypeIntoName(nameBox_, ch);
      break;
    }
    case Command::Menu: {
      RefuseWhileModal("menu");
      const TMenuItem* item = FindMenuItem(c.text);
      if (!item) throw ScriptError{lineNumber_, "no menu item " + headless::Quoted(c.text)};
      RunMenuItem(game_, *item, Now());
      break;
    }
    case Command::ClickCell:
    case Command::ClickHero:
    case Command::ClickRobot:
    case Command::ClickAt: {
      RefuseWhileModal("click");
      const auto [x, y] = c.kind == Command::ClickAt ? std::pair(c.x, c.y) : ClickPoint(c);
      game_.Feed(TInput::ClickAt(x, y), Now());
      break;
    }
    case Command::Ok:
      if (!top || top->Kind == "OpenDlg")
        throw ScriptError{lineNumber_, "no window to close with ok"};
      PressOk();
      break;
    case Command::Open:
    case Command::Cancel:
      if (!top || top->Kind != "OpenDlg")
        throw ScriptError{lineNumber_, "no open-file dialog is open"};
      if (c.kind == Command::Open) {
        top->Path = ExistingFile(c.text, lineNumber_, game_.Paths().Store());
        top->Accepted = true;
      }
      top->Closed = true;
      break;
    case Command::Play:
      RefuseWhileModal("play");
      game_.Feed(TInput::Play(ExistingFile(c.text, lineNumber_, game_.Paths().Store())), Now());
      break;
    // The game decides what these stop; a controller can go while a window is open.
    case Command::Leave:
      game_.Feed(TInput::Left(), Now());
      break;
    case Command::PadGone:
      game_.Feed(TInput::PadPulledOut(), Now());
      break;
    case Command::Dump: {
      if (keepNothing_ && !out_) break;  // a dump that nobody would read
      auto state = Dump();
      // Bytes that are not UTF-8 (a damaged table, a strange file name) show as U+FFFD.
      // Printed, a dump is not kept as well: a replay of many would fill the memory.
      if (out_)
        *out_ << state.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << std::endl;
      else
        dumps_.push_back(std::move(state));
      break;
    }
    case Command::Shot:
      SaveShot(c.text);
      break;
    case Command::MenuBar:
      RefuseWhileModal("menubar");
      game_.Feed(c.text == "open" ? TInput::MenuOpen() : TInput::MenuClose(), Now());
      break;
    case Command::Pad: {
      const TPadButton button = *PadButtonNamed(c.text);
      // In a window only A does anything: it answers a message box as Enter does.
      if (top) {
        if (button == TPadButton::A && top->Kind == "Message") PressOk();
      } else {
        game_.Feed(TInput::PadPress(button), Now());
      }
      break;
    }
  }
}

TImage HeadlessSession::Shot() {
  return painter_.Compose(SceneOf(game_, pictures_, StripLabels()));
}

void HeadlessSession::SaveShot(const std::string& file) {
  try {
    ReplaceFile(file, EncodePng(Shot()));
  } catch (const EInOutError&) {
    throw ScriptError{lineNumber_, "cannot write " + headless::Quoted(file)};
  }
}

// The middle of the cell or the creature, kept on the board: a creature that
// no map has placed yet is clicked at the board's edge.
std::pair<int, int> HeadlessSession::ClickPoint(const headless::Command& c) const {
  const TPotvora& creature = c.kind == Command::ClickHero
                                 ? static_cast<const TPotvora&>(game_.Hero)
                                 : game_.Roboti.Robots[c.kind == Command::ClickRobot ? c.robot : 1];
  const int left = c.kind == Command::ClickCell ? CellLeft(c.col) : creature.Left;
  const int top = c.kind == Command::ClickCell ? CellTop(c.row) : creature.Top;
  return {std::clamp(left + kCellSize / 2, 0, kPictureWidth - 1),
          std::clamp(top + kCellSize / 2, kStripHeight, kPictureHeight - 1)};
}

void HeadlessSession::Wait(std::int64_t milliseconds) {
  game_.AdvanceTo(TimeAfter(Now(), milliseconds));
}

void HeadlessSession::RunModal(ModalWindow& window) {
  modals_.push_back(&window);
  struct Pop {
    std::vector<ModalWindow*>& modals;
    ~Pop() { modals.pop_back(); }
  } pop{modals_};
  while (!window.Closed) {
    if (!(NextLine ? NextLine() : RunNextLine())) {
      // The script has ended: what is open closes, with OK or cancel.
      if (window.Kind != "OpenDlg") PressOk();
      window.Closed = true;
    }
  }
}

void HeadlessSession::PressOk() {
  if (ModalWindow* top = TopModal()) {
    top->Accepted = true;
    top->Closed = true;
  }
}

void HeadlessSession::ModalKey(TKey key, TShiftState shift) {
  ModalWindow* top = TopModal();
  if (key == vk::Return || (key == vk::Space && top->Kind == "Message")) {
    if (top->Kind != "OpenDlg") PressOk();
    return;
  }
  if (key == vk::Escape) {
    // The name entry closes on Enter only.
    if (top->Kind != "Rekord") top->Closed = true;
    return;
  }
  // In the name box a key types its character.
  if (top->Kind == "Rekord") {
    if (key >= 'A' && key <= 'Z')
      nameBox_ = TypeIntoName(nameBox_, shift & ssShift ? key : key + 32);
    else if ((key >= '0' && key <= '9') || key == vk::Space || key == vk::Back)
      nameBox_ = TypeIntoName(nameBox_, key);
  }
}

void HeadlessSession::Log(TEventLog::TEvent event) {
  event.Time = Now();
  log_.Add(std::move(event));
}

void HeadlessSession::ShowMessage(const TText& text) {
  Log({.Kind = TEventLog::TKind::Message, .Text = Shown(text)});
  ModalWindow window("Message");
  RunModal(window);
}

void HeadlessSession::ReportError(const TText& text) {
  Log({.Kind = TEventLog::TKind::Error, .Text = Shown(text)});
  ModalWindow window("Message");
  RunModal(window);
}

std::optional<std::string> HeadlessSession::AskMapFile() {
  ModalWindow window("OpenDlg");
  RunModal(window);
  if (!window.Accepted) return std::nullopt;
  return window.Path;
}

std::string HeadlessSession::AskName(const std::string& name) {
  nameBox_ = name;
  ModalWindow window("Rekord");
  RunModal(window);
  return nameBox_;
}

void HeadlessSession::ShowTable() {
  ModalWindow window("TabulkaNej");
  RunModal(window);
}

void HeadlessSession::ShowAbout() {
  ModalWindow window("About");
  RunModal(window);
}

void HeadlessSession::PlaySound(TSound sound) {
  const bool played = Now() >= soundEnds_;
  Log({.Kind = TEventLog::TKind::Sound, .Played = played, .Number = int(sound)});
  if (!played) return;
  SoundStarted(sound);
  auto found = soundLengths_.find(sound);
  if (found == soundLengths_.end())
    found = soundLengths_
                .emplace(sound, WaveLength(sound == TSound::Ham ? sounds_.Ham : sounds_.Killed))
                .first;
  soundEnds_ = TimeAfter(Now(), found->second);
}

void HeadlessSession::Beep(int frequency, int milliseconds) {
  Log({.Kind = TEventLog::TKind::Beep, .Number = frequency, .Milliseconds = milliseconds});
}

void HeadlessSession::Sleep(int milliseconds) {
  Log({.Kind = TEventLog::TKind::Sleep, .Number = milliseconds});
}

void HeadlessSession::FileWritten(const std::string& name) {
  Log({.Kind = TEventLog::TKind::Write, .Text = name});
}

std::string HeadlessSession::MyName() const {
  for (const ModalWindow* window : modals_)
    if (window->Kind == "Rekord") return nameBox_;
  return game_.Table.MyName;
}
