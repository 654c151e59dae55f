// hltavec: the game in a real window.
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/GameFolders.h"
#include "core/game/Game.h"
#include "core/text/Texts.h"
#include "view/Language.h"
#include "view/Pictures.h"
#include "view/Startup.h"
#include "window/CommandLine.h"
#include "window/Gamepad.h"
#include "window/MainWindow.h"
#include "window/Settings.h"
#include "window/WindowEvents.h"
#include "window/editor/EditorWindow.h"

int main(int argc, char** argv) {
  // Qt's notes about the desktop session are not the player's business.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(text));
  });
  // The player's settings file (~/.config/Hltavec/hltavec.conf); its language
  // holds from the first word, the help included.
  QSettings store("Hltavec", "hltavec");
  SetLanguage(ChosenLanguage(ReadSettings(store)));
  // Help needs no screen: answered before Qt looks for one.
  QStringList raw;
  for (int i = 0; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
  if (ParseCommandLine(raw).Help) {
    fputs(CommandLineHelp().c_str(), stdout);
    return 0;
  }
  QApplication qt(argc, argv);
  // Now the translations can be installed for the windows too.
  SetLanguage(Language());
  // Qt has taken its own options out by now.
  const TCommandLine line = ParseCommandLine(QApplication::arguments());
  if (!line.Error.empty()) {
    fprintf(stderr, "%s\n%s\n", line.Error.c_str(), qPrintable(Tr(texts::kSeeHelp)));
    return kBadCommandLine;
  }
  QApplication::setApplicationName(texts::kTitle);
  QGuiApplication::setDesktopFileName("hltavec");

  const std::filesystem::path exeDir = QCoreApplication::applicationDirPath().toStdString();
  // Beside the program in a build; the system folders and the player's own
  // folder when installed as a package.
  const GameFolders folders = LocateGameFolders(exeDir);
  if (const TText trouble = PrepareUserFolder(folders); !trouble.Empty())
    QMessageBox::warning(nullptr, Tr(texts::kTitle), Shown(trouble));
  TPictures pictures;
  TSounds sounds;
  TWindowEvents events(pictures, sounds);
  TGame game(events, PathsIn(folders));
  events.Attach(game);
  try {
    StartGame(game, pictures, sounds);
  } catch (const StartupError& error) {
    QMessageBox::critical(nullptr, Tr(texts::kTitle), Shown(error.Message()));
    return kStartupFailed;
  }
  TMainWindow window(game, pictures, events, {&store, line.Zoom, line.FullScreen});
  TGamepad gamepad(game);
  gamepad.Handled = [&window] { window.Refresh(); };
  // The editor alone at first: the game waits, unseen, until a map is played.
  if (line.EditedMap) {
    game.Handle([&] { game.OpenEditor(); });
    events.Editor()->OpenOrNew(std::filesystem::absolute(*line.EditedMap));
  } else {
    window.ShowAtStart();
  }
  // The first frame comes first; the sound card can wait a moment.
  QTimer::singleShot(300, [&events] { events.PrepareSound(); });
  QApplication::exec();
  return 0;
}
