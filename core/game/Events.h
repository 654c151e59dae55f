#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/game/Input.h"
#include "core/text/Text.h"

enum class TSound { Ham, Killed };  // eating, dying

// What the game asks of whoever shows it (the window, the runner). The calls
// that open a window return when the player has closed it; meanwhile the game's
// clock keeps running as the player's other windows allow.
class TGameEvents {
 public:
  virtual ~TGameEvents() = default;

  // The game's timer was set anew and its clock restarted: when it next falls
  // due (TGame::NextDue) may have changed, for whoever wakes the game for it.
  virtual void TimerChanged() = 0;
  // Draw now what has changed, before the game holds (a sleep, a tone, a window).
  virtual void PaintNow() = 0;

  virtual void ShowMessage(const TText& text) = 0;
  // An error that no handler caught: shown, and the game goes on.
  virtual void ReportError(const TText& text) = 0;
  // The open-file dialog: the full path chosen, or nothing when cancelled.
  virtual std::optional<std::string> AskMapFile() = 0;
  // The name entry, starting with name; returns what the player typed.
  virtual std::string AskName(const std::string& name) = 0;
  virtual void ShowTable() = 0;
  virtual void ShowAbout() = 0;
  // The map editor's own window, beside the game; nothing where there is none.
  virtual void OpenEditor() {}
  // A replay chosen by the player plays in the window; nothing where there is none.
  virtual void WatchReplay() {}

  // A wave sound; skipped while another sound of the game still plays.
  virtual void PlaySound(TSound sound) = 0;
  // A tone of the PC speaker; returns when it has ended. Its time passes on
  // the game's clock, whether the tone held the host or not.
  virtual void Beep(int frequency, int milliseconds) = 0;
  // Holds the game; nothing is handled meanwhile. Its time passes on the
  // game's clock as the tone's does.
  virtual void Sleep(int milliseconds) = 0;

  // The player's input, at the game time it came, before the game acts on it.
  virtual void InputTaken(const TInput& /*input*/, std::int64_t /*time*/) {}

  // A game began (at start-up, by New, with a map opened or played), before its
  // first level; and it is over, its last life lost and its score final, before
  // the game-over plate and the name entry. The server's judge counts by them.
  virtual void GameBegan() {}
  virtual void GameEnded() {}

  // A short word that what the player asked was done ("Uloženo do Hra 2").
  virtual void Confirm(const TText& /*text*/) {}

  // A data file was written, named as the game names it ("sources/saves.sav").
  virtual void FileWritten(const std::string& name) = 0;
  // The player chose Quit: the program ends at once.
  virtual void Quit() = 0;
};
