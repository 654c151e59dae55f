#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/board/World.h"
#include "core/creatures/Hltavec.h"
#include "core/creatures/Roboti.h"
#include "core/files/Files.h"
#include "core/game/Events.h"
#include "core/game/GameClock.h"
#include "core/game/GameData.h"
#include "core/game/Input.h"
#include "core/game/Keys.h"
#include "core/records/TabulkaNej.h"

// Where the game's files are.
struct TGamePaths {
  std::filesystem::path ExeDir;     // the game folder: maps/ (and the pictures, for the window)
  std::filesystem::path TableFile;  // sources/HiScore.dat
  std::filesystem::path SavesFile;  // sources/saves.sav
  // Where images/cursor.cur and images/Life.bmp are read from; empty for the
  // working directory.
  std::filesystem::path WorkDir;
  // Where the maps, the table and the saves are read and written; none for the disk.
  TFileStore* Files = nullptr;

  TFileStore& Store() const { return Files ? *Files : DiskFiles(); }
};

inline constexpr const char* kTableFileName = "sources/HiScore.dat";
inline constexpr const char* kSavesFileName = "sources/saves.sav";

enum TSoundMode : std::uint8_t { kNoSound = 0, kWaveSound = 1, kSpeakerSound = 2 };
constexpr int kSaveSlots = 4;

// The whole game: the board and its clock, the hero, the robots, the
// high-score table, and what the player can do to them. It draws nothing and
// owns no window; it tells its TGameEvents what happened and what to ask.
class TGame {
 public:
  TGame(TGameEvents& events, TGamePaths paths);
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  TWorld World;
  THltavec Hero;
  TRoboti Roboti;
  TTabulkaNej Table;

  std::uint8_t SoundMode = kWaveSound;
  // The pause is this flag; the menu's caption follows it.
  bool Paused = false;
  // The pause came from the player turning to another window, not from a key or a click.
  bool PausedOnLeave = false;
  // The menu bar or one of its menus is open: the clock's events do nothing, so
  // nothing moves behind it; the pause stays as it was, and when the menu
  // closes play goes on where it stood.
  bool HeldByMenu = false;
  bool NewRecordShown = false;  // the badge: the score beats the best entry
  bool GameOverShown = false;
  // The creatures exist: the window was created and the first level started.
  bool Created = false;

  TGameEvents& Events() { return events_; }
  const TGamePaths& Paths() const { return paths_; }
  bool LifeIconShown(int icon) const { return Created && Hero.Lives >= icon; }

  // Start-up in the game's order: the decorations, the cursor (a message when
  // it is missing), the life icon, the hero, the sounds, the robots, the
  // tiles; then the creatures take their places, the first level begins, and
  // the table is read. Raises EStartupError naming what stopped it.
  void Start(TGameData& data);
  // The creatures and the first level without the files of a start-up.
  void Create();

  // The one door of the player's input: the window's keys, clicks and menu,
  // the controller, the editor's Play and the runner's script all come in
  // here, with the game time they came at (the window's wall clock, the
  // runner's virtual one). Time first passes to then: a tick due at the same
  // millisecond fires before the input, as a replay's wait before the input's
  // line lets it. The events see each input with its game time before the game
  // acts on it; an error goes to the error report. False when the input could
  // not do what it asked (a map the game refused).
  bool Feed(const TInput& input, std::int64_t time);

