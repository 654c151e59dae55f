// The English translation against the table of texts, and texts with values.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <set>

#include "core/text/Texts.h"
#include "picture/Painter.h"
#include "tests/support/Letters.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"
#include "tools/translations/TsTexts.h"
#include "view/Language.h"

namespace {

using namespace test;

// One entry of a .ts file. Finished needs both a non-empty translation and no type attribute.
struct Message {
  QString Source, Translation;
  bool Finished = false;
};

// Reads the messages of all contexts in file order, in one pass. Source and translation go into
// the message pushed last, so both must stand inside a message element. A parse error also makes
// atEnd() true, so the loop ends and the check after it reports the error.
std::vector<Message> ReadTs(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  std::vector<Message> messages;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == u"message") messages.push_back({});
    if (xml.name() == u"source") messages.back().Source = xml.readElementText();
    if (xml.name() == u"translation") {
      // Whatever the type says counts as not finished: "vanished" and "obsolete" as much as
      // "unfinished".
      const bool unfinished = !xml.attributes().value("type").isEmpty();
      // readElementText raises an error on a child element, so a translation with plural forms
      // would fail the hasError check.
      messages.back().Translation = xml.readElementText();
      messages.back().Finished = !unfinished && !messages.back().Translation.isEmpty();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return messages;
}

// The table's texts as lupdate finds them now, merged into a copy of the
// translation kept in the repository.
std::vector<Message> CurrentTexts() {
  QTemporaryDir dir;
  const QString copy = dir.filePath("hltavec_en.ts");
  EXPECT_TRUE(QFile::copy(HLTAVEC_TS, copy));
  // QFile::copy takes the permissions along, and lupdate must be able to write the copy even when
  // the kept file is read-only.
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
  QProcess lupdate;
  // The arguments come as one string with bars between them: "a b|c" gives the two arguments "a b"
  // and "c", so spaces inside a path do no harm.
  lupdate.start(HLTAVEC_LUPDATE,
                QString(HLTAVEC_LUPDATE_ARGS).split('|') + QStringList{"-ts", copy});
  EXPECT_TRUE(lupdate.waitForFinished(60000));
  EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
  return ReadTs(copy);
}

// Being a set, the result ignores order and repeats: "%2 of %1, %2" gives {%1, %2}. A translation
// may therefore move a value or use it twice, but not drop one or add another.
std::set<QString> Placeholders(const QString& text) {
  std::set<QString> found;
  static const QRegularExpression placeholder("%[1-9]");
  for (const auto& match : placeholder.globalMatch(text)) found.insert(match.captured());
  return found;
}

class Translation : public testing::Test {
 protected:
  // The language is set for the whole process, so each test hands it back as Czech, even after a
  // failed assertion.
  void TearDown() override { SetLanguage(TLanguage::Czech); }
};

// A text added to the table without its English fails here, by name.
TEST_F(Translation, EveryTextOfTheTableHasItsEnglish) {
  const std::vector<Message> messages = CurrentTexts();
  // With an empty or nearly empty list the loop below would pass without having checked much.
  ASSERT_GT(messages.size(), 100u);
  for (const Message& m : messages)
    EXPECT_TRUE(m.Finished) << "no English for \"" << m.Source.toStdString()
                            << "\": cmake --build build --target update_translations, then "
                               "translate it in translations/hltavec_en.ts";
}

TEST_F(Translation, EnglishKeepsTheValuesAndAccessKeysAndNoCzech) {
  for (const Message& m : ReadTs(HLTAVEC_TS)) {
    SCOPED_TRACE(m.Source.toStdString());
    EXPECT_EQ(Placeholders(m.Translation), Placeholders(m.Source));
    // Only the number of ampersands is compared, since the access key may be another letter in
    // English.
    EXPECT_EQ(m.Translation.count('&'), m.Source.count('&'));
    EXPECT_FALSE(HasCzechLetters(m.Translation)) << m.Translation.toStdString();
  }
}

// The programs carry the translation the repository keeps, and Czech is the
// table itself.
TEST_F(Translation, TheBuiltTranslationIsTheKeptOne) {
  const std::vector<Message> messages = ReadTs(HLTAVEC_TS);
  // Both directions run over the same messages: English must give the kept translation, and
  // switching back must give the source text itself.
  SetLanguage(TLanguage::English);
  for (const Message& m : messages)
    EXPECT_EQ(QString::fromStdString(Tr(m.Source.toUtf8().constData())), m.Translation)
        << m.Source.toStdString();
  SetLanguage(TLanguage::Czech);
  for (const Message& m : messages)
    EXPECT_EQ(QString::fromStdString(Tr(m.Source.toUtf8().constData())), m.Source)
        << m.Source.toStdString();
}

// A value given as TText is translated, one given as std::string is not. kMapEnds goes in both
// ways: nested as TText it turns into "end of file", as a plain string it stays "konec souboru".
// The "%2" inside the first value must survive too; filling in the places one after another over
// the whole text would put the second value there.
TEST_F(Translation, ATextTranslatesItsPatternsAndNeverItsValues) {
  // A file name that looks like a pattern, or like a text of the table, stays as it is.
  const TText bad(texts::kBadMap,
                  {std::string("%2 mapy"), TText(texts::kNoCell, {TText(texts::kMapEnds)}),
                   std::string("3"), std::string(texts::kMapEnds)});
  EXPECT_EQ(bad.Czech(),
            "Chybná mapa %2 mapy: konec souboru není platné políčko na řádku 3, "
            "ve sloupci konec souboru");
  // The same object, built before the switch, now shows English, so the language has to be chosen
  // when the text is shown.
  SetLanguage(TLanguage::English);
  EXPECT_EQ(Shown(bad),
            "Bad map %2 mapy: end of file is not a valid cell in row 3, column konec souboru");
}

TEST_F(Translation, TheStatusLabelsFitTheirPlaceInBothLanguages) {
  Game game({kBox});
  for (TLanguage language : {TLanguage::Czech, TLanguage::English}) {
    SetLanguage(language);
    // Comparing with an empty list instead of testing for emptiness makes a failure print the
    // labels that do not fit.
    EXPECT_EQ(CrampedLabels(StripLabels()), std::vector<std::string>()) << LanguageCode(language);
  }
}

// Qt's reading of a translation: QTranslator on what lrelease made of it.
std::map<QString, QString> QtShows(const QString& ts, const QStringList& sources) {
  QTemporaryDir dir;
  const QString qm = dir.filePath("texts.qm");
  QProcess lrelease;
  lrelease.start(HLTAVEC_LRELEASE, {"-silent", ts, "-qm", qm});
  EXPECT_TRUE(lrelease.waitForFinished(60000));
  EXPECT_EQ(lrelease.exitCode(), 0) << lrelease.readAllStandardError().toStdString();
  QTranslator qt;
  EXPECT_TRUE(qt.load(qm));
  std::map<QString, QString> shown;
  for (const QString& source : sources) {
    const QString translated = qt.translate("texts", source.toUtf8().constData());
    // An empty result means that Qt has no translation, in which case the source text is what a
    // user sees.
    shown[source] = translated.isEmpty() ? source : translated;
  }
  return shown;
}

// The game's English is what Qt showed for every text of the table.
TEST_F(Translation, EveryTextIsShownInEnglishAsQtShowedIt) {
  QStringList sources;
  // The sources come from the table as it is now, the translations from the kept file. A text that
  // is new in the table is thus compared as well, with its own source as the expected English.
  for (const Message& m : CurrentTexts()) sources << m.Source;
  ASSERT_GT(sources.size(), 100);
  SetLanguage(TLanguage::English);
  for (const auto& [source, english] : QtShows(HLTAVEC_TS, sources))
    EXPECT_EQ(Tr(source.toUtf8().constData()), english.toStdString()) << source.toStdString();
}

// What a translator may leave in the file: the same texts as lrelease and
// QTranslator show them, whatever their state.
TEST(TsTexts, ReadsATranslationAsQtDoes) {
  QTemporaryDir dir;
  const QString ts = dir.filePath("texts.ts");
  QFile file(ts);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>texts</name>
    <message><source>Jedna</source><translation>One</translation></message>
    <message><source>Dvě</source><translation type="unfinished">Two</translation></message>
    <message><source>Tři</source><translation type="unfinished"></translation></message>
    <message><source>Čtyři</source><translation type="vanished">Four</translation></message>
    <message><source>Pět</source><translation type="obsolete">Five</translation></message>
    <message><source>Šest</source><translation></translation></message>
    <message numerus="yes"><source>%n sedm</source><translation><numerusform>%n seven</numerusform><numerusform>%n sevens</numerusform></translation></message>
    <message><source>Osm</source><comment>dis</comment><translation>Eight</translation></message>
    <message><source>Devět</source><translation>Nine</translation></message>
    <message><source>Devět</source><translation>Nine again</translation></message>
    <message><source>A &amp; &lt;B&gt;</source><translation>A &amp; &lt;C&gt; "d"</translation></message>
    <message><source>Řádek
druhý</source><translatorcomment>a note</translatorcomment><translation>Line
two</translation></message>
    <message><source>Jinde</source><translation>Here</translation></message>
</context>
<context>
    <name>other</name>
    <message><source>Deset</source><translation>Ten</translation></message>
    <message><source>Jinde</source><translation>Elsewhere</translation></message>
</context>
</TS>
)");
  // Closing writes out what QFile still buffers, before lrelease and ReleasedTexts open the file
  // by name.
  file.close();
  // The last four names are not in the file at all and "Deset" is only in the other context, so
  // they test the way back to the source text. "Jinde" is in both contexts with different
  // translations, which shows whether the context is respected.
  const QStringList sources = {"Jedna",        "Dvě",     "Tři",      "Čtyři",   "Pět",
                               "Šest",         "%n sedm", "Osm",      "Devět",   "A & <B>",
                               "Řádek\ndruhý", "Jinde",   "Deset",    "Dvakrát", "Prostý",
                               "Zmizelý",      "Prázdný", "Rozdělaný"};
  const TTsTexts ours = ReleasedTexts(ts, "texts");
  ASSERT_TRUE(ours.Error.isEmpty()) << ours.Error.toStdString();
  std::map<QString, QString> shown;
  // Starting from the sources gives our side the same fallback as QtShows, so a text missing from
  // ours.Texts matches one that Qt does not find.
  for (const QString& source : sources) shown[source] = source;
  for (const auto& [source, english] : ours.Texts) shown[source] = english;
  const std::map<QString, QString> qt = QtShows(ts, sources);
  for (const QString& source : sources)
    EXPECT_EQ(shown[source].toStdString(), qt.at(source).toStdString()) << source.toStdString();
  // If neither side read anything, both would show the sources and agree; this fixed value rules
  // that out.
  EXPECT_EQ(shown["Jedna"], "One");
}

TEST(TsTexts, ADamagedFileSaysWhere) {
  QTemporaryDir dir;
  const QString ts = dir.filePath("texts.ts");
  QFile file(ts);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The message, its context and the name before them are fine, but </TS> arrives while message is
  // still open, so the XML breaks on the second line.
  file.write("<TS><context><name>texts</name><message><source>A</source>\n</TS>\n");
  file.close();
  const TTsTexts read = ReleasedTexts(ts, "texts");
  EXPECT_TRUE(read.Texts.empty());
  EXPECT_TRUE(read.Error.startsWith(ts + ":")) << read.Error.toStdString();
  // A file that cannot be opened must be reported through Error as well, not as an empty set of
  // texts.
  EXPECT_FALSE(ReleasedTexts(dir.filePath("missing.ts"), "texts").Error.isEmpty());
}

}  // namespace
