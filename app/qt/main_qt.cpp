// hltavec: the game in a real window.
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>
#include <filesystem>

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
  // Qt's own dialogs and buttons speak the game's language, dates included.
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Czech), "qtbase", "_",
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
  platform::qt::QtBackend backend;

  const std::filesystem::path exe = QCoreApplication::applicationFilePath().toStdString();
  platform::TApplication application(exe);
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
