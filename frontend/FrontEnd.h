#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/KeyBindings.h"
#include "core/game/Input.h"
#include "core/game/Keys.h"
#include "core/text/Text.h"

class TGame;

// What the window and the page decide alike, between their platform's events
// and the game: each input reaches TGame::Feed at the time now the host keeps.
namespace frontend {

// A key in the game's screen: a menu short cut runs its item, any other key
// is the hero's, both as the player's own keys have them.
void Key(TGame& game, TKey key, TShiftState shift, std::int64_t now,
         const TKeyBindings& bindings = TKeyBindings::Arrows());
// A controller's button; the host keeps it away while a window of its own is open.
void PadPress(TGame& game, TPadButton button, std::int64_t now);
// What stands over the game's screen as a controller's button comes: Other is
// any other window of the host's, or its menu held open.
enum class TOver { Nothing, MessageBox, Other };
enum class TPadGoes { Game, AnswersMessage, Nowhere };
// A answers a message box as Enter does and goes nowhere else (the game takes
// no A); the other buttons go to the game (PadPress) when nothing is over it.
TPadGoes WherePadGoes(TPadButton button, TOver over);
// A press at the picture's pixel (x, y) released at (x2, y2): a click only when
// both are over the same thing.
void Click(TGame& game, int x, int y, int x2, int y2, std::int64_t now);
// The player left the game's screen (another window, the page hidden).
void Left(TGame& game, std::int64_t now);
// A controller was pulled out: the game decides what it stops (play in the
// middle of it waits for the player).
void ControllerGone(TGame& game, std::int64_t now);

// Once a replay opened, before it shows: the game behind it waits, paused,
// until the player is back. A refused replay leaves the game as it was.
void PauseForReplay(TGame& game, std::int64_t now);
// Opens the replay called name by open; the message that refuses it when open
// raises, none when it opened.
std::optional<TText> OpenReplay(const std::string& name, const std::function<void()>& open);

}  // namespace frontend
