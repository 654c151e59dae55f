#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "core/board/World.h"
#include "core/creatures/Hltavec.h"
#include "core/creatures/Roboti.h"
#include "core/game/Events.h"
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
  bool NewRecordShown = false;  // the badge: the score beats the best entry
  bool GameOverShown = false;
  // The creatures exist: the window was created and the first level started.
  bool Created = false;

  TGameEvents& Events() { return events_; }
  const TGamePaths& Paths() const { return paths_; }
  bool LifeIconShown(int icon) const { return Created && Hero.Lives >= icon; }

  // Start-up: the creatures take their places and the first level begins; then
  // the table is read. Each part's errors are the caller's.
  void Create();
  void ReadTable() { Table.LoadTable(); }

  // What the player does. Each is a handler: an error that escapes it goes to
  // the error report and the game goes on.
  void NewGame();      // Hra → Nová, F2
  void TogglePause();  // Hra → Pause, F3, a click on the board
  void OpenMap();      // Hra → Otevřít, F4
  // Open without its dialog: an unranked game on file, as if it had been chosen.
  // A map the game refuses is reported and changes nothing; then it answers false.
  bool OpenMapFile(const std::string& file);
  void OpenEditor();  // Hra → Editor map: the game waits meanwhile
  void Save(int slot);
  void Load(int slot);
  void Quit();
  void SetSoundMode(std::uint8_t mode);
  void ShowTable();  // Info → Tabulka; also the end of a game with a record
  void ShowAbout();  // Info → O aplikaci
  void KeyPressed(TKey key);
  // The clock fell due.
  void TimerFired();

  // The level flow.
  void GetReady(int interval);
  void EndReady();
  void Tick();
  void CheckRecord();
  void LifeLost();
  // True when a level began: a map was read and the creatures stand on its
  // start cells. Otherwise the board is as it was and the player was told.
  bool NextLevel();
  // A tick would change nothing: play with every creature frozen, as after a
  // game over. Whoever keeps the time need not wake for it.
  bool TickMovesNothing() const;
  // Runs the clock's handler at once, as a key does during the get-ready wait.
  void RunTimerHandler();

  // Runs a handler; an error that escapes it goes to the error report.
  void Handle(const std::function<void()>& handler);

 private:
  bool ReplayOpenedMap();
  bool StartOpenedMap(const std::string& file, bool paused);
  void LoadNumberedLevel();
  void ShowPausing(void (TGameEvents::*window)());

  TGameEvents& events_;
  TGamePaths paths_;
};
