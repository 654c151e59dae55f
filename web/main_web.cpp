// The page's side of the game: the runner's session, either playing a script
// on virtual time (the page as a second runner) or on the page's clock with the
// player's keys.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameFolders.h"
#include "app/Pad.h"
#include "core/Errors.h"
#include "core/files/FileCaps.h"
#include "core/files/Files.h"
#include "core/game/Game.h"
#include "core/game/Input.h"
#include "core/game/State.h"
#include "core/records/TabulkaNej.h"
#include "core/text/Texts.h"
#include "frontend/FrontEnd.h"
#include "frontend/Stick.h"
#include "session/RunScriptOrReplay.h"
#include "session/replay/GameOfReplay.h"
#include "session/replay/GhostTrack.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/ReplayFolder.h"
#include "session/script/Script.h"
#include "session/script/Session.h"
#include "view/Language.h"
#include "view/Startup.h"
#include "web/IdleReplays.h"
#include "web/PageHelp.h"
#include "web/PageMenu.h"
#include "web/PagePicture.h"
#include "web/PageReplay.h"
#include "web/PageSession.h"
#include "web/PageTexts.h"
#include "web/PageWaves.h"
#include "web/Uploads.h"

namespace {

// The page's copy of the game folder, preloaded into the virtual file system.
constexpr const char* kGameFolder = "/game";

std::string result;
std::unique_ptr<PageSession> session;
std::unique_ptr<PagePicture> picture;
// A replay the player watches, in place of the game until they leave it.
std::unique_ptr<PageReplay> watched;
TImage shot;
// The ghost the player races, off by default: the world table's best of the
// board being played when the page has it, else the player's own best; taken
// again when the table's best changes.
bool racesGhost = false;
TGhostOfBest ghost;
std::optional<TGhostTrack> worldBest;
// Each controller's stick, by the browser's index.
std::map<int, TStick> sticks;
// What hltavec_frame answers: the picture's bytes, how many areas changed, and
// each area's left, top, width and height.
std::vector<std::int32_t> frame;

void ChooseLanguage(const char* code) {
  SetLanguage(LanguageFromCode(code ? code : "").value_or(TLanguage::Czech));
}

// The files the script's shot lines name, in order; the page reads those written.
nlohmann::json ShotFiles(const std::string& script) {
  nlohmann::json files = nlohmann::json::array();
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    const auto parsed = headless::ParseScriptLine(line);
    const auto* command = std::get_if<headless::Command>(&parsed);
    if (command && command->kind == headless::Command::Shot) files.push_back(command->text);
  }
  return files;
}

// What the canvas shows: the replay watched, else the game.
HeadlessSession& OnCanvas() {
  if (watched) return watched->Session();
  return *session;
}

// Where the ghost stands now; never over a replay watched.
std::optional<TGhostStand> GhostNow() {
  if (!racesGhost || watched || !session) return std::nullopt;
  return ghost.Look(session->Game(), session->PageTime(), [] {
    if (worldBest) return worldBest;
    const GameFolders folders{false, kGameFolder, {}};
    return OwnBestTrack(ReplaysFolder(folders), session->Game());
  });
}

// Every game is kept as a replay, in the browser as the table is; where none
// can be written the game goes on without. Once, after the first picture or
// when a window of the start-up waits, whichever comes first.
void BeginRecording() {
  session->BeforeWindow = nullptr;
  const GameFolders folders{false, kGameFolder, {}};
  const std::filesystem::path replays = ReplaysFolder(folders);
  RemoveIdleReplays(replays);
  session->RecordInto(replays, HLTAVEC_VERSION);
  try {
    session->Record(RecordNewGame(replays, session->Game(), session->Clock(), HLTAVEC_VERSION));
  } catch (const EInOutError& error) {
    PageSession::Notice(error.Message());
  }
  const TReplayRecorder* recorder = session->Recorder();
  KeepReplays(replays, ReplayIndexFile(session->Game().Paths()), session->Game().Paths().TableFile,
              100, recorder ? recorder->File() : std::filesystem::path());
}

}  // namespace

