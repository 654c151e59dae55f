// What the window starts from: the command line, the zoom the screen allows,
// the settings file.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>

#include "core/text/Texts.h"
#include "view/Language.h"
#include "window/CommandLine.h"
#include "window/Settings.h"
#include "window/Zoom.h"

namespace {

TEST(CommandLine, ReadsTheOptionsAndNamesWhatItCannotFollow) {
  struct Case {
    QStringList arguments;
    std::optional<int> zoom;
    bool fullScreen, help;
    std::string error;
  };
  const Case cases[] = {
      {{}, std::nullopt, false, false, ""},
      {{"--zoom", "3"}, 3, false, false, ""},
      {{"--zoom=2", "--fullscreen"}, 2, true, false, ""},
      {{"-zoom", "4"}, 4, false, false, ""},
      {{"--fullscreen"}, std::nullopt, true, false, ""},
      {{"--help"}, std::nullopt, false, true, ""},
      {{"-h"}, std::nullopt, false, true, ""},
      // Help is seen even beside options only Qt knows.
      {{"-platform", "xcb", "--help"}, std::nullopt, false, true, "Neznámá volba: --platform"},
      {{"--zoom", "0"},
       std::nullopt,
       false,
       false,
       "Neplatná velikost \"0\": zadejte celé číslo 1 až 4."},
      {{"--zoom", "5"},
       std::nullopt,
       false,
       false,
       "Neplatná velikost \"5\": zadejte celé číslo 1 až 4."},
      {{"--zoom", "2x"},
       std::nullopt,
       false,
       false,
       "Neplatná velikost \"2x\": zadejte celé číslo 1 až 4."},
      {{"--zoom"}, std::nullopt, false, false, "Volba --zoom potřebuje hodnotu."},
      {{"--fullscreen=1"}, std::nullopt, false, false, "Neznámá volba: --fullscreen"},
      {{"--zoomm", "2"}, std::nullopt, false, false, "Neznámá volba: --zoomm"},
      {{"mapa.map"}, std::nullopt, false, false, "Nečekaný argument: mapa.map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const TCommandLine line = ParseCommandLine(QStringList({"hltavec"}) + c.arguments);
    EXPECT_EQ(line.Error, c.error);
    EXPECT_EQ(line.Help, c.help);
    if (!c.error.empty()) continue;
    EXPECT_EQ(line.Zoom, c.zoom);
    EXPECT_EQ(line.FullScreen, c.fullScreen);
  }
  // The editor's map, with the others or alone; without a map the option is incomplete.
  EXPECT_EQ(ParseCommandLine({"hltavec", "--edit", "nova.map", "--zoom", "2"}).EditedMap,
            "nova.map");
  EXPECT_EQ(ParseCommandLine({"hltavec", "--zoom", "2"}).EditedMap, std::nullopt);
  EXPECT_EQ(ParseCommandLine({"hltavec", "--edit"}).Error, "Volba --edit potřebuje hodnotu.");
  // The world table's server for this run; none unless given.
  EXPECT_EQ(ParseCommandLine({"hltavec", "--world", "http://127.0.0.1:8090"}).World,
            "http://127.0.0.1:8090");
  EXPECT_EQ(ParseCommandLine({"hltavec", "--zoom", "2"}).World, std::nullopt);
  EXPECT_EQ(ParseCommandLine({"hltavec", "--world"}).Error, "Volba --world potřebuje hodnotu.");
}

TEST(CommandLine, HelpListsEveryOption) {
  const std::string help = CommandLineHelp();
  EXPECT_EQ(help.rfind(texts::kUsage, 0), 0u) << help;
  for (const char* line : {"  --zoom N      ", "  --fullscreen  ", "  -h, --help    "})
    EXPECT_NE(help.find(line), std::string::npos) << line << " in\n" << help;
  for (const char* text : {texts::kOptionZoom, texts::kOptionFullScreen, texts::kOptionHelp})
    EXPECT_NE(help.find(text), std::string::npos) << text;
}

// The menu bar and a title bar around the picture, as on a usual desktop.
const QSize kAround(2, 22 + 30);

TEST(Zoom, DefaultIsTheLargestFactorInFourFifthsOfTheHeight) {
  struct Case {
    QRect available;
    int zoom;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1040}, 1},                           // 1080p with a panel
      {{0, 0, 1920, 1080}, 1}, {{0, 0, 2560, 1400}, 2},  // 1440p
      {{0, 0, 3840, 2120}, 3},                           // 4K at 100 %
      {{0, 0, 7680, 4320}, 4},                           // no more than 4
      {{0, 0, 800, 600}, 1},                             // too small for any: still 1
      {{0, 0, 1000, 1400}, 1},  // high but narrow: 2× would not fit across
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.available.height());
    EXPECT_EQ(DefaultZoom(kAround, c.available), c.zoom);
  }
}

