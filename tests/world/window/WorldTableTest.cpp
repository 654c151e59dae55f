#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "window/WorldTableDialog.h"
#include "world/MapBoard.h"

using namespace std::chrono_literals;

namespace {

// A server that answers only when the test lets it (or after 10 s, so that a
// dialog that waits for it fails the test rather than hangs it).
class THeldServer : public IWorldHttp {
 public:
  THttpAnswer Post(const std::string&, const std::string&) override { return {}; }
  THttpAnswer Get(const std::string& path) override {
    std::unique_lock lock(mutex_);
    asked_.push_back(path);
    changed_.notify_all();
    changed_.wait_for(lock, 10s, [this] { return let_; });
    answered_ = true;
    return {200,
            R"({"board": "main", "total": 1, "entries": [{"rank": 1, "name": "Eva",
                "score": 1230, "game": "g1"}]})",
            0};
  }
  void Let() {
    std::lock_guard lock(mutex_);
    let_ = true;
    changed_.notify_all();
  }
  bool Answered() {
    std::lock_guard lock(mutex_);
    return answered_;
  }
  std::vector<std::string> Asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  bool WaitAsked() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [this] { return !asked_.empty(); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> asked_;
  bool let_ = false;
  bool answered_ = false;
};

}  // namespace

TEST(WorldTableTest, ASilentServerDoesNotHoldTheWindow) {
  auto server = std::make_shared<THeldServer>();
  TWorldTableDialog dialog(nullptr, server, "main", "");
  // The dialog is there, and the window's events go on, while the server says nothing.
  ASSERT_TRUE(server->WaitAsked());
  QCoreApplication::processEvents();
  EXPECT_FALSE(server->Answered());
  auto* table = dialog.findChild<QTableWidget*>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 0);
  server->Let();
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (table->rowCount() == 0 && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(table->rowCount(), 1);
  EXPECT_EQ(table->item(0, 1)->text(), "Eva");
  EXPECT_EQ(table->item(0, 2)->text(), "1230");
}

TEST(WorldTableTest, AnAnswerAfterTheDialogClosedIsDropped) {
  auto server = std::make_shared<THeldServer>();
  {
    TWorldTableDialog dialog(nullptr, server, "main", "");
    ASSERT_TRUE(server->WaitAsked());
  }
  server->Let();
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!server->Answered() && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  // The answer reaches no dialog: nothing is shown on one that is gone.
  QCoreApplication::processEvents();
  EXPECT_TRUE(server->Answered());
}

TEST(WorldTableTest, TheMapBeingPlayedIsShownFirstAndTheMainBoardBesideIt) {
  auto server = std::make_shared<THeldServer>();
  server->Let();
  const std::string map = MapBoard("a map's bytes");
  TWorldTableDialog dialog(nullptr, server, map, "");
  auto* boards = dialog.findChild<QComboBox*>("boards");
  ASSERT_NE(boards, nullptr);
  ASSERT_EQ(boards->count(), 2);
  ASSERT_TRUE(server->WaitAsked());
  EXPECT_EQ(server->Asked().front(), "/api/v1/boards/" + map + "?limit=20&offset=0");
  boards->setCurrentIndex(1);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (server->Asked().size() < 2 && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_GE(server->Asked().size(), 2u);
  EXPECT_EQ(server->Asked().back(), "/api/v1/boards/main?limit=20&offset=0");
}

TEST(WorldTableTest, WithNoMapPlayedOnlyTheMainBoardIsListed) {
  auto server = std::make_shared<THeldServer>();
  server->Let();
  TWorldTableDialog dialog(nullptr, server, "", "");
  EXPECT_EQ(dialog.findChild<QComboBox*>("boards")->count(), 1);
  ASSERT_TRUE(server->WaitAsked());
  EXPECT_EQ(server->Asked().front(), "/api/v1/boards/main?limit=20&offset=0");
}
