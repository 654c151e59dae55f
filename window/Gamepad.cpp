#include "window/Gamepad.h"

#include <SDL.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "core/game/Game.h"
#include "frontend/FrontEnd.h"
#include "window/SdlLibrary.h"
#include "window/WallTime.h"

namespace {

constexpr int kPlayingPollMs = 16;
constexpr int kPausedPollMs = 250;

std::optional<TPadButton> ButtonOf(std::uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return TPadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return TPadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return TPadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return TPadButton::Right;
    case SDL_CONTROLLER_BUTTON_START:
      return TPadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return TPadButton::Back;
    case SDL_CONTROLLER_BUTTON_A:
      return TPadButton::A;
    default:
      return std::nullopt;
  }
}

std::optional<TPadButton> HatWay(std::uint8_t hat) {
  if (hat & SDL_HAT_UP) return TPadButton::Up;
  if (hat & SDL_HAT_DOWN) return TPadButton::Down;
  if (hat & SDL_HAT_LEFT) return TPadButton::Left;
  if (hat & SDL_HAT_RIGHT) return TPadButton::Right;
  return std::nullopt;
}

}  // namespace

TGamepad::TGamepad(TGame& game) : game_(game) {
  sdl_ = Sdl();
  if (!sdl_) return;
  // No SDL window will ever have the focus, so events come regardless of it.
  sdl_->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  ready_ = sdl_->InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!ready_) return;
  poll_.setTimerType(Qt::CoarseTimer);
  QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
  // A controller plugged in makes a device node: only then is SDL asked.
  if (devicesFolder_.addPath("/dev/input"))
    QObject::connect(&devicesFolder_, &QFileSystemWatcher::directoryChanged, [this] {
      Poll();
      // The node's permissions may come a moment after it.
      QTimer::singleShot(500, &poll_, [this] { Poll(); });
    });
  Poll();
}

TGamepad::~TGamepad() {
  if (!ready_) return;
  for (auto& [instance, device] : devices_) Release(device);
  sdl_->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void TGamepad::Poll() {
  if (!ready_) return;
  SDL_Event event;
  sdl_->PumpEvents();
  while (sdl_->PeepEvents(&event, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE) >
         0)
    Handle(event);
  // Nothing else of SDL's is ours to read.
  sdl_->FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Schedule();
}

void TGamepad::Schedule() {
  if (devices_.empty()) {
    poll_.stop();
    return;
  }
  const int interval = game_.InPlay() ? kPlayingPollMs : kPausedPollMs;
  if (!poll_.isActive() || poll_.interval() != interval) poll_.start(interval);
}

void TGamepad::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_JOYDEVICEADDED:
      Open(event.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      Close(event.jdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (auto button = ButtonOf(event.cbutton.button)) Press(*button);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      auto found = devices_.find(event.caxis.which);
      if (found == devices_.end() || !found->second.controller) break;
      SDL_GameController* controller = found->second.controller;
      Steer(found->second,
            StickWay(sdl_->GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                     sdl_->GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY)));
      break;
    }
    case SDL_JOYHATMOTION: {
      auto found = devices_.find(event.jhat.which);
      if (found != devices_.end() && !found->second.controller)
        Steer(found->second, HatWay(event.jhat.value));
      break;
    }
    case SDL_JOYAXISMOTION: {
      auto found = devices_.find(event.jaxis.which);
      if (found == devices_.end() || found->second.controller) break;
      SDL_Joystick* joystick = found->second.joystick;
      Steer(found->second,
            StickWay(sdl_->JoystickGetAxis(joystick, 0), sdl_->JoystickGetAxis(joystick, 1)));
      break;
    }
    default:
      break;
  }
}

// A controller SDL knows is read by its buttons' meaning; any other joystick
// steers with its hat or its first stick.
void TGamepad::Open(int index) {
  Device device;
  if (sdl_->IsGameController(index)) {
    device.controller = sdl_->GameControllerOpen(index);
    if (!device.controller) return;
    device.joystick = sdl_->GameControllerGetJoystick(device.controller);
  } else {
    device.joystick = sdl_->JoystickOpen(index);
    if (!device.joystick) return;
  }
  devices_[sdl_->JoystickInstanceID(device.joystick)] = device;
}

// A controller owns its joystick; a plain joystick is closed as one.
void TGamepad::Release(const Device& device) {
  if (device.controller)
    sdl_->GameControllerClose(device.controller);
  else
    sdl_->JoystickClose(device.joystick);
}

void TGamepad::Close(int instance) {
  auto found = devices_.find(instance);
  if (found == devices_.end()) return;
  Release(found->second);
  devices_.erase(found);
  frontend::ControllerGone(game_, InputTime());
  if (Handled) Handled();
}

void TGamepad::Steer(Device& device, std::optional<TPadButton> way) {
  if (const auto pressed = device.stick.Push(way)) Press(*pressed);
}

void TGamepad::Press(TPadButton button) {
  QWidget* window = QApplication::activeModalWidget();
  auto* box = qobject_cast<QMessageBox*>(window);
  const frontend::TOver over = box                          ? frontend::TOver::MessageBox
                               : window || (Held && Held()) ? frontend::TOver::Other
                                                            : frontend::TOver::Nothing;
  switch (frontend::WherePadGoes(button, over)) {
    case frontend::TPadGoes::AnswersMessage:
      box->defaultButton() ? box->defaultButton()->click() : box->accept();
      break;
    case frontend::TPadGoes::Game:
      frontend::PadPress(game_, button, InputTime());
      if (Handled) Handled();
      break;
    case frontend::TPadGoes::Nowhere:
      break;
  }
}
