// A controller through SDL's own joystick path, with a virtual controller.
#include <SDL.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"
#include "window/Gamepad.h"

namespace {

using namespace test;

// A standard controller that SDL sees plugged in, with buttons the test presses.
class VirtualController {
 public:
  VirtualController() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
  }
  ~VirtualController() { Unplug(); }
  bool Plugged() const { return joystick_ != nullptr; }
  void Set(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Push(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
  }
  void Unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST(Gamepad, AControllerSteersPausesAndPausesWhenPulledOut) {
  Game game({kJunction});
  game.Run({"wait 5000"});
  TGamepad pad(Core());
  int handled = 0;
  pad.Handled = [&] { ++handled; };
  VirtualController controller;
  ASSERT_TRUE(controller.Plugged()) << SDL_GetError();
  pad.Poll();
  ASSERT_EQ(pad.Connected(), 1);

  controller.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad.Poll();
  EXPECT_EQ(Core().Hero.LastKey, vk::Left);
  controller.Set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  // The stick counts along its main axis, past its dead zone.
  controller.Push(SDL_CONTROLLER_AXIS_LEFTY, 3000);
  pad.Poll();
  EXPECT_EQ(Core().Hero.LastKey, vk::Left);
  controller.Push(SDL_CONTROLLER_AXIS_LEFTX, -9000);
  controller.Push(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  pad.Poll();
  EXPECT_EQ(Core().Hero.LastKey, vk::Down);

  controller.Set(SDL_CONTROLLER_BUTTON_START, true);
  pad.Poll();
  EXPECT_TRUE(Core().Paused);
  controller.Set(SDL_CONTROLLER_BUTTON_START, false);
  pad.Poll();
  controller.Set(SDL_CONTROLLER_BUTTON_START, true);
  pad.Poll();
  EXPECT_FALSE(Core().Paused);
  EXPECT_GE(handled, 4);

  controller.Unplug();
  pad.Poll();
  EXPECT_EQ(pad.Connected(), 0);
  EXPECT_TRUE(Core().Paused);
}

// A answers the message box that stands over the game, as Enter does; no
// other button goes past it to the game.
TEST(Gamepad, AAnswersAMessageBoxAndNoOtherButtonGoesPastIt) {
  Game game({kJunction});
  game.Run({"wait 5000"});
  TGamepad pad(Core());
  VirtualController controller;
  ASSERT_TRUE(controller.Plugged()) << SDL_GetError();
  pad.Poll();
  QMessageBox box(QMessageBox::Information, "Hltavec", "?", QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeModalWidget(), &box);
  const bool paused = Core().Paused;
  for (const auto button : {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_DPAD_LEFT}) {
    controller.Set(button, true);
    pad.Poll();
    controller.Set(button, false);
    pad.Poll();
  }
  EXPECT_EQ(Core().Paused, paused);
  EXPECT_NE(Core().Hero.LastKey, vk::Left);
  EXPECT_TRUE(box.isVisible());
  controller.Set(SDL_CONTROLLER_BUTTON_A, true);
  pad.Poll();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), QMessageBox::Ok);
}

}  // namespace
