// A game whose replay cannot be written goes on, and the line under the
// picture says so once.
#include "core/files/Files.h"
#include "core/text/Texts.h"
#include "session/replay/ReplayFile.h"
#include "session/replay/ReplayRecorder.h"
#include "tests/window/WindowTesting.h"
#include "window/QtLanguage.h"

namespace {

using namespace test;

class ReplayNotice : public ::testing::Test, protected WindowParts {
 protected:
  void SetUp() override {
    game_ = StartedGame(folder_, events_, pictures_, sounds_);
    OpenShown();
  }
  void TearDown() override { SimulateFullDiskAfter(std::nullopt); }
};

TEST_F(ReplayNotice, AFullDiskIsToldOnceOnTheLineUnderThePicture) {
  const TReplayHeader header{"d", "v", "cs", "maps/level_1.map", {}, {}, {}};
  const fs::path replay = folder_.Path() / "full.replay";
  events_.Record(std::make_unique<TReplayRecorder>(replay, header, *game_, events_.Clock().Game()));
  const QString unrecorded = QShown(TText(texts::kReplayNotWritten, {texts::kDiskFull}));
  const QString before = window_->StateLine();
  ASSERT_NE(before, unrecorded);
  // Room for the header and a line or two.
  SimulateFullDiskAfter(ReplayHeaderText(header).size() + 40);
  for (int key = 0; key < 6 && window_->StateLine() != unrecorded; ++key) {
    QTest::keyClick(window_->Canvas(), key % 2 ? Qt::Key_Down : Qt::Key_Right);
    QApplication::processEvents();
  }
  EXPECT_EQ(window_->StateLine(), unrecorded);
  // Told once: more play says nothing more, and the game goes on. Another
  // confirmation stands in the line meanwhile, which a second notice would replace.
  window_->Confirm(TText(texts::kVolumeSet, {"40"}));
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up}) {
    QTest::keyClick(window_->Canvas(), key);
    QApplication::processEvents();
  }
  EXPECT_NE(window_->StateLine(), unrecorded);
  EXPECT_EQ(game_->Hero.LastKey, vk::Up) << "the game no longer takes its keys";
  // What was recorded is whole lines of the game.
  const std::string text = folder_.ReadFile("full.replay");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_NO_THROW(ParseReplay(text));
}

}  // namespace
