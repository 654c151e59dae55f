// The game in English: every menu and window, the choice in the menu, and what
// the choice does not touch.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <map>
#include <set>

#include "core/text/Texts.h"
#include "tests/window/WindowTesting.h"
#include "tests/support/Letters.h"
#include "window/Dialogs.h"
#include "window/HelpDialog.h"
#include "window/KeysDialog.h"
#include "window/MainWindow.h"
#include "window/QtLanguage.h"
#include "window/editor/EditorWindow.h"

namespace {

using namespace test;

// The menus under bar, each with the captions of its items.
void CollectMenus(const QList<QAction*>& actions, const QString& name,
                  std::map<QString, QStringList>& menus) {
  for (QAction* action : actions) {
    if (action->isSeparator() || action->text().isEmpty()) continue;
    menus[name] << action->text();
    if (QMenu* sub = action->menu()) CollectMenus(sub->actions(), action->text(), menus);
  }
}

std::map<QString, QStringList> Menus(QMainWindow& window) {
  std::map<QString, QStringList> menus;
  CollectMenus(window.menuBar()->actions(), "menu bar", menus);
  return menus;
}

// What a window shows in words: its title, labels, buttons, lists, tool tips.
QStringList Words(QWidget& window) {
  QStringList words = {window.windowTitle()};
  for (QLabel* label : window.findChildren<QLabel*>()) words << label->text();
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    words << button->text() << button->toolTip();
  for (QListWidget* list : window.findChildren<QListWidget*>())
    for (int row = 0; row < list->count(); ++row) words << list->item(row)->text();
  for (QStatusBar* bar : window.findChildren<QStatusBar*>()) words << bar->currentMessage();
  words.removeAll(QString());
  return words;
}

// Labels and push buttons whose text is wider than the room they have, or
// lies under another control.
std::vector<std::string> Cramped(QWidget& window) {
  std::vector<std::string> cramped;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) continue;
    bool overlaps = false;
    for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      overlaps |= !qobject_cast<QLabel*>(other) && other->isVisibleTo(&window) &&
                  other->geometry().intersects(label->geometry());
    if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width() ||
        !window.rect().contains(label->geometry()) || overlaps)
      cramped.push_back(label->text().toStdString());
  }
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    if (button->fontMetrics().horizontalAdvance(button->text()) + icon >
        button->contentsRect().width())
      cramped.push_back(button->text().toStdString());
  }
  return cramped;
}

