#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/game/Game.h"
#include "world/Outbox.h"

class QSettings;
class QWidget;

// The window's side of the world table: each finished game goes to the outbox
// (world/), which is sent off the window's thread; what became of the last
// game comes back on the window's thread for the state line.
class TWorldClient : public QObject {
 public:
  // url: the server ("http://host:port"); folder: the player's data, where the
  // key and the outbox are kept.
  TWorldClient(QWidget* window, QSettings& store, const std::string& url,
               const std::filesystem::path& folder);
  ~TWorldClient() override;

  // A game of the replay file ended: asked once whether to take part, then put
  // in the outbox and sent.
  void GameEnded(const std::filesystem::path& replay, int game, const TGamePaths& paths);
  // The text the state line should show, each time it changes.
  std::function<void(const std::string& text)> Status;
  // The last game has its place on a board now: the board's best may have changed.
  std::function<void()> Ranked;

  // The server's id of the last game it took; empty before one.
  std::string OwnGame();
  const std::string& Url() const { return url_; }

  // Sends what waits, once the last sending is done.
  void SendNow();

 private:
  bool TakesPart();

  QWidget* window_;
  QSettings& store_;
  std::string url_;
  std::unique_ptr<IWorldHttp> http_;
  std::filesystem::path folder_;
  std::mutex mutex_;  // the outbox, between the window's thread and the sender's
  TOutbox outbox_;
  std::optional<TWorldKey> key_;
  std::thread sender_;
  std::atomic<bool> sending_{false};
  std::atomic<bool> again_{false};  // asked to send while sending
  QTimer retry_;
};