TEST(Zoom, FactorsFitTheScreenWithTheWindowAround) {
  EXPECT_EQ(WindowSizeAt(3, kAround), QSize(1802, 1372));
  EXPECT_TRUE(ZoomFits(2, kAround, QRect(0, 0, 1920, 1040)));
  EXPECT_FALSE(ZoomFits(3, kAround, QRect(0, 0, 1920, 1040)));
  EXPECT_TRUE(ZoomFits(3, kAround, QRect(100, 100, 1802, 1372)));
  EXPECT_FALSE(ZoomFits(3, kAround, QRect(0, 0, 1801, 1372)));
  EXPECT_FALSE(ZoomFits(3, kAround, QRect(0, 0, 1802, 1371)));
  const std::pair<QSize, int> full[] = {{{1920, 1080}, 2}, {{2560, 1600}, 3}, {{3840, 2160}, 4},
                                        {{1280, 1024}, 2}, {{1199, 2000}, 1}, {{640, 480}, 1},
                                        {{320, 200}, 1}};
  for (const auto& [screen, zoom] : full) EXPECT_EQ(LargestZoomIn(screen), zoom) << screen.width();
}

// Full screen where no whole factor fills the screen: the largest picture of
// the game's shape, by the side that runs out first; only where 2× does not
// fit is that the default.
TEST(Zoom, FillingKeepsThePicturesShape) {
  const std::pair<QSize, QSize> filled[] = {
      {{1366, 746}, {1017, 746}},    // 1366 × 768 above the line
      {{1920, 1058}, {1442, 1058}},  // 1920 × 1080 above the line
      {{600, 440}, {600, 440}},     {{1200, 2000}, {1200, 880}},
      {{1000, 1000}, {1000, 733}},  {{1, 1}, {1, 1}}};
  for (const auto& [room, size] : filled) EXPECT_EQ(FilledSize(room), size) << room.width();
  EXPECT_TRUE(FillsByDefault({1366, 768}));
  EXPECT_TRUE(FillsByDefault({1280, 800}));
  EXPECT_FALSE(FillsByDefault({1920, 1080}));
  EXPECT_FALSE(FillsByDefault({1280, 1024}));
}

class SettingsFile : public testing::Test {
 protected:
  QString Path() const { return dir_.filePath("hltavec.conf"); }
  QTemporaryDir dir_;
};

// Read from a copy: QSettings keeps what it read or wrote for a path and would
// hand it back from memory, never parsing the file as the next run does.
TSettings ReadAfresh(const QString& path, const QTemporaryDir& dir) {
  static int copies = 0;
  const QString copy = dir.filePath(QString("read%1.conf").arg(++copies));
  if (!QFile::copy(path, copy)) ADD_FAILURE() << "no file at " << path.toStdString();
  return ReadSettings(QSettings(copy, QSettings::IniFormat));
}

TEST_F(SettingsFile, WhatIsWrittenIsReadBack) {
  for (const TLanguage language : {TLanguage::Czech, TLanguage::English}) {
    TSettings chosen{3, true, kSpeakerSound, false, language};
    chosen.EditorZoom = 2;
    chosen.FillScreen = language == TLanguage::Czech;
    chosen.RaceGhost = language == TLanguage::English;
    QSettings store(Path(), QSettings::IniFormat);
    WriteSettings(store, chosen);
    EXPECT_EQ(ReadAfresh(Path(), dir_), chosen) << LanguageCode(language);
  }
}

