#include "web/PageSession.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "core/text/Texts.h"
#include "session/replay/GameOfReplay.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/ReplayFolder.h"
#include "view/Language.h"

namespace {

// The page opens its dialog for the window the game opens now.
EM_JS(void, page_open_window, (const char* json),
      { Module.hltavecOpenWindow(JSON.parse(UTF8ToString(json))); });

// What the player did in the open window: "tick" when only the page's clock
// moved, else script lines. The game waits here, the page runs on.
EM_ASYNC_JS(int, page_answer, (char* buffer, int size), {
  const text = await new Promise(Module.hltavecAwaitAnswer);
  stringToUTF8(text, buffer, size);
  return lengthBytesUTF8(text);
});

EM_JS(void, page_file_written, (const char* name),
      { Module.hltavecFileWritten(UTF8ToString(name)); });

// The page plays the game's sounds with WebAudio, once the player has
// pressed a key or touched the page, as browsers require.
EM_JS(void, page_sound, (const char* name), { Module.hltavecSound(UTF8ToString(name)); });
EM_JS(void, page_beep, (int frequency, int milliseconds),
      { Module.hltavecBeep(frequency, milliseconds); });

// A line went into the replay: the page has the browser keep it soon.
EM_JS(void, page_replay_written, (), { Module.hltavecReplayWritten(); });

// A game has ended: its replay, alone, for the world table.
EM_JS(void, page_game_over, (const char* replay),
      { Module.hltavecGameOver(UTF8ToString(replay)); });

EM_JS(void, page_notice, (const char* text),
      { document.getElementById('message').textContent = UTF8ToString(text); });

void OpenWindow(const nlohmann::json& window) {
  // Bytes that are not valid UTF-8, as a file or player name may hold, are replaced; by default
  // dump would throw on them.
  page_open_window(window.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

nlohmann::json Window(const char* kind, const char* title) {
  return {{"kind", kind}, {"title", Shown(title)}, {"ok", Shown(texts::kOk)}};
}

}  // namespace

PageSession::PageSession(const std::filesystem::path& gameFolder)
    : HeadlessSession(gameFolder), started_(emscripten_get_now()) {
  NextLine = [this] { return AnswerWindow(); };
}

PageSession::~PageSession() = default;

void PageSession::Notice(const TText& text) { page_notice(Shown(text).c_str()); }

template <class Note>
void PageSession::Recorded(Note note) {
  // Without a recorder nothing is noted and the page is not told of a new line.
  if (!recorder_) return;
  note(*recorder_);
  page_replay_written();
}

std::int64_t PageSession::PageTime() const {
  // Milliseconds since the session began, plus the time that skipping lines have jumped over.
  return std::int64_t(emscripten_get_now() - started_) + ahead_;
}

void PageSession::CatchUp() { Game().AdvanceTo(PageTime()); }

std::int64_t PageSession::UntilClock() {
  const auto due = Game().NextDue();
  return due ? std::max<std::int64_t>(0, *due - PageTime()) : -1;
}

void PageSession::RunLine(const std::string& line, bool skipsTime) {
  CatchUp();
  Run({line});
  // If a line takes the game from 1000 to 1500 while the page stands at 1000, ahead_ grows by 500
  // and the page's time becomes 1500. Otherwise the game would stand still until the page had
  // caught up.
  if (skipsTime) ahead_ += std::max<std::int64_t>(0, Now() - PageTime());
}

bool PageSession::AnswerWindow() {
  if (auto before = std::exchange(BeforeWindow, nullptr)) before();
  std::string answer(4096, '\0');
  const int length = page_answer(answer.data(), int(answer.size()));
  answer.resize(std::min(std::size_t(length), answer.size() - 1));
  if (answer == "tick") {
    CatchUp();
    return true;
  }
  std::vector<std::string> lines;
  std::istringstream text(answer);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  try {
    Run(lines);
  } catch (const ScriptError&) {
    // An answer the window does not take (a file gone meanwhile): it closes
    // as its cancel does, rather than stay open with no dialog on the page.
    if (TopModal()) Run({TopModal()->Kind == "OpenDlg" ? "cancel" : "key ESC"});
  }
  return true;
}

void PageSession::ShowMessage(const TText& text) {
  nlohmann::json window = Window("Message", texts::kTitle);
  window["text"] = Shown(text);
  // The page must have its dialog before the base class runs the window, and the note comes after,
  // once the window has closed.
  OpenWindow(window);
  HeadlessSession::ShowMessage(text);
  Recorded([](TReplayRecorder& replay) { replay.Closed(); });
}

void PageSession::ReportError(const TText& text) {
  nlohmann::json window = Window("Message", texts::kTitle);
  window["text"] = Shown(text);
  window["error"] = true;
  OpenWindow(window);
  HeadlessSession::ReportError(text);
  Recorded([](TReplayRecorder& replay) { replay.Closed(); });
}

std::optional<std::string> PageSession::AskMapFile() {
  nlohmann::json window = Window("OpenDlg", texts::kTitle);
  window["filter"] = Shown(texts::kMapFiles);
  OpenWindow(window);
  const std::optional<std::string> chosen = HeadlessSession::AskMapFile();
  Recorded([&](TReplayRecorder& replay) {
    if (chosen)
      replay.Opened(*chosen);
    else
      replay.Cancelled();
  });
  return chosen;
}

std::string PageSession::AskName(const std::string& name) {
  nlohmann::json window = Window("Rekord", texts::kNameTitle);
  window["label"] = Shown(texts::kNameLabel);
  window["name"] = name;
  OpenWindow(window);
  const std::string typed = HeadlessSession::AskName(name);
  // Both the name offered and the name typed are recorded.
  Recorded([&](TReplayRecorder& replay) { replay.Named(name, typed); });
  return typed;
}

void PageSession::ShowTable() {
  nlohmann::json window = Window("TabulkaNej", texts::kTableTitle);
  const std::vector<std::string> names = Game().Table.jmena(), scores = Game().Table.score();
  nlohmann::json rows = nlohmann::json::array();
  for (std::size_t row = 0; row < std::size_t(kTablePlaces); ++row)
    rows.push_back({Shown(TText(texts::kPlace, {std::to_string(row + 1)})),
                    row < names.size() ? names[row] : "", row < scores.size() ? scores[row] : ""});
  window["rows"] = rows;
  // Each entry's replay, which its Watch plays from the game that made it.
  nlohmann::json replays = nlohmann::json::array();
  const std::filesystem::path folder = ReplaysFolder({false, Game().Paths().ExeDir, {}});
  for (std::size_t row = 0; row < std::size_t(kTablePlaces); ++row) {
    std::optional<TEntryReplay> replay;
    try {
      if (row < names.size() && row < scores.size() && !names[row].empty())
        replay = ReplayOfEntry(folder, ReplayIndexFile(Game().Paths()), names[row],
                               std::stoi(scores[row]));
    } catch (const std::exception&) {
    }
    replays.push_back(
        replay ? nlohmann::json{{"file", replay->File.filename().string()}, {"game", replay->Game}}
               : nlohmann::json());
  }
  window["replays"] = replays;
  OpenWindow(window);
  HeadlessSession::ShowTable();
  Recorded([](TReplayRecorder& replay) { replay.Closed(); });
}

void PageSession::ShowAbout() {
  nlohmann::json window = Window("About", texts::kTitle);
  window["lines"] = {Shown(texts::kAboutVersion), Shown(texts::kAboutNotice),
                     Shown(texts::kAboutAuthors)};
  OpenWindow(window);
  HeadlessSession::ShowAbout();
  Recorded([](TReplayRecorder& replay) { replay.Closed(); });
}

void PageSession::GameEnded() {
  Recorded([](TReplayRecorder& replay) { replay.GameEnded(); });
}

void PageSession::FileWritten(const std::string& name) {
  HeadlessSession::FileWritten(name);
  // Goes to the recorder directly, so the page gets only the file's name below and no notice of a
  // new replay line.
  if (recorder_) recorder_->FileWritten(name);
  page_file_written(name.c_str());
}

void PageSession::SoundStarted(TSound sound) {
  page_sound(sound == TSound::Ham ? "Ham" : "Killed");
}

void PageSession::Beep(int frequency, int milliseconds) {
  page_beep(frequency, milliseconds);
  HeadlessSession::Beep(frequency, milliseconds);
}

void PageSession::RecordInto(std::filesystem::path folder, std::string version) {
  replays_ = std::move(folder);
  version_ = std::move(version);
}

void PageSession::StopRecording() {
  recorder_.reset();
  recordNext_ = true;
}

void PageSession::NoteEnd() {
  if (!recorder_ || Game().Hero.Lives >= 0) return;
  Recorded([&](TReplayRecorder& replay) { replay.Finish(Game().Hero.Score); });
  if (!recorder_) return;
  const auto file = recorder_->File();
  const int game = recorder_->Game();
  StopRecording();
  // A game that would not play the same alone has no replay the world could
  // judge: it stays on the page's own table only.
  try {
    page_game_over(ReplayOfGame(ReadReplayFile(file), game, Game().Paths()).c_str());
  } catch (const std::exception&) {
  }
}

namespace {

// An input after which the game plays from where the runner's start-up and the
// replay's files put it: a new game, a saved one, a map.
bool BeginsGame(const TInput& input) {
  return input.Kind == TInput::PlayMap ||
         (input.Kind == TInput::Command &&
          (input.Does == TCommand::NewGame || input.Does == TCommand::Load ||
           input.Does == TCommand::OpenMap));
}

}  // namespace

void PageSession::InputTaken(const TInput& input, std::int64_t time) {
  ++inputs_;
  if (recordNext_ && !recorder_ && !replays_.empty() && BeginsGame(input)) {
    recordNext_ = false;
    try {
      Record(RecordNewGame(replays_, Game(), Clock(), version_));
    } catch (const EInOutError& error) {
      Notice(error.Message());
    }
  }
  Recorded([&](TReplayRecorder& replay) { replay.Input(input); });
  HeadlessSession::InputTaken(input, time);
}

void PageSession::Quit() {
  HeadlessSession::Quit();
  // Comes after the base class has quit, and closes the replay with the score as it stands then.
  Recorded([&](TReplayRecorder& replay) { replay.Finish(Game().Hero.Score); });
}