extern "C" {

// Plays the script file as hltavec-headless --exe-dir /game --lang LANG does,
// in /game (LANG "" as without --lang); answers {exit, dumps, stderr, shots:
// [FILE...]} as JSON.
EMSCRIPTEN_KEEPALIVE const char* hltavec_run_script(const char* scriptFile, const char* lang) {
  ChooseLanguage(lang);
  std::filesystem::current_path(kGameFolder);
  UnpackPageWaves(std::filesystem::path(kGameFolder) / "sounds");
  std::ifstream file(scriptFile);
  std::stringstream script;
  script << file.rdbuf();
  std::istringstream input(script.str());
  std::ostringstream out, err;
  const int exit =
      RunScriptOrReplay(kGameFolder, input, LanguageFromCode(lang ? lang : ""), out, err);

  nlohmann::json dumps = nlohmann::json::array();
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) dumps.push_back(line);
  result = nlohmann::json{{"exit", exit},
                          {"dumps", dumps},
                          {"stderr", err.str()},
                          // A replay takes no shots: the files its lines name are not read.
                          {"shots", IsReplay(script.str()) ? nlohmann::json::array()
                                                           : ShotFiles(script.str())}}
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return result.c_str();
}

// The game for the player: start-up at the page's time 0; its windows are the
// page's dialogs (PageSession). Answers the runner's exit code for a failed
// start-up (0 when it started) and leaves the message in the result. The
// replay begins with hltavec_record, once the first picture is shown.
EMSCRIPTEN_KEEPALIVE int hltavec_start(const char* lang) {
  ChooseLanguage(lang);
  std::filesystem::current_path(kGameFolder);
  UnpackPageWaves(std::filesystem::path(kGameFolder) / "sounds");
  session = std::make_unique<PageSession>(std::filesystem::path(kGameFolder));
  // A window the start-up opens (a damaged table) has its answers in the replay.
  session->BeforeWindow = BeginRecording;
  picture = std::make_unique<PagePicture>();
  try {
    session->Start();
  } catch (const EStartupError& error) {
    result = Shown(error.Message());
    session.reset();
    return kStartupFailed;
  }
  return 0;
}

// The replay begins, unless a window of the start-up began it. No pixel waits
// on this: the page asks for it after the first picture, before any other call
// of the game's, so that the replay begins where the game did.
EMSCRIPTEN_KEEPALIVE void hltavec_record() {
  if (session && session->BeforeWindow) BeginRecording();
}

// Game time catches up with the page's clock; false once the player has quit.
EMSCRIPTEN_KEEPALIVE int hltavec_tick() {
  if (!session || session->Ended()) return 0;
  session->CatchUp();
  session->NoteEnd();
  return !session->Ended();
}

// A key as the window's key handler takes it.
EMSCRIPTEN_KEEPALIVE void hltavec_key(int key, int shift) {
  if (!hltavec_tick()) return;
  frontend::Key(session->Game(), static_cast<TKey>(key), static_cast<TShiftState>(shift),
                session->Now());
  session->NoteEnd();
}

// The page was hidden or lost the focus: play stops, as the window's default has it.
EMSCRIPTEN_KEEPALIVE void hltavec_left() {
  if (!hltavec_tick()) return;
  frontend::Left(session->Game(), session->Now());
}

// A click on the picture at its pixel (x, y) pressed and (x2, y2) released: the
// window's click when both are over the same thing (it pauses and resumes).
EMSCRIPTEN_KEEPALIVE void hltavec_click(int x, int y, int x2, int y2) {
  if (!hltavec_tick()) return;
  frontend::Click(session->Game(), x, y, x2, y2, session->Now());
}

// A menu of the page's bar or a list of its own opened (held) or closed: the
// game holds meanwhile, as behind the window's menus.
EMSCRIPTEN_KEEPALIVE void hltavec_hold(int held) {
  if (!hltavec_tick()) return;
  session->Game().Feed(held ? TInput::MenuOpen() : TInput::MenuClose(), session->Now());
}

// The player switched the language ("cs", "en"): the game goes on as it was,
// its texts and its picture in the new one from now.
EMSCRIPTEN_KEEPALIVE void hltavec_language(const char* code) {
  ChooseLanguage(code);
  if (!session) return;
  session->ChoosePlate(Language() == TLanguage::English);
  picture = std::make_unique<PagePicture>();
}

// The page's help in the language set last (PageHelp), as JSON.
EMSCRIPTEN_KEEPALIVE const char* hltavec_help() {
  result = PageHelp().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return result.c_str();
}

// The page's own words in the language set last (PageTexts), as JSON.
EMSCRIPTEN_KEEPALIVE const char* hltavec_page_texts() {
  result = PageTexts();
  return result.c_str();
}

// Controller index's first stick at (x, y), each from -kStickFull to
// kStickFull: the button its push presses ("UP" …), "" for none.
EMSCRIPTEN_KEEPALIVE const char* hltavec_stick(int index, int x, int y) {
  const auto pressed = sticks[index].Move(x, y);
  return pressed ? PadButtonName(*pressed) : "";
}

