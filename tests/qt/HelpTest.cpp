// Info → Nápověda on F1: the player's own keys, the window's short cuts and
// where the files are, in the real window.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/KeyBindings.h"
#include "core/game/Game.h"
#include "tests/qt/WindowTesting.h"
#include "window/HelpDialog.h"
#include "window/MainWindow.h"

namespace {

using namespace test;
namespace fs = std::filesystem;
using TRows = std::vector<std::pair<QString, QString>>;

// The rows of the help's tables, each as its two columns read.
TRows Rows(QDialog& help) {
  // Nothing is filtered out: a grid row without labels becomes a pair of empty strings, so a stray
  // row in the dialog makes the comparison fail too.
  TRows rows;
  for (QGridLayout* grid : help.findChildren<QGridLayout*>())
    for (int row = 0; row < grid->rowCount(); ++row) {
      auto text = [&](int column) {
        // An empty cell has no item, and an item may hold something other than a label; both read
        // as an empty string.
        QLayoutItem* item = grid->itemAtPosition(row, column);
        auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        return label ? label->text() : QString();
      };
      rows.emplace_back(text(0), text(1));
    }
  return rows;
}

// The path is made absolute and given the platform's separators, the form in which the help is
// expected to show it.
QString Native(const fs::path& file) {
  return QDir::toNativeSeparators(QString::fromStdString(fs::absolute(file).string()));
}

class Help : public testing::Test, protected WindowParts {
 protected:
  void SetUp() override {
    game_ = StartedGame(folder_, events_, pictures_, sounds_);
    events_.Folders = {false, folder_.Path(), {}};
    OpenShown();
  }
};

TEST_F(Help, F1ShowsThePlayersKeysAndWhereTheFilesAre) {
  // The lambda is called on the spot to build the set: WASD with Pause moved to Space. New game is
  // left alone, hence F2 in the expected rows.
  window_->SetKeys([] {
    TKeyBindings keys = TKeyBindings::Wasd();
    keys[TControl::Pause] = vk::Space;
    return keys;
  }());
  QTest::keyClick(window_->windowHandle(), Qt::Key_D);  // in play
  // Filled inside the callback and compared after the dialog has closed. A failed ASSERT there
  // leaves only the lambda, and the rows, still empty, then fail the final comparison as well.
  TRows rows;
  // Set up before F1 is pressed, because the modal dialog holds up the key click until something
  // answers it.
  WhenModal([&](QWidget* modal) {
    auto* help = qobject_cast<THelpDialog*>(modal);
    ASSERT_NE(help, nullptr);
    rows = Rows(*help);
    QTest::mouseClick(help->Ok(), Qt::LeftButton);
  });
  QTest::keyClick(window_->windowHandle(), Qt::Key_F1);
  // The window was left for the help, as for any other.
  EXPECT_TRUE(game_->PausedOnLeave);
  // Order counts, since whole vectors are compared. Pauza appears twice: once for the player's key
  // and once for the click on the playing area, which no key setting changes.
  const TRows expected = {
      {"W", "Nahoru"},
      {"S", "Dolů"},
      {"A", "Doleva"},
      {"D", "Doprava"},
      {"Space", "Pauza"},
      {"F2", "Nová hra"},
      {"klik na plochu", "Pauza"},
      {"F4", "Otevřít..."},
      {"F11", "Celá obrazovka"},
      {"Ctrl++", "Zvětšit"},
      {"Ctrl+-", "Zmenšit"},
      {"M", "Ztlumit"},
      {"Ctrl+Q", "Konec"},
      {"Tabulka rekordů", Native(folder_.Path() / kTableFileName)},
      {"Uložené hry", Native(folder_.Path() / kSavesFileName)},
      {"Mapy kol", Native(folder_.Path() / "maps")},
      {"Záznamy her", Native(folder_.Path() / "replays")},
      {"Nastavení", Native(folder_.Path() / "hltavec.conf")},
  };
  EXPECT_EQ(rows, expected);
}

}  // namespace