class Language : public testing::Test, protected WindowParts {
 protected:
  void SetUp() override {
    game_ = StartedGame(folder_, events_, pictures_, sounds_);
    store_ = std::make_unique<QSettings>(
        QString::fromStdString((folder_.Path() / "hltavec.conf").string()), QSettings::IniFormat);
    window_ =
        std::make_unique<TMainWindow>(*game_, pictures_, events_, TWindowOptions{store_.get(), 1});
  }
  void TearDown() override {
    SetWindowLanguage(TLanguage::Czech);
    if (TEditorWindow* editor = events_.Editor()) editor->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void Choose(TLanguage language) {
    window_->Action("Language" + LanguageCode(language))->trigger();
    QApplication::sendPostedEvents();
  }
};

TEST_F(Language, EnglishLeavesNoCzechInAnyMenuOrWindow) {
  Choose(TLanguage::English);
  game_->OpenEditor();
  TEditorWindow* editor = events_.Editor();
  ASSERT_NE(editor, nullptr);
  editor->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
  TNameDialog name("Ema", window_.get());
  TTableDialog table(*game_, pictures_, window_.get());
  TAboutDialog about(pictures_, window_.get());
  TKeysDialog keys(TKeyBindings::Arrows(), window_.get());
  keys.adjustSize();
  THelpDialog help(*window_, game_->Paths(), store_.get());
  help.adjustSize();
  // The table's names are the players' own: only the places are the game's.
  for (int row = 0; row < kTablePlaces; ++row) table.Cell(row, 1)->clear();

  std::vector<std::pair<std::string, QStringList>> shown;
  for (QMainWindow* window :
       {static_cast<QMainWindow*>(window_.get()), static_cast<QMainWindow*>(editor)})
    for (const auto& [menu, items] : Menus(*window))
      shown.push_back({"menu " + menu.toStdString(), items});
  shown.push_back({"editor", Words(*editor)});
  shown.push_back({"name entry", Words(name)});
  shown.push_back({"table", Words(table)});
  shown.push_back({"about", Words(about)});
  shown.push_back({"keys", Words(keys)});
  shown.push_back({"help", Words(help)});
  for (const auto& [where, words] : shown)
    for (const QString& word : words)
      // A language's own name stays as its speakers write it.
      if (word != texts::kLanguageCzech) {
        EXPECT_FALSE(HasCzechLetters(word)) << where << ": " << word.toStdString();
      }
  EXPECT_TRUE(Words(about).contains("The Hltavec team"));
  EXPECT_TRUE(window_->Action("Nov1")->text() == "&New");

  for (QWidget* window :
       std::initializer_list<QWidget*>{editor, &name, &table, &about, &keys, &help})
    EXPECT_EQ(Cramped(*window), std::vector<std::string>()) << window->windowTitle().toStdString();
}

TEST_F(Language, AccessKeysAreUniqueInEveryMenuInBothLanguages) {
  game_->OpenEditor();
  TEditorWindow* editor = events_.Editor();
  ASSERT_NE(editor, nullptr);
  for (TLanguage language : {TLanguage::Czech, TLanguage::English}) {
    Choose(language);
    for (QMainWindow* window :
         {static_cast<QMainWindow*>(window_.get()), static_cast<QMainWindow*>(editor)})
      for (const auto& [menu, items] : Menus(*window)) {
        std::set<QChar> keys;
        for (const QString& item : items) {
          const int amp = item.indexOf('&');
          if (amp < 0 || amp + 1 >= item.size()) continue;
          EXPECT_TRUE(keys.insert(item[amp + 1].toLower()).second)
              << LanguageCode(language) << ", " << menu.toStdString() << ": " << item.toStdString();
        }
      }
  }
}

// The change shows at once, in the open editor and in Qt's own texts too, and
// the next start remembers it.
TEST_F(Language, TheChoiceAppliesAtOnceAndIsRemembered) {
  game_->OpenEditor();
  TEditorWindow* editor = events_.Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(window_->Action("Hra1")->text() == "&Hra");
  EXPECT_TRUE(window_->Action("Languagecs")->isChecked());

  Choose(TLanguage::English);
  EXPECT_TRUE(window_->Action("Hra1")->text() == "&Game");
  EXPECT_TRUE(window_->Action("ZoomMenu")->text() == "&Zoom");
  EXPECT_TRUE(window_->Action("Languageen")->isChecked());
  EXPECT_TRUE(editor->windowTitle().startsWith("Map editor – new map"))
      << editor->windowTitle().toStdString();
  EXPECT_TRUE(QCoreApplication::translate("QFileDialog", "Look in:") == "Look in:");
  EXPECT_EQ(ReadSettings(*store_).Language, TLanguage::English);
  if (!game_->Paused) game_->TogglePause();
  window_->Refresh();
  EXPECT_TRUE(window_->Action("Pause1")->text() == "&Resume");

  Choose(TLanguage::Czech);
  EXPECT_TRUE(window_->Action("Hra1")->text() == "&Hra");
  EXPECT_TRUE(window_->Action("Pause1")->text() == "&Pokracovat");
  EXPECT_TRUE(editor->windowTitle().startsWith("Editor map – nová mapa"))
      << editor->windowTitle().toStdString();
  EXPECT_TRUE(QCoreApplication::translate("QFileDialog", "Look in:") == "Hledat v:");
  EXPECT_EQ(ReadSettings(*store_).Language, TLanguage::Czech);
}

// A message from inside the game, with a file name in it, as the player reads it.
TEST_F(Language, AMessageOfTheGameIsShownInEnglish) {
  Choose(TLanguage::English);
  QString title, text;
  WhenModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    box->accept();
  });
  events_.ReportError(TText(texts::kCannotWriteFile, {"sources/saves.sav", texts::kDiskFull}));
  EXPECT_TRUE(title == "Hltavec");
  EXPECT_TRUE(text == "The file sources/saves.sav cannot be written (the disk is full)")
      << text.toStdString();
}

TEST(ChosenLanguage, ThePlayersChoiceWinsOverTheDesktop) {
  TSettings settings;
  settings.Language = TLanguage::English;
  EXPECT_EQ(ChosenLanguage(settings), TLanguage::English);
  settings.Language = TLanguage::Czech;
  EXPECT_EQ(ChosenLanguage(settings), TLanguage::Czech);
}

TEST(ChosenLanguage, AFirstStartFollowsTheDesktop) {
  const std::pair<const char*, TLanguage> cases[] = {{"cs_CZ", TLanguage::Czech},
                                                     {"sk_SK", TLanguage::Czech},
                                                     {"en_US", TLanguage::English},
                                                     {"de_DE", TLanguage::English},
                                                     {"C", TLanguage::English}};
  for (const auto& [name, language] : cases)
    EXPECT_EQ(DesktopLanguage(QLocale(name)), language) << name;
}

}  // namespace
