// Info → Nápověda on F1: the player's own keys, the window's short cuts and
// where the files are, in the real window.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/KeyBindings.h"
#include "core/game/Game.h"
#include "tests/window/WindowTesting.h"
#include "window/HelpDialog.h"
#include "window/MainWindow.h"
#include "window/QtLanguage.h"

namespace {

using namespace test;
namespace fs = std::filesystem;
using TRows = std::vector<std::pair<std::string, std::string>>;

// The rows of the help's tables, each as its two columns read; one list a table.
std::vector<TRows> Tables(QDialog& help) {
  std::vector<TRows> tables;
  for (QGridLayout* grid : help.findChildren<QGridLayout*>()) {
    TRows& rows = tables.emplace_back();
    for (int row = 0; row < grid->rowCount(); ++row) {
      auto text = [&](int column) {
        QLayoutItem* item = grid->itemAtPosition(row, column);
        auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        return label ? label->text().toStdString() : std::string();
      };
      rows.emplace_back(text(0), text(1));
    }
  }
  return tables;
}

std::string Native(const fs::path& file) {
  return QDir::toNativeSeparators(QString::fromStdString(fs::absolute(file).string()))
      .toStdString();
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
  window_->SetKeys([] {
    TKeyBindings keys = TKeyBindings::Wasd();
    keys[TControl::Pause] = vk::Space;
    keys[TControl::NewGame] = vk::Up;
    return keys;
  }());
  QTest::keyClick(window_->windowHandle(), Qt::Key_D);  // in play
  std::vector<TRows> tables;
  WhenModal([&](QWidget* modal) {
    auto* help = qobject_cast<THelpDialog*>(modal);
    ASSERT_NE(help, nullptr);
    tables = Tables(*help);
    QTest::mouseClick(help->Ok(), Qt::LeftButton);
  });
  QTest::keyClick(window_->windowHandle(), Qt::Key_F1);
  // The window was left for the help, as for any other.
  EXPECT_TRUE(game_->PausedOnLeave);
  // The left column (play, full screen), the right (a replay, the editor), the files.
  const std::vector<TRows> expected = {
      {
          {"Nahoru", "W"},
          {"Dolů", "S"},
          {"Doleva", "A"},
          {"Doprava", "D"},
          {"Pauza", "Space nebo klik na plochu"},
          {"Nová hra", "↑"},
          {"Otevřít...", "F4"},
          {"Konec", "Ctrl+Q"},
          {"Zvětšit", "Ctrl++ nebo Ctrl+="},
          {"Zmenšit", "Ctrl+-"},
          {"Celá obrazovka", "F11"},
          {"Ztlumit", "M"},
          {"Nápověda", "F1"},
      },
      {
          {"Zpět do okna", "Esc nebo F11"},
          {"Nabídka", "Alt"},
      },
      {
          {"Pauza a dál", "Space"},
          {"Krok", "→ nebo ."},
          {"Rychlost ½×, 1×, 2×, 4×", "1, 2, 3 nebo 4"},
          {"Další hra", "PgDown"},
          {"O 10 s dál", "Shift+→"},
          {"Na konec", "End"},
          {"Uložit tuto hru jako záznam", "S"},
          {"Zpět do hry", "Esc"},
      },
      {
          {"Nová", "Ctrl+N"},
          {"Otevřít...", "Ctrl+O"},
          {"Uložit", "Ctrl+S"},
          {"Uložit jako...", "Ctrl+Shift+S"},
          {"Hrát", "F5"},
          {"Zavřít", "Ctrl+W"},
          {"Zpět", "Ctrl+Z"},
          {"Znovu", "Ctrl+Y nebo Ctrl+Shift+Z"},
          {"Pohyb kurzoru", "←, ↑, → nebo ↓"},
          {"Smazat políčko před kurzorem", "Backspace"},
          {"Kreslit na kurzor", "znak mapy"},
      },
      {
          {"Tabulka rekordů", Native(folder_.Path() / kTableFileName)},
          {"Uložené hry", Native(folder_.Path() / kSavesFileName)},
          {"Mapy kol", Native(folder_.Path() / "maps")},
          {"Záznamy her", Native(folder_.Path() / "replays")},
          {"Nastavení", Native(folder_.Path() / "hltavec.conf")},
      },
  };
  EXPECT_EQ(tables, expected);
}

// In both languages no table of keys names one thing twice, and no row reads
// as its own key ("Up — Up").
TEST_F(Help, NoRowRepeatsItsName) {
  for (const TLanguage language : {TLanguage::Czech, TLanguage::English}) {
    SetWindowLanguage(language);
    for (const THelpSection& section : KeySections(*window_)) {
      SCOPED_TRACE(section.Heading.toStdString());
      QStringList names;
      for (const auto& [name, keys] : section.Rows) {
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        EXPECT_NE(name, keys);
        EXPECT_FALSE(keys.isEmpty()) << name.toStdString();
        names << name;
      }
    }
  }
  SetWindowLanguage(TLanguage::Czech);
}

}  // namespace