  // What the player does, as Feed runs it.
  void NewGame();      // Hra → Nová, F2
  void TogglePause();  // Hra → Pause, F3, a click on the board
  void OpenMap();      // Hra → Otevřít, F4
  // Open without its dialog: an unranked game on file, as if it had been chosen.
  // A map the game refuses is reported and changes nothing; then it answers false.
  bool OpenMapFile(const std::string& file);
  // The editor's Play: the map opened as above, and the game runs at once.
  bool PlayMapFile(const std::string& file);
  void OpenEditor();   // Hra → Editor map: the game waits meanwhile
  void WatchReplay();  // Hra → Přehrát záznam: the game waits, paused, meanwhile
  void Save(int slot);
  void Load(int slot);
  // What a slot of the saves file holds, for its menu item: read afresh, since
  // another copy of the game may have saved meanwhile. Nothing for a slot not
  // saved yet or not readable.
  struct TSlotHolds {
    std::int32_t Level = 0;  // -1 for a map opened by hand
    std::int32_t Score = 0;
  };
  std::optional<TSlotHolds> SlotHolds(int slot) const;
  void Quit();
  void SetSoundMode(std::uint8_t mode);
  void ShowTable();  // Info → Tabulka; also the end of a game with a record
  void ShowAbout();  // Info → O aplikaci
  // A key for the hero; any key also ends the get-ready wait, paused or not.
  void KeyPressed(TKey key);
  // A click at the game's own pixel: on the board, on a creature or a cell,
  // it pauses or resumes; on the strip or the game-over plate it does nothing.
  void Click(int x, int y);
  // The player turned to another window, with the window set to pause then:
  // play stops; a wait, a pause or a held game stays as it is.
  void WindowLeft();
  // The player's controller was pulled out: play stops, since the player may
  // have no other way to steer; anything else stays as it is.
  void PadPulledOut();

  // What a click at the game's own pixel meets: the hero (0), robot 1 to 4,
  // 5 + the cell's index, or kNothingThere.
  int ThingAt(int x, int y) const;
  static constexpr int kNothingThere = -1;
  // The hero runs: not paused, not waiting to get ready, no handler holding the game.
  bool InPlay() const;
  // A press of the controller's Back now would start a new game: the second within the time.
  bool BackStartsNewGame() const { return lastBack_ && Time() - *lastBack_ <= kBackTwiceWithinMs; }

  // Game time in milliseconds: it follows what whoever shows the game says
  // with AdvanceTo and Feed, and the sleeps and tones that hold the game; it
  // never goes back.
  std::int64_t Time() const { return clock_.Now(); }
  // The time is now time: every tick due by then fires, in order, each at its
  // own time on the clock's grid.
  void AdvanceTo(std::int64_t time) { clock_.AdvanceTo(time); }
  // When whoever shows the game must next call AdvanceTo; nothing while no
  // tick can come (stopped, held by its running handler, or changing nothing).
  std::optional<std::int64_t> NextDue() const { return clock_.NextDue(); }
  const TGameClock& Clock() const { return clock_; }

  // The clock fell due: its handler runs, unless the menu holds the game.
  void TimerFired();
  // A tick would change nothing: play with every creature frozen, as after a
  // game over. Whoever keeps the time need not wake for it.
  bool TickMovesNothing() const;

  // The table: asks for the name, ranks the score and writes the file,
  // telling the player when the file cannot be written.
  void ZaradNovyRekord(std::int32_t score);
  void SaveTable();
  void ReadTable();

  // Runs a handler; an error that escapes it goes to the error report.
  void Handle(const std::function<void()>& handler);

 private:
  void Run(TCommand command, int value);
  void PadPressed(TPadButton button);

  // The level flow.
  void GetReady(int interval);
  void EndReady();
  void Tick();
  void CheckRecord();
  void PlayEatSound();
  void PlayKillSound();
  void LifeLost();
  void GameOver();
  // True when a level began: a map was read and the creatures stand on its
  // start cells. Otherwise the board is as it was and the player was told.
  bool NextLevel();
  // Runs the clock's handler at once, as a key does during the get-ready wait.
  void RunTimerHandler();
  void TellTableWrite(TTableWrite outcome);
  // A tone or a sleep holds the game: its time passes on the clock.
  void Beep(int frequency, int milliseconds);
  void Sleep(int milliseconds);

  bool ReplayOpenedMap();
  bool StartOpenedMap(const std::string& file, bool paused);
  void LoadNumberedLevel();
  void ShowPausing(void (TGameEvents::*window)());

  TGameEvents& events_;
  TGamePaths paths_;
  TGameClock clock_{*this};
  std::optional<std::int64_t> lastBack_;  // when Back was pressed once
};
