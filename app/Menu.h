#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/KeyBindings.h"
#include "core/game/Input.h"
#include "core/game/Keys.h"
#include "core/text/Text.h"

class TGame;

// A menu short cut: a key with its modifiers.
struct TShortCut {
  TKey Key = 0;
  TShiftState Shift = 0;
  bool operator==(const TShortCut&) const = default;
};

// One item of the main menu. The window builds its menus from these, and the
// runner finds them by Name ("Nov1", "Hra11", "abulka1": the names its scripts use).
struct TMenuItem {
  enum TKind { Submenu, Command, SoundChoice, Separator };
  std::string Name;
  std::string Parent;  // the Name of the menu it stands in; "" for the menu bar
  TKind Kind = Command;
  // As it always stands, with "&" before the access key; a slot's has its
  // number for %1, and the slots' and the pause's change with the game
  // (MenuCaption).
  const char* Caption = "";
  TShortCut ShortCut;
  bool Default = false;  // drawn in bold
  // What it asks of the game; nothing for a submenu, which opens only.
  TCommand Does = TCommand::None;
  int Value = 0;  // the slot, or a SoundChoice's sound mode
};

// The items in the order they stand, menus before their items.
const std::vector<TMenuItem>& MainMenu();
const TMenuItem* FindMenuItem(const std::string& name);
// The caption as the menu shows it now, with "&" before the access key: the
// pause item follows the pause, a slot says what it holds.
TText MenuCaption(const TMenuItem& item, const TGame& game);
// The caption with no game to ask: a slot says only its number.
TText MenuCaption(const TMenuItem& item);
// The item whose short cut this is: it takes the key even if it runs nothing.
const TMenuItem* FindShortCut(TKey key, TShiftState shift);
// The item's short cut with the player's keys: New and Pause have theirs.
TShortCut ShortCutOf(const TMenuItem& item, const TKeyBindings& bindings);
// The sound item that is checked.
const TMenuItem& CheckedSoundItem(const TGame& game);

// A key pressed on the game with no dialog open (in the window, the page or a
// script), at the time now of whoever keeps it, as the game's key it stands
// for with the player's keys: a short cut runs its item; any other key goes to
// the hero.
void FeedKey(TGame& game, TKey key, TShiftState shift, std::int64_t now,
             const TKeyBindings& bindings = TKeyBindings::Arrows());
// The player chose the item; false for one that runs nothing.
bool RunMenuItem(TGame& game, const TMenuItem& item, std::int64_t now);
