#include "window/QtLanguage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <optional>

namespace {

// The language Qt's part below was set for; none before the first choice.
std::optional<TLanguage> current;
// Qt's own Czech; none in English, Qt's own language.
std::unique_ptr<QTranslator> qtTexts;
// Whether it is in the application's hands, where a window sees it.
bool installed = false;

void Load(TLanguage language) {
  std::unique_ptr<QTranslator> qt;
  if (language == TLanguage::Czech) {
    qt = std::make_unique<QTranslator>();
    if (!qt->load(QLocale(QLocale::Czech), "qtbase", "_",
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      qt.reset();
  }
  if (installed && qtTexts) QCoreApplication::removeTranslator(qtTexts.get());
  installed = false;
  qtTexts = std::move(qt);
  current = language;
  // Dates and numbers in Qt's dialogs follow too.
  QLocale::setDefault(language == TLanguage::Czech ? QLocale(QLocale::Czech, QLocale::Czechia)
                                                   : QLocale(QLocale::English));
}

}  // namespace

void SetWindowLanguage(TLanguage language) {
  // The game's texts first: the windows retranslate on the events below.
  SetLanguage(language);
  const bool changed = current != language;
  if (changed) Load(language);
  if (installed || !QCoreApplication::instance()) return;
  if (qtTexts) QCoreApplication::installTranslator(qtTexts.get());
  installed = true;
  // Installing nothing still changes the language the game speaks.
  if (changed && !qtTexts) {
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  }
}

QString QTr(const char* text) { return QString::fromStdString(Tr(text)); }

QString QShown(const TText& text) { return QString::fromStdString(Shown(text)); }

TLanguage DesktopLanguage(const QLocale& desktop) {
  const QLocale::Language language = desktop.language();
  return language == QLocale::Czech || language == QLocale::Slovak ? TLanguage::Czech
                                                                   : TLanguage::English;
}
