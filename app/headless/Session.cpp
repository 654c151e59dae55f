/*
 * Plays the game from script lines in place of a player. Lines come from the queue first and then
 * from the input stream; each is counted, parsed and carried out on the game's global objects or
 * on the backend. The backend holds the same line reader as a hook, so a modal window opened by
 * one line can take the following lines while that first line is still being carried out. A bad
 * line ends the run with a ScriptError that bears its number.
 */
#include "app/headless/Session.h"

#include <istream>
#include <ostream>

#include "app/Hltavec.h"
#include "app/Program.h"
#include "app/Wokno.h"
#include "board/World.h"
#include "creatures/Hltavec.h"
#include "creatures/Roboti.h"

using platform::headless::Command;

HeadlessSession::HeadlessSession(const std::filesystem::path& exeDir, std::ostream* out)
    : out_(out) {
  backend_.NextLine = [this] { return RunNextLine(); };
  application_ = std::make_unique<platform::TApplication>(exeDir / "hltavec");
}

HeadlessSession::~HeadlessSession() {
  // The hook goes first, so that nothing closing with the application can pull in another line.
  // The globals are nulled after that, which keeps a later session in the same process from
  // finding pointers to dead windows.
  backend_.NextLine = nullptr;
  application_.reset();
  Wokno = nullptr;
  TabulkaNej = nullptr;
  Rekord = nullptr;
  About = nullptr;
}

void HeadlessSession::Start() {
  // Set before the call, so a start-up that throws is not tried again by Run or RunFrom.
  started_ = true;
  StartGame(*application_);
}

void HeadlessSession::Run(const std::vector<std::string>& lines) {
  // Queued before Start, so a modal window opened during start-up already finds its lines.
  pending_.insert(pending_.end(), lines.begin(), lines.end());
  if (!started_) Start();
  while (!Quit() && !pending_.empty() && RunNextLine()) {
  }
}

void HeadlessSession::RunFrom(std::istream& input) {
  input_ = &input;
  if (!started_) Start();
  while (!Quit() && RunNextLine()) {
  }
  input_ = nullptr;
}

void HeadlessSession::Finish() {
  // Open windows have closed as the script ran out; now the main window closes.
  backend_.NextLine = nullptr;
  if (application_) application_->DestroyForms();
}

// Returns false when the game has quit or both sources are used up.
bool HeadlessSession::RunNextLine() {
  if (Quit()) return false;
  std::string line;
  if (!pending_.empty()) {
    line = pending_.front();
    // Removed before it is carried out, because Execute may lead back here through a modal window,
    // which must get the next line.
    pending_.pop_front();
  } else if (!input_ || !std::getline(*input_, line)) {
    return false;
  }
  // Counts lines from both sources and across calls, so the number is a position in everything
  // read so far.
  ++lineNumber_;
  auto parsed = platform::headless::ParseScriptLine(line);
  if (auto* error = std::get_if<std::string>(&parsed)) throw ScriptError{lineNumber_, *error};
  Execute(std::get<Command>(parsed));
  return true;
}

void HeadlessSession::RefuseWhileModal(const char* what) {
  if (backend_.TopModal())
    throw ScriptError{lineNumber_, std::string(what) + " is refused while a modal window is open"};
}

void HeadlessSession::Execute(const Command& c) {
  auto* top = backend_.TopModal();
  switch (c.kind) {
    case Command::Nothing:
      break;
    case Command::Wait:
      backend_.Wait(c.milliseconds);
      break;
    case Command::Key:
      // An open modal window gets the key in place of the main window.
      if (top)
        backend_.ModalKey(c.key, c.shift);
      else
        Wokno->KeyDown(c.key, c.shift);
      break;
    case Command::Type: {
      platform::TEdit* edit = top && top->Form ? top->Form->EditBox() : nullptr;
      if (!edit) throw ScriptError{lineNumber_, "type needs a modal window with an edit box"};
      const std::string& text = c.text;
      for (std::size_t i = 0; i < text.size();) {
        // One UTF-8 character at a time, as key presses.
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length, and the mask keeps its payload bits. For C5 99 the
        // length is 2, C5 & 1F is 5, and 5 << 6 | 19 gives 159 hex, the letter ř.
        std::size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t ch = len == 1 ? lead : lead & (0x3F >> (len - 1));
        // The second condition stops at the end of the text when the last character is cut short.
        for (std::size_t k = 1; k < len && i + k < text.size(); ++k)
          ch = (ch << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        edit->KeyPress(ch);
        i += len;
      }
      break;
    }
    case Command::Menu: {
      RefuseWhileModal("menu");
      platform::TMenuItem* item = Wokno->MainMenu->FindItem(c.text);
      if (!item) throw ScriptError{lineNumber_, "no menu item '" + c.text + "'"};
      item->Click();
      break;
    }
    case Command::ClickCell:
      RefuseWhileModal("click");
      World->Cells[c.row][c.col]->Click();
      break;
    case Command::ClickHero:
      RefuseWhileModal("click");
      Hero->Click();
      break;
    case Command::ClickRobot:
      RefuseWhileModal("click");
      Roboti->Robots[c.robot]->Click();
      break;
    case Command::Ok:
      // The open-file dialog needs a file or a cancel, so ok is refused for it.
      if (!top || top->Kind == "OpenDlg")
        throw ScriptError{lineNumber_, "no window to close with ok"};
      backend_.PressOk();
      break;
    case Command::Open:
    case Command::Cancel:
      if (!top || top->Kind != "OpenDlg")
        throw ScriptError{lineNumber_, "no open-file dialog is open"};
      if (c.kind == Command::Cancel) {
        backend_.AnswerCancel();
      } else {
        // With an error code, a path that cannot be examined counts as no file and does not throw.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(c.text, ec))
          throw ScriptError{lineNumber_, "no such file '" + c.text + "'"};
        backend_.AnswerOpen(c.text);
      }
      break;
    case Command::Dump: {
      auto state = Dump();
      // Bytes that are not UTF-8 (a damaged table, a strange file name) show as U+FFFD.
      if (out_)
        *out_ << state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << std::endl;
      // Moved only now, since the output above still needed it.
      dumps_.push_back(std::move(state));
      break;
    }
    case Command::Shot:
      SaveShot(c.text);
      break;
  }
}

void HeadlessSession::SaveShot(const std::string& file) {
  if (!backend_.Painter().Compose(*Wokno).save(QString::fromStdString(file), "PNG"))
    throw ScriptError{lineNumber_, "cannot write '" + file + "'"};
}
