#include "frontend/FrontEnd.h"

#include <exception>

#include "app/Menu.h"
#include "core/Errors.h"
#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "view/Language.h"

namespace frontend {

void Key(TGame& game, TKey key, TShiftState shift, std::int64_t now, const TKeyBindings& bindings) {
  FeedKey(game, key, shift, now, bindings);
}

void PadPress(TGame& game, TPadButton button, std::int64_t now) {
  game.Feed(TInput::PadPress(button), now);
}

TPadGoes WherePadGoes(TPadButton button, TOver over) {
  if (button == TPadButton::A)
    return over == TOver::MessageBox ? TPadGoes::AnswersMessage : TPadGoes::Nowhere;
  return over == TOver::Nothing ? TPadGoes::Game : TPadGoes::Nowhere;
}

void Click(TGame& game, int x, int y, int x2, int y2, std::int64_t now) {
  const int thing = game.ThingAt(x, y);
  if (thing == TGame::kNothingThere || thing != game.ThingAt(x2, y2)) return;
  game.Feed(TInput::ClickAt(x2, y2), now);
}

void Left(TGame& game, std::int64_t now) { game.Feed(TInput::Left(), now); }

void ControllerGone(TGame& game, std::int64_t now) { game.Feed(TInput::PadPulledOut(), now); }

void PauseForReplay(TGame& game, std::int64_t now) {
  if (!game.Paused) game.Feed(TInput::Run(TCommand::Pause), now);
}

std::optional<TText> OpenReplay(const std::string& name, const std::function<void()>& open) {
  try {
    open();
  } catch (const EGameError& error) {
    return TText(texts::kReplayRefused, {name, Shown(error.Message())});
  } catch (const std::exception& error) {
    return TText(texts::kReplayRefused, {name, error.what()});
  }
  return std::nullopt;
}

}  // namespace frontend
