// The player's input, whichever device it came from.
#include "core/game/Game.h"

bool TGame::Feed(const TInput& input, std::int64_t time) {
  clock_.AdvanceTo(time);
  events_.InputTaken(input, Time());
  bool done = input.Kind != TInput::PlayMap;
  Handle([&] {
    switch (input.Kind) {
      case TInput::Key:
        KeyPressed(input.KeyCode);
        break;
      case TInput::Command:
        Run(input.Does, input.Value);
        break;
      case TInput::Click:
        Click(input.X, input.Y);
        break;
      case TInput::Pad:
        PadPressed(input.Button);
        break;
      case TInput::WindowLeft:
        WindowLeft();
        break;
      case TInput::PlayMap:
        done = PlayMapFile(input.File);
        break;
      case TInput::MenuOpened:
        HeldByMenu = true;
        break;
      case TInput::MenuClosed:
        HeldByMenu = false;
        break;
      case TInput::PadGone:
        PadPulledOut();
        break;
    }
  });
  return done;
}

void TGame::Run(TCommand command, int value) {
  switch (command) {
    case TCommand::None:
      break;
    case TCommand::NewGame:
      NewGame();
      break;
    case TCommand::Pause:
      TogglePause();
      break;
    case TCommand::OpenMap:
      OpenMap();
      break;
    case TCommand::Editor:
      OpenEditor();
      break;
    case TCommand::WatchReplay:
      WatchReplay();
      break;
    case TCommand::Save:
      Save(value);
      break;
    case TCommand::Load:
      Load(value);
      break;
    case TCommand::Quit:
      Quit();
      break;
    case TCommand::Sound:
      SetSoundMode(std::uint8_t(value));
      break;
    case TCommand::Table:
      ShowTable();
      break;
    case TCommand::About:
      ShowAbout();
      break;
  }
}

// The d-pad steers as the arrow keys do, Start pauses and resumes as F3 does,
// and Back starts a new game as F2 does, but only when pressed twice within
// two seconds of game time, so that a stray press on the sofa never ends a game.
void TGame::PadPressed(TPadButton button) {
  switch (button) {
    case TPadButton::Up:
      KeyPressed(vk::Up);
      break;
    case TPadButton::Down:
      KeyPressed(vk::Down);
      break;
    case TPadButton::Left:
      KeyPressed(vk::Left);
      break;
    case TPadButton::Right:
      KeyPressed(vk::Right);
      break;
    case TPadButton::Start:
      TogglePause();
      break;
    case TPadButton::Back:
      if (BackStartsNewGame()) {
        lastBack_.reset();
        NewGame();
      } else {
        lastBack_ = Time();
      }
      break;
    case TPadButton::A:
      break;  // it answers the game's message boxes only
  }
}

void TGame::KeyPressed(TKey key) {
  Hero.KeyPressed(key);
  if (World.Timer.Interval() != kPlayInterval) RunTimerHandler();
}

void TGame::Click(int x, int y) {
  if (ThingAt(x, y) != kNothingThere) TogglePause();
}

int TGame::ThingAt(int x, int y) const {
  if (x < 0 || x >= kPictureWidth || y < kStripHeight || y >= kPictureHeight) return kNothingThere;
  if (GameOverShown && kGameOverPlate.Contains(x, y)) return kNothingThere;
  auto hits = [&](const TPotvora& creature) {
    return creature.Picture.Kind != TPicture::None &&
           TRect{creature.Left, creature.Top, kCellSize, kCellSize}.Contains(x, y);
  };
  // The topmost first: the hero above the robots, robot 4 above robot 1.
  if (hits(Hero)) return 0;
  for (int n = 4; n >= 1; --n)
    if (hits(Roboti.Robots[n])) return n;
  return 5 + (y - kStripHeight) / kCellSize * kCols + x / kCellSize;
}

bool TGame::InPlay() const {
  return !Paused && World.Timer.Enabled() && World.Timer.Handler() == TTimerHandler::Tick &&
         !World.Timer.Running;
}

// Only play stops: the get-ready wait waits anyway, and a tick that opened a
// window of its own goes on when it closes.
void TGame::WindowLeft() {
  if (!InPlay()) return;
  TogglePause();
  PausedOnLeave = true;
}

void TGame::PadPulledOut() {
  if (InPlay()) TogglePause();
}
