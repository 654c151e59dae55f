// hltavec: the game in a real window.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <filesystem>

#include "app/GameFolders.h"
#include "app/Program.h"
#include "platform/Application.h"
#include "platform/qt/QtBackend.h"

int main(int argc, char** argv) {
  // Qt's notes about the desktop session are not the player's business.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(text));
  });
  QApplication qt(argc, argv);
  QApplication::setApplicationName("Hltavec");
  QGuiApplication::setDesktopFileName("hltavec");
  platform::qt::QtBackend backend;

  const std::filesystem::path exe = QCoreApplication::applicationFilePath().toStdString();
  const GameFolders folders = LocateGameFolders(exe.parent_path());
  UseGameFolders(folders);
  // The game finds its data in the folder it takes for its executable's.
  platform::TApplication application(folders.data / exe.filename());
  if (const std::string trouble = PrepareUserFolder(folders); !trouble.empty())
    QMessageBox::warning(nullptr, "Hltavec", QString::fromStdString(trouble));
  try {
    StartGame(application);
  } catch (const StartupError& error) {
    QMessageBox::critical(nullptr, "Hltavec", QString::fromStdString(error.what()));
    return kStartupFailed;
  }
  application.Run();
  application.DestroyForms();
  return 0;
}
