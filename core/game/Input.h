#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/game/Keys.h"

// What the player can ask of the game from its menu or short cuts.
enum class TCommand : std::uint8_t {
  None,
  NewGame,
  Pause,
  OpenMap,
  Editor,
  WatchReplay,
  Save,  // Value: the slot, 1 to 4
  Load,  // Value: the slot
  Quit,
  Sound,  // Value: the sound mode
  Table,
  About,
};

// The buttons of a game controller that the game reads.
enum class TPadButton : std::uint8_t { Up, Down, Left, Right, Start, Back, A };

// Within this long a second press of Back starts a new game.
constexpr std::int64_t kBackTwiceWithinMs = 2000;

// One thing the player did, whichever device it came from.
struct TInput {
  enum TKind : std::uint8_t {
    Key,         // a key for the hero that is no short cut: KeyCode
    Command,     // a menu item or its short cut: Does, Value
    Click,       // a click on the game's picture, at its own pixel: X, Y
    Pad,         // a controller's button: Button
    WindowLeft,  // the player turned to another window
    PlayMap,     // the editor's Play: File
    MenuOpened,  // the menu bar or one of its menus opened
    MenuClosed,  // ... and closed again
    PadGone,     // the player's controller was pulled out
  };
  TKind Kind = Key;
  TKey KeyCode = 0;
  TCommand Does = TCommand::None;
  int Value = 0;
  int X = 0, Y = 0;
  TPadButton Button = TPadButton::A;
  std::string File;

  static TInput HeroKey(TKey key) {
    TInput input;
    input.KeyCode = key;
    return input;
  }
  static TInput Run(TCommand command, int value = 0) {
    TInput input = Of(Command);
    input.Does = command;
    input.Value = value;
    return input;
  }
  static TInput ClickAt(int x, int y) {
    TInput input = Of(Click);
    input.X = x;
    input.Y = y;
    return input;
  }
  static TInput PadPress(TPadButton button) {
    TInput input = Of(Pad);
    input.Button = button;
    return input;
  }
  static TInput Left() { return Of(WindowLeft); }
  static TInput MenuOpen() { return Of(MenuOpened); }
  static TInput MenuClose() { return Of(MenuClosed); }
  static TInput PadPulledOut() { return Of(PadGone); }
  static TInput Play(std::string file) {
    TInput input = Of(PlayMap);
    input.File = std::move(file);
    return input;
  }

 private:
  static TInput Of(TKind kind) {
    TInput input;
    input.Kind = kind;
    return input;
  }
};
