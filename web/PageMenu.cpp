/*
 * Turns the window's menu model into a JSON array for the page, one object per item in the model's
 * order, with captions in the current language and the game's present state.
 */
#include "web/PageMenu.h"

#include <string>

#include "app/Menu.h"
#include "view/Language.h"

namespace {

std::string ShortCutText(const TShortCut& shortCut) {
  if (!shortCut.Key) return "";
  // F1 + 1 gives "F2"; any other key code is taken as the character itself, so Q gives "Q".
  const std::string key = shortCut.Key >= vk::F1 && shortCut.Key < vk::F1 + 12
                              ? "F" + std::to_string(shortCut.Key - vk::F1 + 1)
                              : std::string(1, char(shortCut.Key));
  return (shortCut.Shift & ssCtrl ? "Ctrl+" : "") + key;
}

const char* KindName(TMenuItem::TKind kind) {
  switch (kind) {
    case TMenuItem::Submenu:
      return "submenu";
    case TMenuItem::SoundChoice:
      return "sound";
    case TMenuItem::Separator:
      return "separator";
    case TMenuItem::Command:
      break;
  }
  return "command";
}

}  // namespace

nlohmann::json PageMenu(const TGame& game) {
  // The checked item is recognised by its address below, so this must refer to an element of
  // MainMenu()'s own list, not to a copy.
  const TMenuItem& checked = CheckedSoundItem(game);
  nlohmann::json items = nlohmann::json::array();
  for (const TMenuItem& item : MainMenu()) {
    // The map editor has no page of its own.
    if (item.Does == TCommand::Editor || item.Does == TCommand::WatchReplay) continue;
    items.push_back({{"name", item.Name},
                     {"parent", item.Parent},
                     {"kind", KindName(item.Kind)},
                     {"caption", Shown(MenuCaption(item, game))},
                     {"shortcut", ShortCutText(item.ShortCut)},
                     {"bold", item.Default},
                     {"checked", &item == &checked}});
  }
  return items;
}
