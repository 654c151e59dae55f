// hltavec: the game in a real window.
#include <QApplication>
#include <QDateTime>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/GameFolders.h"
#include "core/game/Game.h"
#include "core/game/State.h"
#include "core/text/Texts.h"
#include "picture/Pictures.h"
#include "session/replay/ReplayFolder.h"
#include "session/replay/ReplayRecorder.h"
#include "session/replay/StagedReplay.h"
#include "view/Startup.h"
#include "window/Canvas.h"
#include "window/CommandLine.h"
#include "window/Gamepad.h"
#include "window/MainWindow.h"
#include "window/QtLanguage.h"
#include "window/Settings.h"
#include "window/ThreadsAtExit.h"
#include "window/WindowEvents.h"
#include "window/WorldClient.h"
#include "window/WorldGhost.h"
#include "window/WorldSettingsDialog.h"
#include "window/WorldTableDialog.h"
#include "window/XConnection.h"
#include "window/editor/EditorWindow.h"

namespace {

// The world table's board of the opened map being played; empty when the game
// is not on one.
std::string PlayedMapBoard(const TGame& game, const TWindowEvents& events) {
  if (StateOf(game).Unranked != TUnranked::OpenedMap) return {};
  return events.MapBoardOfGame();
}

}  // namespace

int main(int argc, char** argv) {
  EndAfterOtherThreads();
  // Qt's notes about the desktop session are not the player's business.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(text));
  });
  // The player's settings file (~/.config/Hltavec/hltavec.conf); its language
  // holds from the first word, the help included.
  QSettings store("Hltavec", "hltavec");
  SetWindowLanguage(ChosenLanguage(ReadSettings(store)));
  // Help needs no screen: answered before Qt looks for one.
  QStringList raw;
  for (int i = 0; i < argc; ++i) raw << QString::fromLocal8Bit(argv[i]);
  if (ParseCommandLine(raw).Help) {
    fputs(CommandLineHelp().c_str(), stdout);
    return 0;
  }
  // With shared memory Qt waits on the X server before every paint, which wakes
  // two of our threads each tick; the few changed cells travel as well inside
  // the requests. The player's own choice stands.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication qt(argc, argv);
  GiveXConnectionRoom();
  // Now the windows can have the translations too.
  SetWindowLanguage(Language());
  // Qt has taken its own options out by now.
  const TCommandLine line = ParseCommandLine(QApplication::arguments());
  if (!line.Error.empty()) {
    fprintf(stderr, "%s\n%s\n", line.Error.c_str(), qPrintable(QTr(texts::kSeeHelp)));
    return kBadCommandLine;
  }
  QApplication::setApplicationName(texts::kTitle);
  QGuiApplication::setDesktopFileName(HLTAVEC_APP_ID);

  const std::filesystem::path exeDir = QCoreApplication::applicationDirPath().toStdString();
  RemoveStaleReplayFolders();  // left by a window or runner killed while it played a replay
  // Beside the program in a build; the system folders and the player's own
  // folder when installed as a package.
  const GameFolders folders = LocateGameFolders(exeDir);
  if (const TText trouble = PrepareUserFolder(folders); !trouble.Empty())
    QMessageBox::warning(nullptr, QTr(texts::kTitle), QShown(trouble));
  TPictures pictures;
  TSounds sounds;
  TWindowEvents events(pictures, sounds);
  events.Folders = folders;
  TGame game(events, PathsIn(folders));
  events.Attach(game);
  // Every game is kept as a replay; where none can be written the game goes on without.
  const std::filesystem::path replays = ReplaysFolder(folders);
  TText unrecorded;
  try {
    events.Record(RecordNewGame(replays, game, events.Clock().Game(), HLTAVEC_VERSION));
  } catch (const EInOutError& error) {
    unrecorded = error.Message();
  }
  try {
    StartGame(game, pictures, sounds);
  } catch (const EStartupError& error) {
    QMessageBox::critical(nullptr, QTr(texts::kTitle), QShown(error.Message()));
    return kStartupFailed;
  }
  KeepReplays(replays, ReplayIndexFile(game.Paths()), game.Paths().TableFile, 100,
              events.Recorder() ? events.Recorder()->File() : std::filesystem::path());
  TMainWindow window(game, pictures, events, {&store, line.Zoom, line.FullScreen});
  // What the first frame does not need comes after it: the game controllers
  // (SDL looks through every input device) and the sound driver.
  std::optional<TGamepad> gamepad;
  const bool reportFirstFrame = qEnvironmentVariableIsSet("HLTAVEC_REPORT_FIRST_FRAME");
  const auto afterFirstFrame = [&] {
    if (gamepad) return;
    // For tools/measure_cost.sh: the wall clock, as `date +%s%3N` prints it.
    if (reportFirstFrame)
      fprintf(stderr, "hltavec: first frame at %lld\n", QDateTime::currentMSecsSinceEpoch());
    gamepad.emplace(game);
    gamepad->Handled = [&window] { window.Refresh(); };
    gamepad->InputTime = [&events] { return events.InputTime(); };
    gamepad->Held = [&window] { return window.Viewer() != nullptr; };
    events.PrepareSound();
    if (reportFirstFrame)
      fprintf(stderr, "hltavec: sound and controllers ready at %lld\n",
              QDateTime::currentMSecsSinceEpoch());
  };
  window.Canvas()->FirstPainted = afterFirstFrame;
  // The world table: this run's --world, else the player's setting, made
  // again when the player changes it.
  std::unique_ptr<TWorldClient> world;
  // The ghost races the board's best while the player takes part.
  std::unique_ptr<TWorldGhost> worldGhost;
  QAction* worldTable = nullptr;
  const auto startWorld = [&](const std::string& url) {
    world.reset();
    worldGhost.reset();
    if (!url.empty()) {
      world = std::make_unique<TWorldClient>(&window, store, url, replays.parent_path());
      world->Status = [&window](const std::string& text) { window.Confirm(TText(text)); };
      world->Ranked = [&window] { window.RetakeGhost(); };
      worldGhost = std::make_unique<TWorldGhost>(url, game.Paths(), store);
      worldGhost->Came = [&window] { window.RetakeGhost(); };
    }
    TMainWindow::TWorldBest best;
    if (worldGhost)
      best = [&worldGhost](const std::string& board) { return worldGhost->Track(board); };
    window.RaceWorldBest(std::move(best));
    if (worldTable) worldTable->setVisible(world != nullptr);
  };
  for (QAction* menu : window.menuBar()->actions()) {
    if (!menu->menu()) continue;
    if (menu->text() == QTr(texts::kMenuInfo)) {
      worldTable = menu->menu()->addAction(QTr(texts::kMenuWorldTable));
      QObject::connect(worldTable, &QAction::triggered, &window, [&window, &world, &game, &events] {
        if (!world) return;
        std::shared_ptr<IWorldHttp> http = WorldHttp(world->Url());
        if (!http) return;
        TWorldTableDialog dialog(&window, http, PlayedMapBoard(game, events), world->OwnGame());
        dialog.Watch = [&window](const std::filesystem::path& replay) { window.Watch(replay); };
        dialog.exec();
      });
    } else if (menu->text() == QTr(texts::kMenuSettings)) {
      QObject::connect(menu->menu()->addAction(QTr(texts::kMenuWorldSettings)), &QAction::triggered,
                       &window, [&] {
                         TWorldSettingsDialog dialog(&window, store,
                                                     replays.parent_path() / "world-key");
                         if (dialog.exec() != QDialog::Accepted) return;
                         // The setting now names the server, over this run's --world too.
                         startWorld(store.value("world/url").toString().toStdString());
                       });
    }
  }
  startWorld(line.World ? *line.World : store.value("world/url").toString().toStdString());
  // After the game's own handling of its end: the question may open a window.
  events.RecordedGameEnded = [&world, &game, &events](const std::filesystem::path& file,
                                                      int number) {
    if (!world || !events.GameCounts()) return;
    QTimer::singleShot(0, world.get(), [&world, &game, file, number] {
      if (world) world->GameEnded(file, number, game.Paths());
    });
  };
  // The editor alone at first: the game waits, unseen, until a map is played.
  if (line.EditedMap) {
    game.Feed(TInput::Run(TCommand::Editor), events.InputTime());
    events.Editor()->OpenOrNew(std::filesystem::absolute(*line.EditedMap));
  } else {
    window.ShowAtStart();
    // On the line under the picture once it is there.
    if (!unrecorded.Empty())
      QTimer::singleShot(0, &window, [&window, &unrecorded] { window.Confirm(unrecorded); });
    if (line.Replay)
      QTimer::singleShot(0, &window, [&window, &line] { window.Watch(*line.Replay); });
  }
  // A window that is never painted (the editor alone, or hidden) still gets them.
  QTimer::singleShot(1000, afterFirstFrame);
  QApplication::exec();
  events.RecordedGameEnded = nullptr;
  if (TReplayRecorder* replay = events.Recorder()) replay->Finish(game.Hero.Score);
  return 0;
}
