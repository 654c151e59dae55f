#include "web/PageMenu.h"

#include <string>

#include "app/KeyBindings.h"
#include "app/Menu.h"
#include "core/text/Texts.h"
#include "view/Language.h"
#include "web/JsonText.h"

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

// The items as JSON, written here (JsonText.h).
class TItems {
 public:
  // An item's fields common to all; Value and Confirm follow where given.
  TItems& Item(const std::string& name, const std::string& parent, const char* kind,
               const std::string& caption, const std::string& shortCut = "", bool bold = false,
               bool checked = false) {
    text_ += text_.size() > 1 ? ",{" : "{";
    Field("name", name).Field("parent", parent).Field("kind", kind).Field("caption", caption);
    Field("shortcut", shortCut);
    text_ += std::string(",\"bold\":") + (bold ? "true" : "false");
    text_ += std::string(",\"checked\":") + (checked ? "true" : "false") + "}";
    return *this;
  }
  TItems& Value(const std::string& value) { return Reopen().Field("value", value).Close(); }
  TItems& Value(int value) {
    Reopen().text_ += ",\"value\":" + std::to_string(value);
    return Close();
  }
  TItems& Confirm(const std::string& line) { return Reopen().Field("confirm", line).Close(); }
  std::string Text() const { return text_ + "]"; }

 private:
  TItems& Field(const char* key, const std::string& value) {
    if (text_.back() != '{') text_ += ',';
    AppendJsonString(text_, key);
    text_ += ':';
    AppendJsonString(text_, value);
    return *this;
  }
  // The last item open again for one more field.
  TItems& Reopen() {
    text_.pop_back();
    return *this;
  }
  TItems& Close() {
    text_ += '}';
    return *this;
  }
  std::string text_ = "[";
};

// The page's own items, as the window has its own beside the game's: what they
// do is the page's (the volume, the language, full screen, the ghost, the help).
void AddPageItems(TItems& items) {
  items.Item("FullScreen", "Nastaven1", "fullscreen", Tr(texts::kMenuFullScreen));
  items.Item("LanguageMenu", "Nastaven1", "submenu", Tr(texts::kMenuLanguage));
  for (const TLanguage language : {TLanguage::Czech, TLanguage::English})
    items
        .Item("Language" + LanguageCode(language), "LanguageMenu", "language",
              language == TLanguage::Czech ? texts::kLanguageCzech : texts::kLanguageEnglish, "",
              false, language == Language())
        .Value(LanguageCode(language));
  items.Item("VolumeMenu", "Nastaven1", "submenu", Tr(texts::kMenuVolume));
  for (int volume = kFullVolume; volume >= kVolumeStep; volume -= kVolumeStep)
    items
        .Item("Volume" + std::to_string(volume), "VolumeMenu", "volume",
              Shown(TText(texts::kMenuVolumeStep, {std::to_string(volume)})))
        .Value(volume)
        .Confirm(Shown(TText(texts::kVolumeSet, {std::to_string(volume)})));
  items
      .Item("Mute", "VolumeMenu", "mute", Tr(texts::kMenuMute), std::string(1, char(kMuteShortCut)))
      .Confirm(Tr(texts::kVolumeMuted));
  items.Item("RaceGhost", "Nastaven1", "ghost", Tr(texts::kMenuRaceGhost));
  items.Item("WorldSettings", "Nastaven1", "world", Tr(texts::kMenuWorldSettings));
  items.Item("Help", "Info1", "help", Tr(texts::kMenuHelp), "F1");
}

}  // namespace

std::string PageMenu(const TGame* game) {
  const TMenuItem* checked = game ? &CheckedSoundItem(*game) : nullptr;
  TItems items;
  for (const TMenuItem& item : MainMenu()) {
    // The map editor has no page of its own.
    if (item.Does == TCommand::Editor || item.Does == TCommand::WatchReplay) continue;
    items.Item(item.Name, item.Parent, KindName(item.Kind),
               Shown(game ? MenuCaption(item, *game) : MenuCaption(item)),
               ShortCutText(item.ShortCut), item.Default, &item == checked);
  }
  AddPageItems(items);
  return items.Text();
}
