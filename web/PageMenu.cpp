#include "web/PageMenu.h"

#include <string>

#include "app/KeyBindings.h"
#include "app/Menu.h"
#include "core/text/Texts.h"
#include "view/Language.h"

namespace {

std::string ShortCutText(const TShortCut& shortCut) {
  if (!shortCut.Key) return "";
  const std::string key = shortCut.Key >= vk::F1 && shortCut.Key <= vk::F(12)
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

constexpr int kFullVolume = 100;
constexpr int kVolumeStep = 10;

// The page's own items, as the window has its own beside the game's: what they
// do is the page's (the volume, the language, full screen, the help).
nlohmann::json PageItem(const char* name, const char* parent, const char* kind,
                        const std::string& caption, const std::string& shortCut = "") {
  return {{"name", name},         {"parent", parent}, {"kind", kind},    {"caption", caption},
          {"shortcut", shortCut}, {"bold", false},    {"checked", false}};
}

void AddPageItems(nlohmann::json& items) {
  items.push_back(PageItem("FullScreen", "Nastaven1", "fullscreen", Tr(texts::kMenuFullScreen)));
  items.push_back(PageItem("LanguageMenu", "Nastaven1", "submenu", Tr(texts::kMenuLanguage)));
  for (const TLanguage language : {TLanguage::Czech, TLanguage::English}) {
    nlohmann::json item =
        PageItem("", "LanguageMenu", "language",
                 language == TLanguage::Czech ? texts::kLanguageCzech : texts::kLanguageEnglish);
    item["name"] = "Language" + LanguageCode(language);
    item["value"] = LanguageCode(language);
    item["checked"] = language == Language();
    items.push_back(item);
  }
  items.push_back(PageItem("VolumeMenu", "Nastaven1", "submenu", Tr(texts::kMenuVolume)));
  for (int volume = kFullVolume; volume >= kVolumeStep; volume -= kVolumeStep) {
    nlohmann::json item = PageItem("", "VolumeMenu", "volume",
                                   Shown(TText(texts::kMenuVolumeStep, {std::to_string(volume)})));
    item["name"] = "Volume" + std::to_string(volume);
    item["value"] = volume;
    item["confirm"] = Shown(TText(texts::kVolumeSet, {std::to_string(volume)}));
    items.push_back(item);
  }
  nlohmann::json mute = PageItem("Mute", "VolumeMenu", "mute", Tr(texts::kMenuMute),
                                 std::string(1, char(kMuteShortCut)));
  mute["confirm"] = Tr(texts::kVolumeMuted);
  items.push_back(mute);
  items.push_back(PageItem("Help", "Info1", "help", Tr(texts::kMenuHelp), "F1"));
}

}  // namespace

nlohmann::json PageMenu(const TGame* game) {
  const TMenuItem* checked = game ? &CheckedSoundItem(*game) : nullptr;
  nlohmann::json items = nlohmann::json::array();
  for (const TMenuItem& item : MainMenu()) {
    // The map editor has no page of its own.
    if (item.Does == TCommand::Editor || item.Does == TCommand::WatchReplay) continue;
    items.push_back({{"name", item.Name},
                     {"parent", item.Parent},
                     {"kind", KindName(item.Kind)},
                     {"caption", Shown(game ? MenuCaption(item, *game) : MenuCaption(item))},
                     {"shortcut", ShortCutText(item.ShortCut)},
                     {"bold", item.Default},
                     {"checked", &item == checked}});
  }
  AddPageItems(items);
  return items;
}
