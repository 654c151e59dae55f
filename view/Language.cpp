#include "view/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

// The context lupdate gives the table's texts: their namespace.
constexpr const char* kContext = "texts";

TLanguage current = TLanguage::Czech;
// The game's English, and Qt's own Czech; none for the table's own language.
std::unique_ptr<QTranslator> gameTexts, qtTexts;

void Replace(std::unique_ptr<QTranslator>& slot, std::unique_ptr<QTranslator> next) {
  const bool installed = QCoreApplication::instance() != nullptr;
  if (slot && installed) QCoreApplication::removeTranslator(slot.get());
  slot = std::move(next);
  if (slot && installed) QCoreApplication::installTranslator(slot.get());
}

}  // namespace

void SetLanguage(TLanguage language) {
  std::unique_ptr<QTranslator> game, qt;
  if (language == TLanguage::English) {
    game = std::make_unique<QTranslator>();
    // Built into the program, so it cannot go missing.
    if (!game->load(":/i18n/hltavec_en.qm")) game.reset();
  } else {
    qt = std::make_unique<QTranslator>();
    if (!qt->load(QLocale(QLocale::Czech), "qtbase", "_",
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      qt.reset();
  }
  current = language;
  // Dates and numbers in Qt's dialogs follow too.
  QLocale::setDefault(language == TLanguage::Czech ? QLocale(QLocale::Czech, QLocale::Czechia)
                                                   : QLocale(QLocale::English));
  Replace(gameTexts, std::move(game));
  Replace(qtTexts, std::move(qt));
  // Nothing installed nor removed still changes the language the game speaks.
  if (QCoreApplication::instance() && !gameTexts && !qtTexts) {
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  }
}

TLanguage Language() { return current; }

QString Tr(const char* text) {
  if (gameTexts) {
    const QString translated = gameTexts->translate(kContext, text);
    if (!translated.isEmpty()) return translated;
  }
  return QString::fromUtf8(text);
}

QString Shown(const TText& text) {
  return QString::fromStdString(
      text.Shown([](const char* pattern) { return Tr(pattern).toStdString(); }));
}

std::string LanguageCode(TLanguage language) {
  return language == TLanguage::English ? "en" : "cs";
}

std::optional<TLanguage> LanguageFromCode(const std::string& code) {
  if (code == "cs") return TLanguage::Czech;
  if (code == "en") return TLanguage::English;
  return std::nullopt;
}

TLanguage DesktopLanguage(const QLocale& desktop) {
  const QLocale::Language language = desktop.language();
  return language == QLocale::Czech || language == QLocale::Slovak ? TLanguage::Czech
                                                                   : TLanguage::English;
}