// Where a controller's button ("A", "START" …) goes, with over saying what
// stands over the game (0 nothing, 1 a message box, 2 another of the page's
// windows or its menu): 0 the game (hltavec_pad), 1 it answers the message box
// as Enter does, 2 nowhere. Touches no game, so the page may ask while one of
// the game's windows waits.
EMSCRIPTEN_KEEPALIVE int hltavec_pad_goes(const char* name, int over) {
  const auto button = PadButtonNamed(name);
  if (!button) return 2;
  return static_cast<int>(frontend::WherePadGoes(*button, static_cast<frontend::TOver>(over)));
}

// A controller's button pressed in the game (where hltavec_pad_goes sent it).
EMSCRIPTEN_KEEPALIVE void hltavec_pad(const char* name) {
  const auto button = PadButtonNamed(name);
  if (!button || !hltavec_tick()) return;
  frontend::PadPress(session->Game(), *button, session->Now());
  session->NoteEnd();
}

// The player's controller index was pulled out (FrontEnd's ControllerGone).
EMSCRIPTEN_KEEPALIVE void hltavec_pad_gone(int index) {
  sticks.erase(index);
  if (!hltavec_tick()) return;
  frontend::ControllerGone(session->Game(), session->Now());
}

// A script line in the running game: the player's (a menu item), or a test's when skipsTime, whose
// waits the page's clock skips. 0 when run, else 2 and the runner's message in the result.
EMSCRIPTEN_KEEPALIVE int hltavec_line(const char* line, int skipsTime) {
  if (!hltavec_tick()) return 0;
  try {
    session->RunLine(line, skipsTime != 0);
    session->NoteEnd();
  } catch (const ScriptError& error) {
    result = error.message;
    return 2;
  }
  return 0;
}

// Whether the name entry takes this text.
EMSCRIPTEN_KEEPALIVE int hltavec_storable(const char* name) { return StorableName(name); }

// Whether the file at path, loaded by the player, may become the table
// ("table") or the saved games: {problem, place, why}, problem 0 when it may.
EMSCRIPTEN_KEEPALIVE const char* hltavec_check_upload(const char* kind, const char* path) {
  TUploadCheck check;
  check.Problem = TUploadCheck::TooLarge;
  try {
    const auto bytes = ReadWholeFile(path, kSavesFileCap);
    check = std::string(kind) == "table" ? CheckTableUpload(bytes) : CheckSavesUpload(bytes);
  } catch (const EFileTooLarge&) {
  }
  result =
      nlohmann::json{{"problem", check.Problem}, {"place", check.Place}, {"why", check.Why}}.dump(
          -1, ' ', false, nlohmann::json::error_handler_t::replace);
  return result.c_str();
}

// The player loaded a table ("table") or saved games into the page: the game
// ranks against the table from now. The replay carries the files as the game
// started from them, so it ends here: what follows would play otherwise.
EMSCRIPTEN_KEEPALIVE void hltavec_file_loaded(const char* kind) {
  if (!session) return;
  session->StopRecording();
  if (std::string(kind) == "table") session->Game().Table.LoadTable();
}

// The menu bar as it stands now (PageMenu), as JSON; before start-up in the
// language set last, so that the bar stands complete from the first picture.
EMSCRIPTEN_KEEPALIVE const char* hltavec_menu() {
  result = PageMenu(session ? &session->Game() : nullptr);
  return result.c_str();
}

// The game's state as the runner dumps it, for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* hltavec_dump() {
  result = session
               ? OnCanvas().Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
               : "null";
  return result.c_str();
}

// Changes when the game may look different: a clock event fired or the game
// took an input. The page composes the picture only then.
EMSCRIPTEN_KEEPALIVE double hltavec_changes() {
  if (watched) return double(watched->Progress() + watched->Session().ClockEvents());
  return session ? double(session->ClockEvents() + session->Inputs()) : 0;
}

// Milliseconds until the game's clock next falls due, -1 while it is stopped:
// the page need not look at the game before then unless the player does something.
EMSCRIPTEN_KEEPALIVE double hltavec_until_clock() {
  return session ? double(session->UntilClock()) : -1;
}

// The picture brought up to the game: [address of its R, G, B, A bytes
// (600 x 440), count, then left, top, width, height of each area that changed].
EMSCRIPTEN_KEEPALIVE const std::int32_t* hltavec_frame() {
  if (!session) return nullptr;
  const std::vector<TRect>& changed =
      picture->Update(OnCanvas().Game(), OnCanvas().Pictures(), GhostNow());
  frame = {std::int32_t(reinterpret_cast<std::uintptr_t>(picture->Bytes())),
           std::int32_t(changed.size())};
  for (const TRect& area : changed)
    frame.insert(frame.end(), {area.Left, area.Top, area.Width, area.Height});
  return frame.data();
}

