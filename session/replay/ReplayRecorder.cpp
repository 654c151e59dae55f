#include "session/replay/ReplayRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "app/Menu.h"
#include "app/Pad.h"
#include "core/board/MapFile.h"
#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/game/Game.h"
#include "core/game/GameClock.h"
#include "core/text/Texts.h"
#include "session/replay/ReplayFolder.h"

namespace {

std::string MenuLine(TCommand command, int value) {
  for (const TMenuItem& item : MainMenu())
    if (item.Kind != TMenuItem::Submenu && item.Does == command &&
        (item.Value == value ||
         (command != TCommand::Save && command != TCommand::Load && command != TCommand::Sound)))
      return "menu " + item.Name;
  return {};
}

const char* WriteFailure() {
  switch (errno) {
    case ENOSPC:
    case EDQUOT:
      return texts::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return texts::kFolderReadOnly;
    default:
      return texts::kFileNotWritten;
  }
}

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
  const auto named = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                  [key](const auto& name) { return name.first == key; });
  // A lone digit would be that digit's key: a code under 10 has two.
  const std::string code = named != std::end(kKeyNames) ? named->second
                           : key < 10                   ? "0" + std::to_string(key)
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
  out_ = std::make_unique<TGrowingFile>(file);
  written_ = clock.Now();
  events_ = clock.Events();
  if (!out_->Append(ReplayHeaderText(header) + Marker())) {
    const char* why = WriteFailure();
    out_->Remove();
    throw EFileNotCreated(TText(texts::kCannotWriteFile, {file.generic_string(), why}), why, false);
  }
  headerSize_ = out_->Size();
}

std::string TReplayRecorder::Marker() {
  linesInGame_ = 0;
  return "# game " + std::to_string(++games_) + "\n";
}

TReplayRecorder::~TReplayRecorder() = default;

void TReplayRecorder::Write(const std::string& text) {
  if (!out_) return;
  if (!out_->Append(text)) return Lose();
  // A game that has ended is on the disk before the player leaves it.
  if (game_.Hero.Lives < 0 && !endSynced_) {
    endSynced_ = true;
    Sync();
  }
}

void TReplayRecorder::Sync() {
  if (out_ && !out_->Sync()) Lose();
}

// A full disk or a folder gone read-only ends the replay, never the game.
void TReplayRecorder::Lose() {
  const char* why = WriteFailure();
  // What was written is whole lines, kept as far as the disk takes them; a
  // replay of nothing but its header is none.
  if (out_->Size() <= headerSize_)
    out_->Remove();
  else
    out_->Sync();
  out_.reset();
  if (Lost) Lost(TText(texts::kReplayNotWritten, {why}));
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
  if (startsGame) StartGame(text);
  Write(text + before + command + "\n");
  ++linesInGame_;
}

void TReplayRecorder::StartGame(std::string& text) {
  // The game before it has ended.
  Sync();
  endSynced_ = false;
  // A replay that begins with the input starting its game has its marker already.
  if (linesInGame_ > 0) text += Marker();
}

void TReplayRecorder::FlushHeld(bool startsGame) {
  if (heldLine_.empty()) return;
  std::string text = heldWait_;
  if (startsGame) StartGame(text);
  text += heldLine_ + "\n";
  heldWait_.clear();
  heldLine_.clear();
  Write(text);
  ++linesInGame_;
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

bool CommandPlays(TCommand command) {
  static const TCommand kLooks[] = {TCommand::None,  TCommand::Pause, TCommand::Sound,
                                    TCommand::Table, TCommand::About, TCommand::WatchReplay,
                                    TCommand::Quit};
  return std::find(std::begin(kLooks), std::end(kLooks), command) == std::end(kLooks);
}

void TReplayRecorder::Input(const TInput& input) {
  if (input.Kind != TInput::Command && input.Kind != TInput::WindowLeft &&
      input.Kind != TInput::MenuOpened && input.Kind != TInput::MenuClosed &&
      input.Kind != TInput::PadGone)
    played_ = true;
  else if (input.Kind == TInput::Command && CommandPlays(input.Does))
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
    case TInput::Click:
      Line("click at " + std::to_string(input.X) + " " + std::to_string(input.Y));
      break;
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
  // The map goes by its name alone, never by the folders above it, and with
  // its bytes; one the game cannot read goes as no bytes, which the game
  // refuses as it refused this one.
  const std::string name = std::filesystem::path(path).filename().string();
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(path, kMapFileCap);
  } catch (const std::exception&) {
  }
  if (name.empty() || name.find('\n') != std::string::npos) return;
  Line(verb + name, ReplayMapLine(name, bytes) + "\n", startsGame);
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
  if (name != kTableFileName || index_.empty()) return;
  // The index never names a replay that a power cut could leave short of its record.
  Sync();
  if (out_) NoteTableEntry(index_, game_.Table.MyName, game_.Hero.Score, file_, games_);
}

void TReplayRecorder::GameEnded() {
  FlushHeld(false);
  if (const std::string wait = WaitLine(); !wait.empty()) Write(wait);
}

void TReplayRecorder::Finish(std::int32_t score) {
  if (finished_) return;
  finished_ = true;
  FlushHeld(false);
  if (!out_) return;
  if (played_) {
    Write("# final score: " + std::to_string(score) + "\n");
    Sync();
    return;
  }
  out_->Remove();
  out_.reset();
}
