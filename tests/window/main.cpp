#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "window/ThreadsAtExit.h"

int main(int argc, char** argv) {
  EndAfterOtherThreads();
  // Settings and anything else of the player's stay out of the tests' reach.
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toLocal8Bit());
  QStandardPaths::setTestModeEnabled(true);
  // One screen large enough for the window at 3×; 4× does not fit its height.
  const QString screens = QDir(home.path()).filePath("screens.json");
  QFile config(screens);
  if (!config.open(QIODevice::WriteOnly) ||
      config.write(R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 2560,
                       "height": 1600, "logicalDpi": 96, "dpr": 1}]})") < 0)
    return 1;
  config.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toLocal8Bit());
  qputenv("SDL_AUDIODRIVER", "dummy");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