// The player races their own best as a ghost (on 1) or not (0).
EMSCRIPTEN_KEEPALIVE void hltavec_race_ghost(int on) {
  racesGhost = on != 0;
  ghost.Forget();
}

// The board being played, for the world table's best and its boards: {"board": "main" | "map"
// | "", "map": the map file for "map", "games": the games begun}. A new game
// is the page's cue to ask for the board's best again.
EMSCRIPTEN_KEEPALIVE const char* hltavec_played_board() {
  nlohmann::json board = {{"board", ""}, {"map", ""}, {"games", ghost.Games()}};
  if (session) {
    const TGame& game = session->Game();
    const TUnranked unranked = StateOf(game).Unranked;
    if (unranked == TUnranked::No) board["board"] = "main";
    if (unranked == TUnranked::OpenedMap)
      board = {{"board", "map"}, {"map", game.World.MapFile}, {"games", ghost.Games()}};
  }
  result = board.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return result.c_str();
}

// The world table's best of the board being played is the replay in file
// (written by the page as it came), "" for none: the player's own best then.
// 1 when it gave a track; a replay that cannot be played gives none.
EMSCRIPTEN_KEEPALIVE int hltavec_race_world(const char* file) {
  worldBest.reset();
  if (session && file && *file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (in) worldBest = GhostTrackIfAny(text.str(), session->Game().Paths());
  }
  ghost.Retake();
  return worldBest ? 1 : 0;
}

// The picture composed afresh, as the runner's shot: 0xAARRGGBB words, for the
// page's tests.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* hltavec_shot() {
  if (!session) return nullptr;
  shot = OnCanvas().Shot();
  return shot.Pixels.data();
}

// The player watches the replay in file (called name) from game (of the run; 0
// for its start): "" when it plays, else why it cannot, and the game stays as
// it was. The game waits meanwhile.
EMSCRIPTEN_KEEPALIVE const char* hltavec_watch(const char* file, const char* name, int game) {
  if (!session) return "";
  if (const auto refused = frontend::OpenReplay(name, [&] {
        watched = std::make_unique<PageReplay>(ReadReplayFile(file), name, session->Game().Paths());
        if (game > 0) watched->StartAt(game);
      })) {
    watched.reset();
    result = Shown(*refused);
    return result.c_str();
  }
  frontend::PauseForReplay(session->Game(), session->Now());
  picture = std::make_unique<PagePicture>();
  result.clear();
  return result.c_str();
}

// The replay goes on as the page's clock allows; 0 once the player left it.
EMSCRIPTEN_KEEPALIVE int hltavec_watch_pump() { return watched && watched->Pump(); }

// A key while watching (ReplayKeys()), as hltavec_key takes it: 1 when it asks
// for the game being watched as a file (the page's download), else 0.
EMSCRIPTEN_KEEPALIVE int hltavec_watch_key(int key, int shift) {
  if (!watched) return 0;
  const auto done = watched->Key(static_cast<TKey>(key), static_cast<TShiftState>(shift));
  return done == TReplayDoes::SaveGame;
}

// The game being watched as a replay of its own, written to file: {"game": N},
// or {"problem": ...} saying why it cannot be.
EMSCRIPTEN_KEEPALIVE const char* hltavec_watch_game(const char* file) {
  if (!watched) return "";
  nlohmann::json answer;
  const int game = watched->GameNow();
  try {
    const std::string text = ReplayOfGame(watched->Text(), game, session->Game().Paths());
    ReplaceFile(file, std::vector<std::uint8_t>(text.begin(), text.end()));
    answer = {{"game", game}};
  } catch (const EGameError& error) {
    answer = {{"problem", Shown(TText(texts::kGameNotSaved, {Shown(error.Message())}))}};
  } catch (const std::exception& error) {
    answer = {{"problem", Shown(TText(texts::kGameNotSaved, {error.what()}))}};
  }
  result = answer.dump();
  return result.c_str();
}

// What the replay's state line says.
EMSCRIPTEN_KEEPALIVE const char* hltavec_watch_state() {
  result = watched ? Shown(watched->State()) : "";
  return result.c_str();
}

// Back to the game, as it was when the replay began.
EMSCRIPTEN_KEEPALIVE void hltavec_watch_end() {
  watched.reset();
  picture = std::make_unique<PagePicture>();
}
}
