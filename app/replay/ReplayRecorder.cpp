#include "app/replay/ReplayRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <map>

#include "app/Menu.h"
#include "app/Pad.h"
#include "app/replay/ReplayFolder.h"
#include "core/Errors.h"
#include "core/board/Geometry.h"
#include "core/board/MapFile.h"
#include "core/files/Files.h"
#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "view/GameClock.h"

namespace {

std::string MenuLine(TCommand command, int value) {
  for (const TMenuItem& item : MainMenu())
    if (item.Kind != TMenuItem::Submenu && item.Does == command &&
        (item.Value == value ||
         (command != TCommand::Save && command != TCommand::Load && command != TCommand::Sound)))
      return "menu " + item.Name;
  return {};
}

// A map of this many bytes is no map the game would play.
constexpr std::size_t kEmbeddedMapCap = 64 * 1024;

// The game plays a map it reads; one it refuses it reports and goes on as it was.
bool MapReads(const std::string& file) {
  try {
    ReadMap(file);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::string HeroKeyLine(TKey key) {
  static const std::map<TKey, const char*> names = {
      {vk::Left, "LEFT"},    {vk::Up, "UP"},          {vk::Right, "RIGHT"},
      {vk::Down, "DOWN"},    {vk::Back, "BACKSPACE"}, {9, "TAB"},
      {vk::Return, "ENTER"}, {vk::Escape, "ESC"},     {vk::Space, "SPACE"}};
  const auto named = names.find(key);
  // A lone digit would be that digit's key: a code under 10 has two.
  const std::string code = named != names.end() ? named->second
                           : key < 10           ? "0" + std::to_string(key)
                                                : std::to_string(key);
  for (const auto& [shift, name] : {std::pair<TShiftState, const char*>{0, ""},
                                    {ssShift, "shift+"},
                                    {ssCtrl, "ctrl+"},
                                    {ssAlt, "alt+"},
                                    {ssShift | ssCtrl | ssAlt, "alt+ctrl+shift+"}})
    if (!FindShortCut(key, shift)) return std::string("key ") + name + code;
  return "key " + code;
}

TReplayRecorder::TReplayRecorder(const std::filesystem::path& file, const TReplayHeader& header,
                                 const TGame& game, const TGameClock& clock,
                                 std::filesystem::path index)
    : file_(file), index_(std::move(index)), game_(game), clock_(clock) {
  // A new file of its own: an older replay of the same second is never overwritten.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 || !(out_ = ::fdopen(fd, "w"))) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    throw EInOutError(TText(texts::kCannotWriteFile, {file.string(), std::strerror(error)}));
  }
  written_ = clock.Now();
  events_ = clock.Events();
  Write(ReplayHeaderText(header) + Marker());
}

std::string TReplayRecorder::Marker() { return "# game " + std::to_string(++games_) + "\n"; }

TReplayRecorder::~TReplayRecorder() {
  if (out_) std::fclose(out_);
}

void TReplayRecorder::Write(const std::string& text) {
  if (!out_) return;
  // A full disk ends the replay, never the game.
  if (std::fputs(text.c_str(), out_) < 0 || std::fflush(out_) != 0) {
    std::fclose(out_);
    out_ = nullptr;
  }
}

std::string TReplayRecorder::WaitLine() {
  std::string text;
  const std::int64_t now = clock_.Now();
  // An event that fired at this very time came before the line: a wait of 0
  // lets it fire in the runner too.
  if (now > written_ || clock_.Events() != events_)
    text = "wait " + std::to_string(now - written_) + "\n";
  written_ = now;
  events_ = clock_.Events();
  return text;
}

void TReplayRecorder::Line(const std::string& command, const std::string& before, bool startsGame) {
  FlushHeld(false);
  std::string text = WaitLine();
  if (startsGame) text += Marker();
  Write(text + before + command + "\n");
}

void TReplayRecorder::FlushHeld(bool startsGame) {
  if (heldLine_.empty()) return;
  const std::string text = heldWait_ + (startsGame ? Marker() : "") + heldLine_ + "\n";
  heldWait_.clear();
  heldLine_.clear();
  Write(text);
}

bool TReplayRecorder::StartsGame(const TInput& input) const {
  switch (input.Kind) {
    case TInput::Command:
      return input.Does == TCommand::NewGame ||
             (input.Does == TCommand::Load && game_.SlotHolds(input.Value));
    case TInput::Pad:
      return input.Button == TPadButton::Back && game_.BackStartsNewGame();
    case TInput::PlayMap:
      return MapReads(input.File);
    default:
      return false;
  }
}

void TReplayRecorder::Input(const TInput& input) {
  static const TCommand kLooks[] = {TCommand::None,  TCommand::Pause, TCommand::Sound,
                                    TCommand::Table, TCommand::About, TCommand::WatchReplay,
                                    TCommand::Quit};
  if (input.Kind != TInput::Command && input.Kind != TInput::WindowLeft &&
      input.Kind != TInput::MenuOpened && input.Kind != TInput::MenuClosed &&
      input.Kind != TInput::PadGone)
    played_ = true;
  else if (input.Kind == TInput::Command &&
           std::find(std::begin(kLooks), std::end(kLooks), input.Does) == std::end(kLooks))
    played_ = true;
  const bool starts = StartsGame(input);
  switch (input.Kind) {
    case TInput::Key:
      Line(HeroKeyLine(input.KeyCode));
      break;
    case TInput::Command:
      if (std::string line = MenuLine(input.Does, input.Value); line.empty()) {
      } else if (input.Does == TCommand::OpenMap) {
        // Whether a game starts is known once the dialog is answered.
        FlushHeld(false);
        heldWait_ = WaitLine();
        heldLine_ = line;
      } else {
        Line(line, {}, starts);
      }
      break;
    case TInput::Click: {
      // Only whether the click meets something matters; the runner clicks the
      // middle of a cell: the one under the click when that will do, else the
      // first that will.
      if (game_.ThingAt(input.X, input.Y) == TGame::kNothingThere) break;
      auto meets = [&](int row, int col) {
        return game_.ThingAt(CellLeft(col) + kCellSize / 2, CellTop(row) + kCellSize / 2) !=
               TGame::kNothingThere;
      };
      int row = (input.Y - kStripHeight) / kCellSize + 1, col = input.X / kCellSize + 1;
      for (int r = 1; r <= kRows && !meets(row, col); ++r)
        for (int c = 1; c <= kCols; ++c)
          if (meets(r, c)) {
            row = r;
            col = c;
            break;
          }
      Line("click cell " + std::to_string(row) + " " + std::to_string(col));
      break;
    }
    case TInput::Pad:
      Line(std::string("pad ") + PadButtonName(input.Button), {}, starts);
      break;
    case TInput::WindowLeft:
      Line("leave");
      break;
    case TInput::PlayMap:
      MapLines("play ", input.File, starts);
      break;
    case TInput::PadGone:
      Line("pad gone");
      break;
    case TInput::MenuOpened:
      Line("menubar open");
      break;
    case TInput::MenuClosed:
      Line("menubar close");
      break;
  }
}

void TReplayRecorder::Closed() { Line("ok"); }

void TReplayRecorder::Opened(const std::string& path) {
  FlushHeld(MapReads(path));
  MapLines("open ", path);
}

void TReplayRecorder::MapLines(const char* verb, const std::string& path, bool startsGame) {
  std::string carried;
  try {
    carried = ReplayMapLine(path, ReadWholeFile(path, kEmbeddedMapCap)) + "\n";
  } catch (const std::exception&) {
    // The game will say what is wrong with it; the replay looks for it on disk.
  }
  if (path.find('\n') != std::string::npos) return;
  Line(verb + path, carried, startsGame);
}

void TReplayRecorder::Cancelled() { Line("cancel"); }

void TReplayRecorder::Named(const std::string& before, const std::string& name) {
  std::string lines;
  // The box starts with the last name; the runner's may start otherwise.
  for (std::size_t i = 0; i < std::max<std::size_t>(before.size(), 8); ++i)
    lines += "key BACKSPACE\n";
  if (!name.empty()) lines += "type " + name + "\n";
  Line(lines + "ok");
}

void TReplayRecorder::FileWritten(const std::string& name) {
  if (name == kTableFileName && !index_.empty())
    NoteTableEntry(index_, game_.Table.MyName, game_.Hero.Score, file_, games_);
}

void TReplayRecorder::Finish(std::int32_t score) {
  if (finished_) return;
  finished_ = true;
  FlushHeld(false);
  if (played_) {
    Write("# final score: " + std::to_string(score) + "\n");
    return;
  }
  if (out_) std::fclose(out_);
  out_ = nullptr;
  std::error_code ec;
  std::filesystem::remove(file_, ec);
}
