#include "view/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "core/text/Texts.h"

namespace {

// The context lupdate gives the table's texts: their namespace.
constexpr const char* kContext = "texts";

// The language the translators below hold; none before the first choice.
std::optional<TLanguage> current;
// The game's English, and Qt's own Czech; none for the table's own language.
std::unique_ptr<QTranslator> gameTexts, qtTexts;
// Whether they are in the application's hands, where a window sees them.
bool installed = false;

void Load(TLanguage language) {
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
  if (installed)
    for (QTranslator* old : {gameTexts.get(), qtTexts.get()})
      if (old) QCoreApplication::removeTranslator(old);
  installed = false;
  gameTexts = std::move(game);
  qtTexts = std::move(qt);
  current = language;
  // Dates and numbers in Qt's dialogs follow too.
  QLocale::setDefault(language == TLanguage::Czech ? QLocale(QLocale::Czech, QLocale::Czechia)
                                                   : QLocale(QLocale::English));
}

}  // namespace

void SetLanguage(TLanguage language) {
  const bool changed = current != language;
  if (changed) Load(language);
  if (installed || !QCoreApplication::instance()) return;
  for (QTranslator* translator : {gameTexts.get(), qtTexts.get()})
    if (translator) QCoreApplication::installTranslator(translator);
  installed = true;
  // Nothing installed nor removed still changes the language the game speaks.
  if (changed && !gameTexts && !qtTexts) {
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
  }
}

TLanguage Language() { return current.value_or(TLanguage::Czech); }

QString Tr(const char* text) {
  if (gameTexts) {
    const QString translated = gameTexts->translate(kContext, text);
    if (!translated.isEmpty()) return translated;
  }
  return QString::fromUtf8(text);
}

TStripLabels StripLabels() {
  return {Tr(texts::kHolderLabel).toStdString(), Tr(texts::kRecordLabel).toStdString(),
          Tr(texts::kPointsLabel).toStdString()};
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
