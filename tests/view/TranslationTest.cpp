// The English translation against the table of texts, and texts with values.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <set>

#include "core/text/Texts.h"
#include "picture/Painter.h"
#include "tests/support/Letters.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"
#include "view/Language.h"

namespace {

using namespace test;

struct Message {
  QString Source, Translation;
  bool Finished = false;
};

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
      const bool unfinished = !xml.attributes().value("type").isEmpty();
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
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
  QProcess lupdate;
  lupdate.start(HLTAVEC_LUPDATE,
                QString(HLTAVEC_LUPDATE_ARGS).split('|') + QStringList{"-ts", copy});
  EXPECT_TRUE(lupdate.waitForFinished(60000));
  EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
  return ReadTs(copy);
}

std::set<QString> Placeholders(const QString& text) {
  std::set<QString> found;
  static const QRegularExpression placeholder("%[1-9]");
  for (const auto& match : placeholder.globalMatch(text)) found.insert(match.captured());
  return found;
}

class Translation : public testing::Test {
 protected:
  void TearDown() override { SetLanguage(TLanguage::Czech); }
};

// A text added to the table without its English fails here, by name.
TEST_F(Translation, EveryTextOfTheTableHasItsEnglish) {
  const std::vector<Message> messages = CurrentTexts();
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
    EXPECT_EQ(m.Translation.count('&'), m.Source.count('&'));
    EXPECT_FALSE(HasCzechLetters(m.Translation)) << m.Translation.toStdString();
  }
}

// The programs carry the translation the repository keeps, and Czech is the
// table itself.
TEST_F(Translation, TheBuiltTranslationIsTheKeptOne) {
  const std::vector<Message> messages = ReadTs(HLTAVEC_TS);
  SetLanguage(TLanguage::English);
  for (const Message& m : messages)
    EXPECT_EQ(Tr(m.Source.toUtf8().constData()), m.Translation) << m.Source.toStdString();
  SetLanguage(TLanguage::Czech);
  for (const Message& m : messages)
    EXPECT_EQ(Tr(m.Source.toUtf8().constData()), m.Source) << m.Source.toStdString();
}

TEST_F(Translation, ATextTranslatesItsPatternsAndNeverItsValues) {
  // A file name that looks like a pattern, or like a text of the table, stays as it is.
  const TText bad(texts::kBadMap,
                  {std::string("%2 mapy"), TText(texts::kNoCell, {TText(texts::kMapEnds)}),
                   std::string("3"), std::string(texts::kMapEnds)});
  EXPECT_EQ(bad.Czech(),
            "Chybná mapa %2 mapy: konec souboru není platné políčko na řádku 3, "
            "ve sloupci konec souboru");
  SetLanguage(TLanguage::English);
  EXPECT_EQ(Shown(bad).toStdString(),
            "Bad map %2 mapy: end of file is not a valid cell in row 3, column konec souboru");
}

TEST_F(Translation, TheStatusLabelsFitTheirPlaceInBothLanguages) {
  Game game({kBox});
  for (TLanguage language : {TLanguage::Czech, TLanguage::English}) {
    SetLanguage(language);
    EXPECT_EQ(CrampedLabels(StripLabels()), std::vector<std::string>()) << LanguageCode(language);
  }
}

TEST(Language, AFirstStartFollowsTheDesktop) {
  const std::pair<const char*, TLanguage> cases[] = {{"cs_CZ", TLanguage::Czech},
                                                     {"sk_SK", TLanguage::Czech},
                                                     {"en_US", TLanguage::English},
                                                     {"de_DE", TLanguage::English},
                                                     {"C", TLanguage::English}};
  for (const auto& [name, language] : cases)
    EXPECT_EQ(DesktopLanguage(QLocale(name)), language) << name;
}

}  // namespace
