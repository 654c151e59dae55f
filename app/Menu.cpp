#include "app/Menu.h"

#include "core/game/Game.h"
#include "core/text/Texts.h"

namespace {

TShortCut Ctrl(char letter) { return {TKey(letter), ssCtrl}; }
TShortCut F(int n) { return {TKey(vk::F1 + n - 1), 0}; }

std::vector<TMenuItem> BuildMenu() {
  using K = TMenuItem;
  std::vector<TMenuItem> items = {
      {"Hra1", "", K::Submenu, {}, false, 0, nullptr},
      {"Nov1", "Hra1", K::Command, F(2), true, 0, [](TGame& g) { g.NewGame(); }},
      {"Pause1", "Hra1", K::Command, F(3), false, 0, [](TGame& g) { g.TogglePause(); }},
      {"Open1", "Hra1", K::Command, F(4), false, 0, [](TGame& g) { g.OpenMap(); }},
      // Ctrl+S, Ctrl+L and Ctrl+N open nothing but take the key all the same.
      {"Save1", "Hra1", K::Submenu, Ctrl('S'), false, 0, nullptr}};
  for (int slot = 1; slot <= kSaveSlots; ++slot)
    items.push_back(
        {"Hra" + std::to_string(slot) + "1", "Save1", K::Command, {}, false, 0, [slot](TGame& g) {
           g.Save(slot);
         }});
  items.push_back({"Load1", "Hra1", K::Submenu, Ctrl('L'), false, 0, nullptr});
  for (int slot = 1; slot <= kSaveSlots; ++slot)
    items.push_back(
        {"Hra" + std::to_string(slot) + "2", "Load1", K::Command, {}, false, 0, [slot](TGame& g) {
           g.Load(slot);
         }});
  const std::vector<TMenuItem> rest = {
      {"Editor1", "Hra1", K::Command, {}, false, 0, [](TGame& g) { g.OpenEditor(); }},
      {"N1", "Hra1", K::Separator, {}, false, 0, nullptr},
      {"Konec1", "Hra1", K::Command, Ctrl('Q'), false, 0, [](TGame& g) { g.Quit(); }},
      {"Nastaven1", "", K::Submenu, Ctrl('N'), false, 0, nullptr},
      {"Zvuk1", "Nastaven1", K::Submenu, {}, false, 0, nullptr},
      {"None1", "Zvuk1", K::SoundChoice, {}, false, kNoSound, nullptr},
      {"PCspeaker1", "Zvuk1", K::SoundChoice, {}, false, kSpeakerSound, nullptr},
      {"SoundBlaster1", "Zvuk1", K::SoundChoice, {}, false, kWaveSound, nullptr},
      {"Info1", "", K::Submenu, {}, false, 0, nullptr},
      {"abulka1", "Info1", K::Command, {}, false, 0, [](TGame& g) { g.ShowTable(); }},
      {"About1", "Info1", K::Command, {}, false, 0, [](TGame& g) { g.ShowAbout(); }}};
  items.insert(items.end(), rest.begin(), rest.end());
  for (TMenuItem& item : items)
    if (item.Kind == K::SoundChoice)
      item.Run = [mode = item.SoundMode](TGame& g) { g.SetSoundMode(mode); };
  return items;
}

}  // namespace

const std::vector<TMenuItem>& MainMenu() {
  static const std::vector<TMenuItem> items = BuildMenu();
  return items;
}

const TMenuItem* FindMenuItem(const std::string& name) {
  for (const TMenuItem& item : MainMenu())
    if (item.Name == name) return &item;
  return nullptr;
}

TText MenuCaption(const TMenuItem& item, const TGame& game) {
  static const std::vector<std::pair<std::string, const char*>> captions = {
      {"Hra1", texts::kMenuGame},
      {"Nov1", texts::kMenuNew},
      {"Open1", texts::kMenuOpen},
      {"Save1", texts::kMenuSave},
      {"Load1", texts::kMenuLoad},
      {"Editor1", texts::kMenuEditor},
      {"N1", "-"},
      {"Konec1", texts::kMenuQuit},
      {"Nastaven1", texts::kMenuSettings},
      {"Zvuk1", texts::kMenuSound},
      {"None1", texts::kMenuSoundNone},
      {"PCspeaker1", texts::kMenuSoundSpeaker},
      {"SoundBlaster1", texts::kMenuSoundWave},
      {"Info1", texts::kMenuInfo},
      {"abulka1", texts::kMenuTable},
      {"About1", texts::kMenuAbout}};
  if (item.Name == "Pause1") return game.Paused ? texts::kMenuResume : texts::kMenuPause;
  // The slot items: Hra11 to Hra41 save, Hra12 to Hra42 load.
  if (item.Parent == "Save1" || item.Parent == "Load1")
    return TText(texts::kMenuSlot, {item.Name.substr(3, 1)});
  for (const auto& [name, caption] : captions)
    if (name == item.Name) return caption;
  return {};
}

const TMenuItem* FindShortCut(TKey key, TShiftState shift) {
  if (key == 0) return nullptr;
  for (const TMenuItem& item : MainMenu())
    if (item.ShortCut == TShortCut{key, shift}) return &item;
  return nullptr;
}

const TMenuItem& CheckedSoundItem(const TGame& game) {
  for (const TMenuItem& item : MainMenu())
    if (item.Kind == TMenuItem::SoundChoice && item.SoundMode == game.SoundMode) return item;
  return *FindMenuItem("SoundBlaster1");
}

void RunMenuItem(TGame& game, const TMenuItem& item) {
  if (item.Run) game.Handle([&] { item.Run(game); });
}

void MainWindowKey(TGame& game, TKey key, TShiftState shift) {
  if (const TMenuItem* item = FindShortCut(key, shift)) {
    RunMenuItem(game, *item);
    return;
  }
  game.Handle([&] { game.KeyPressed(key); });
}
