#pragma once

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>

#include "app/Pad.h"
#include "frontend/Stick.h"
#include "window/WallTime.h"

class TGame;
typedef struct _SDL_GameController SDL_GameController;
typedef struct _SDL_Joystick SDL_Joystick;
union SDL_Event;

// Game controllers and joysticks through SDL. Nothing is read while none is
// plugged in: a new device node under /dev/input wakes it. With one plugged in
// it reads the controller often while the game runs and a few times a second
// while it is paused.
class TGamepad {
 public:
  explicit TGamepad(TGame& game);
  ~TGamepad();
  TGamepad(const TGamepad&) = delete;
  TGamepad& operator=(const TGamepad&) = delete;

  // After a button did something: the window follows the game.
  std::function<void()> Handled;
  // The game time of a press that comes now; the wall clock unless the window says.
  std::function<std::int64_t()> InputTime = WallTimeNow;
  // The game is held behind something of the window's (a replay playing): the
  // buttons wait for it.
  std::function<bool()> Held;

  // Reads what SDL has for us: devices that came or went, buttons, sticks.
  void Poll();
  int Connected() const { return int(devices_.size()); }

 private:
  struct Device {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
    TStick stick;  // or its hat
  };
  void Handle(const SDL_Event& event);
  void Open(int index);
  void Close(int instance);
  void Release(const Device& device);
  void Press(TPadButton button);
  void Steer(Device& device, std::optional<TPadButton> way);
  void Schedule();

  TGame& game_;
  std::map<int, Device> devices_;  // by SDL's instance id
  QTimer poll_;
  QFileSystemWatcher devicesFolder_;
  const struct TSdlLibrary* sdl_ = nullptr;
  bool ready_ = false;
};
