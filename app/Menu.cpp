#include "app/Menu.h"

#include <string>

#include "core/game/Game.h"
#include "core/text/Texts.h"

namespace {

TShortCut Ctrl(char letter) { return {TKey(letter), ssCtrl}; }
TShortCut F(int n) { return {vk::F(n), 0}; }

// The one table of the menu: each item with its caption and what it asks of
// the game. The slots' items are made from kSaveSlots.
std::vector<TMenuItem> BuildMenu() {
  using K = TMenuItem;
  using C = TCommand;
  namespace t = texts;
  std::vector<TMenuItem> items = {
      {"Hra1", "", K::Submenu, t::kMenuGame, {}, false, C::None, 0},
      {"Nov1", "Hra1", K::Command, t::kMenuNew, F(2), true, C::NewGame, 0},
      {"Pause1", "Hra1", K::Command, t::kMenuPause, F(3), false, C::Pause, 0},
      {"Open1", "Hra1", K::Command, t::kMenuOpen, F(4), false, C::OpenMap, 0},
      // Ctrl+S, Ctrl+L and Ctrl+N open nothing but take the key all the same.
      {"Save1", "Hra1", K::Submenu, t::kMenuSave, Ctrl('S'), false, C::None, 0}};
  // Hra11 to Hra41 save, Hra12 to Hra42 load.
  const auto addSlots = [&items](const char* menu, char suffix, TCommand does) {
    for (int slot = 1; slot <= kSaveSlots; ++slot)
      items.push_back({"Hra" + std::to_string(slot) + suffix,
                       menu,
                       K::Command,
                       t::kMenuSlot,
                       {},
                       false,
                       does,
                       slot});
  };
  addSlots("Save1", '1', C::Save);
  items.push_back({"Load1", "Hra1", K::Submenu, t::kMenuLoad, Ctrl('L'), false, C::None, 0});
  addSlots("Load1", '2', C::Load);
  const std::vector<TMenuItem> rest = {
      {"Editor1", "Hra1", K::Command, t::kMenuEditor, {}, false, C::Editor, 0},
      {"Zaznam1", "Hra1", K::Command, t::kMenuReplay, {}, false, C::WatchReplay, 0},
      {"N1", "Hra1", K::Separator, "-", {}, false, C::None, 0},
      {"Konec1", "Hra1", K::Command, t::kMenuQuit, Ctrl('Q'), false, C::Quit, 0},
      {"Nastaven1", "", K::Submenu, t::kMenuSettings, Ctrl('N'), false, C::None, 0},
      {"Zvuk1", "Nastaven1", K::Submenu, t::kMenuSound, {}, false, C::None, 0},
      {"None1", "Zvuk1", K::SoundChoice, t::kMenuSoundNone, {}, false, C::Sound, kNoSound},
      {"PCspeaker1",
       "Zvuk1",
       K::SoundChoice,
       t::kMenuSoundSpeaker,
       {},
       false,
       C::Sound,
       kSpeakerSound},
      {"SoundBlaster1",
       "Zvuk1",
       K::SoundChoice,
       t::kMenuSoundWave,
       {},
       false,
       C::Sound,
       kWaveSound},
      {"Info1", "", K::Submenu, t::kMenuInfo, {}, false, C::None, 0},
      {"abulka1", "Info1", K::Command, t::kMenuTable, {}, false, C::Table, 0},
      {"About1", "Info1", K::Command, t::kMenuAbout, {}, false, C::About, 0}};
  items.insert(items.end(), rest.begin(), rest.end());
  return items;
}

}  // namespace

const std::vector<TMenuItem>& MainMenu() {
  // Built at the first call and unchanged afterwards, so the item pointers and references handed
  // out below stay valid.
  static const std::vector<TMenuItem> items = BuildMenu();
  return items;
}

const TMenuItem* FindMenuItem(const std::string& name) {
  for (const TMenuItem& item : MainMenu())
    if (item.Name == name) return &item;
  return nullptr;
}

TText MenuCaption(const TMenuItem& item) {
  if (item.Does == TCommand::Save || item.Does == TCommand::Load)
    return TText(item.Caption, {std::to_string(item.Value)});
  return item.Caption;
}

TText MenuCaption(const TMenuItem& item, const TGame& game) {
  if (item.Does == TCommand::Pause) return game.Paused ? texts::kMenuResume : texts::kMenuPause;
  if (item.Does == TCommand::Save || item.Does == TCommand::Load) {
    const auto holds = game.SlotHolds(item.Value);
    if (!holds) return MenuCaption(item);
    const std::string slot = std::to_string(item.Value);
    const std::int32_t points = holds->Score;
    const TText score(points == 1                  ? texts::kPointsOne
                      : points >= 2 && points <= 4 ? texts::kPointsFew
                                                   : texts::kPointsMany,
                      {std::to_string(points)});
    if (holds->Level < 0) return TText(texts::kMenuSlotMap, {slot, score});
    return TText(texts::kMenuSlotLevel, {slot, std::to_string(holds->Level), score});
  }
  return MenuCaption(item);
}

const TMenuItem* FindShortCut(TKey key, TShiftState shift) {
  // Items without a short cut hold key 0 and would otherwise match, the first of them being Hra1.
  if (key == 0) return nullptr;
  // The modifiers must be equal too, so Ctrl+F2 does not find the item on F2.
  for (const TMenuItem& item : MainMenu())
    if (item.ShortCut == TShortCut{key, shift}) return &item;
  return nullptr;
}

TShortCut ShortCutOf(const TMenuItem& item, const TKeyBindings& bindings) {
  // Needed for these two because their table rows keep F2 and F3, the game's own keys, which is
  // what FindShortCut is asked for after the player's key has been translated.
  if (item.Does == TCommand::NewGame) return {bindings[TControl::NewGame], 0};
  if (item.Does == TCommand::Pause) return {bindings[TControl::Pause], 0};
  return item.ShortCut;
}

const TMenuItem& CheckedSoundItem(const TGame& game) {
  for (const TMenuItem& item : MainMenu())
    if (item.Kind == TMenuItem::SoundChoice && item.Value == game.SoundMode) return item;
  // A sound mode that no item stands for checks this one. The dereference relies on the name being
  // in the table.
  return *FindMenuItem("SoundBlaster1");
}

bool RunMenuItem(TGame& game, const TMenuItem& item, std::int64_t now) {
  if (item.Does == TCommand::None) return false;
  game.Feed(TInput::Run(item.Does, item.Value), now);
  return true;
}

void FeedKey(TGame& game, TKey key, TShiftState shift, std::int64_t now,
             const TKeyBindings& bindings) {
  // With Ctrl or Alt a key is the menu's, which the player's keys leave as it is.
  const TKey gameKey = shift & (ssCtrl | ssAlt) ? key : bindings.GameKey(key);
  if (const TMenuItem* item = FindShortCut(gameKey, shift)) {
    RunMenuItem(game, *item, now);
    return;
  }
  game.Feed(TInput::HeroKey(gameKey), now);
}
