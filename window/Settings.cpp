#include "window/Settings.h"

#include <QLocale>
#include <QSettings>

#include "window/QtLanguage.h"
#include "window/Zoom.h"

namespace {

const char* const kZoomKey = "window/zoom";
const char* const kEditorZoomKey = "editor/zoom";
const char* const kFullScreenKey = "window/fullscreen";
const char* const kFillScreenKey = "window/fillScreen";
const char* const kPauseOnLeaveKey = "window/pauseOnLeave";
const char* const kRaceGhostKey = "window/raceGhost";
const char* const kSoundKey = "sound/mode";
const char* const kVolumeKey = "sound/volume";
const char* const kMutedKey = "sound/muted";
const char* const kLanguageKey = "game/language";
// Where an older game kept the language: written as "general", which QSettings
// files as its own reserved group and reads back as "General", so the choice
// never came back. Still read, and dropped once the choice is written again.
const char* const kOldLanguageKey = "General/language";
// The controls' keys, as virtual-key codes, by TControl.
const char* const kControlKeys[kControls] = {"keys/up",    "keys/down",  "keys/left",
                                             "keys/right", "keys/pause", "keys/newGame"};

// The whole number stored under key, if it lies in [low, high].
int Whole(const QSettings& store, const char* key, int low, int high, int otherwise) {
  bool ok = false;
  const int value = store.value(key).toInt(&ok);
  return ok && value >= low && value <= high ? value : otherwise;
}

bool Flag(const QSettings& store, const char* key, bool otherwise) {
  const QString text = store.value(key).toString();
  if (text == "true") return true;
  if (text == "false") return false;
  return otherwise;
}

}  // namespace

TSettings ReadSettings(const QSettings& store) {
  TSettings settings;
  settings.Zoom = Whole(store, kZoomKey, 1, kMaxZoom, settings.Zoom);
  settings.EditorZoom = Whole(store, kEditorZoomKey, 1, kMaxZoom, settings.EditorZoom);
  settings.FullScreen = Flag(store, kFullScreenKey, settings.FullScreen);
  settings.SoundMode = std::uint8_t(Whole(store, kSoundKey, kNoSound, kSpeakerSound, kWaveSound));
  settings.PauseOnLeave = Flag(store, kPauseOnLeaveKey, settings.PauseOnLeave);
  settings.RaceGhost = Flag(store, kRaceGhostKey, settings.RaceGhost);
  if (const QString fill = store.value(kFillScreenKey).toString();
      fill == "true" || fill == "false")
    settings.FillScreen = fill == "true";
  const int volume = Whole(store, kVolumeKey, kVolumeStep, kFullVolume, settings.Volume);
  if (volume % kVolumeStep == 0) settings.Volume = volume;
  settings.Muted = Flag(store, kMutedKey, settings.Muted);
  const char* language = store.contains(kLanguageKey) ? kLanguageKey : kOldLanguageKey;
  settings.Language = LanguageFromCode(store.value(language).toString().toStdString());
  TKeyBindings keys;
  for (TControl control : kAllControls)
    keys[control] = TKey(Whole(store, kControlKeys[int(control)], 1, 0xFFFF, 0));
  if (Usable(keys)) settings.Keys = keys;
  return settings;
}

void WriteSettings(QSettings& store, const TSettings& settings) {
  if (settings.Zoom > 0)
    store.setValue(kZoomKey, settings.Zoom);
  else
    store.remove(kZoomKey);
  if (settings.EditorZoom > 0)
    store.setValue(kEditorZoomKey, settings.EditorZoom);
  else
    store.remove(kEditorZoomKey);
  store.setValue(kFullScreenKey, settings.FullScreen);
  store.setValue(kSoundKey, int(settings.SoundMode));
  store.setValue(kPauseOnLeaveKey, settings.PauseOnLeave);
  store.setValue(kRaceGhostKey, settings.RaceGhost);
  if (settings.FillScreen)
    store.setValue(kFillScreenKey, *settings.FillScreen);
  else
    store.remove(kFillScreenKey);
  store.setValue(kVolumeKey, settings.Volume);
  store.setValue(kMutedKey, settings.Muted);
  if (settings.Language)
    store.setValue(kLanguageKey, QString::fromStdString(LanguageCode(*settings.Language)));
  else
    store.remove(kLanguageKey);
  store.remove(kOldLanguageKey);
  for (TControl control : kAllControls)
    store.setValue(kControlKeys[int(control)], int(settings.Keys[control]));
  // At once: a game killed later keeps the choice.
  store.sync();
}

TLanguage ChosenLanguage(const TSettings& settings) {
  if (settings.Language) return *settings.Language;
  // The language the desktop shows its messages in (LANGUAGE, LC_MESSAGES, LANG).
  const QStringList desktop = QLocale::system().uiLanguages();
  return DesktopLanguage(desktop.isEmpty() ? QLocale::system() : QLocale(desktop.first()));
}