// An older game filed the language where it could not read it back, and a
// change added a second such section: the last word in the file holds, and the
// next write leaves only the new key.
TEST_F(SettingsFile, AnOlderGamesLanguageIsReadAndMoved) {
  const struct {
    const char* text;
    std::optional<TLanguage> read;
  } cases[] = {
      {"[%General]\nlanguage=cs\n", TLanguage::Czech},
      {"[%General]\nlanguage=cs\n\n[window]\nzoom=2\n\n[%General]\nlanguage=en\n",
       TLanguage::English},
      {"[window]\nzoom=2\n", std::nullopt},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A path of its own: nothing of another case's file is held in memory.
    const QString path = dir_.filePath(QString("old%1.conf").arg(++n));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.text);
    file.close();
    TSettings settings = ReadAfresh(path, dir_);
    EXPECT_EQ(settings.Language, c.read);
    settings.PauseOnLeave = false;
    {
      QSettings store(path, QSettings::IniFormat);
      WriteSettings(store, settings);
    }
    EXPECT_EQ(ReadAfresh(path, dir_), settings);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_FALSE(written.readAll().contains("General"));
  }
}

// A file the player edited by hand: what the game could not have written
// counts as not set, each value on its own.
TEST_F(SettingsFile, ValuesOutOfTheirRangeCountAsNotSet) {
  struct Case {
    const char* key;
    QVariant value;
    TSettings read;
  };
  const TSettings defaults;
  auto with = [&](auto change) {
    TSettings s = defaults;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"window/zoom", 2, with([](TSettings& s) { s.Zoom = 2; })},
      {"window/zoom", 0, defaults},
      {"window/zoom", 5, defaults},
      {"window/zoom", "velký", defaults},
      {"editor/zoom", 3, with([](TSettings& s) { s.EditorZoom = 3; })},
      {"editor/zoom", 0, defaults},
      {"editor/zoom", 5, defaults},
      {"window/fullscreen", "true", with([](TSettings& s) { s.FullScreen = true; })},
      {"window/fullscreen", "ano", defaults},
      {"window/fillScreen", "true", with([](TSettings& s) { s.FillScreen = true; })},
      {"window/fillScreen", "false", with([](TSettings& s) { s.FillScreen = false; })},
      {"window/fillScreen", 1, defaults},
      {"window/pauseOnLeave", "false", with([](TSettings& s) { s.PauseOnLeave = false; })},
      {"window/pauseOnLeave", 0, defaults},
      {"sound/mode", 0, with([](TSettings& s) { s.SoundMode = kNoSound; })},
      {"sound/mode", 3, defaults},
      {"sound/mode", -1, defaults},
      {"game/language", "en", with([](TSettings& s) { s.Language = TLanguage::English; })},
      {"game/language", "cs", with([](TSettings& s) { s.Language = TLanguage::Czech; })},
      {"game/language", "de", defaults},
      {"game/language", 1, defaults},
      {"sound/volume", 70, with([](TSettings& s) { s.Volume = 70; })},
      {"sound/volume", 10, with([](TSettings& s) { s.Volume = 10; })},
      {"sound/volume", 75, defaults},
      {"sound/volume", 0, defaults},
      {"sound/volume", 110, defaults},
      {"sound/volume", "nahlas", defaults},
      {"sound/muted", "true", with([](TSettings& s) { s.Muted = true; })},
      {"sound/muted", 1, defaults},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.toString().toStdString());
    QFile::remove(Path());
    QSettings store(Path(), QSettings::IniFormat);
    store.setValue(c.key, c.value);
    EXPECT_EQ(ReadSettings(store), c.read);
  }
}

TEST_F(SettingsFile, ADamagedFileReadsAsDefaults) {
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("\x00\xff[window\nzoom=\x01\n=\n[[[", 22);
  file.close();
  QSettings store(Path(), QSettings::IniFormat);
  EXPECT_EQ(ReadSettings(store), TSettings{});
}

}  // namespace
