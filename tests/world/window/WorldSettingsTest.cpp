#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <cctype>
#include <filesystem>
#include <optional>

#include "core/text/Texts.h"
#include "window/QtLanguage.h"
#include "window/WorldSettingsDialog.h"
#include "world/WorldKey.h"

namespace fs = std::filesystem;

namespace {

struct TWorldSettings {
  explicit TWorldSettings(const char* name)
      : folder(fs::temp_directory_path() /
               ("hltavec_world_settings_" + std::string(name) + "_" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    store.emplace((folder / "settings.ini").c_str(), QSettings::IniFormat);
    store->setValue("world/send", true);
    store->setValue("world/name", "Eva");
    store->setValue("world/url", "http://127.0.0.1:1");
  }
  ~TWorldSettings() { fs::remove_all(folder); }
  fs::path Key() const { return folder / "world-key"; }
  fs::path folder;
  std::optional<QSettings> store;
};

template <class T>
T* Field(TWorldSettingsDialog& dialog, const char* name) {
  T* field = dialog.findChild<T*>(name);
  EXPECT_NE(field, nullptr) << name;
  return field;
}

std::string OtherInstallsCode(const fs::path& folder) {
  return TWorldKey::LoadOrMake(folder / "other-key").RecoveryCode();
}

}  // namespace

TEST(WorldSettingsTest, ShowsTheKeptKeyAndKeepsWhatWasChosen) {
  TWorldSettings player("chosen");
  TWorldSettingsDialog dialog(nullptr, *player.store, player.Key());
  // Opened before any game: the key is made, and its code is the one kept.
  ASSERT_TRUE(fs::exists(player.Key()));
  EXPECT_EQ(Field<QLineEdit>(dialog, "ownCode")->text().toStdString(),
            TWorldKey::LoadOrMake(player.Key()).RecoveryCode());
  EXPECT_TRUE(Field<QCheckBox>(dialog, "send")->isChecked());
  EXPECT_EQ(Field<QLineEdit>(dialog, "name")->text(), "Eva");

  Field<QCheckBox>(dialog, "send")->setChecked(false);
  Field<QLineEdit>(dialog, "name")->setText("  Adam  ");
  Field<QLineEdit>(dialog, "url")->setText(" http://127.0.0.1:8090 ");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  QSettings again((player.folder / "settings.ini").c_str(), QSettings::IniFormat);
  EXPECT_FALSE(again.value("world/send").toBool());
  EXPECT_EQ(again.value("world/name").toString(), "Adam");
  EXPECT_EQ(again.value("world/url").toString(), "http://127.0.0.1:8090");
}

TEST(WorldSettingsTest, AnotherInstallsCodeBecomesThePlayersKey) {
  TWorldSettings player("taken");
  const std::string other = OtherInstallsCode(player.folder);
  TWorldSettingsDialog dialog(nullptr, *player.store, player.Key());
  ASSERT_NE(TWorldKey::LoadOrMake(player.Key()).RecoveryCode(), other);
  // Typed as it is read aloud: lower case, spaces around.
  std::string typed = " " + other + " ";
  for (char& letter : typed) letter = static_cast<char>(std::tolower(letter));
  Field<QLineEdit>(dialog, "otherCode")->setText(QString::fromStdString(typed));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(TWorldKey::LoadOrMake(player.Key()).RecoveryCode(), other);
}

TEST(WorldSettingsTest, AMistypedCodeChangesNothingAndSaysSo) {
  TWorldSettings player("mistyped");
  std::string other = OtherInstallsCode(player.folder);
  other[2] = other[2] == '0' ? '1' : '0';
  TWorldSettingsDialog dialog(nullptr, *player.store, player.Key());
  const std::string own = TWorldKey::LoadOrMake(player.Key()).RecoveryCode();
  Field<QLineEdit>(dialog, "name")->setText("Adam");
  Field<QLineEdit>(dialog, "otherCode")->setText(QString::fromStdString(other));
  dialog.accept();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Field<QLabel>(dialog, "problem")->text(), QTr(texts::kWorldBadCode));
  EXPECT_EQ(TWorldKey::LoadOrMake(player.Key()).RecoveryCode(), own);
  EXPECT_EQ(player.store->value("world/name").toString(), "Eva");
}

TEST(WorldSettingsTest, SendingWithNoNameIsNotTakenAsYes) {
  TWorldSettings player("nameless");
  TWorldSettingsDialog dialog(nullptr, *player.store, player.Key());
  Field<QLineEdit>(dialog, "name")->setText("   ");
  dialog.accept();
  EXPECT_FALSE(player.store->value("world/send").toBool());
  // More than the name entry takes is cut to it.
  EXPECT_EQ(WorldName("  Bartolomej "), "Bartolom");
}
