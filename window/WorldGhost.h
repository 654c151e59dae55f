#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/game/Game.h"
#include "world/WorldBest.h"

class QSettings;

// The world table's best of each board, as the window's ghost races it:
// fetched off the window's thread and kept; the ghost never waits for it.
class TWorldGhost : public QObject {
 public:
  // url: the server ("http://host:port"); paths: the maps the tracks are played
  // with; store: the player's settings, whose world/send says whether the
  // player takes part.
  TWorldGhost(const std::string& url, const TGamePaths& paths, QSettings& store);

  // The track of board's best as known now; the server is asked again
  // meanwhile. Nothing while the player takes no part, before its answer came,
  // for an empty board, a replay that cannot be played, or a server that
  // cannot be reached.
  std::optional<TGhostTrack> Track(const std::string& board);
  // Called on the window's thread when a board's best came and differs from
  // what Track gave.
  std::function<void()> Came;

 private:
  void Ask(const std::string& board);

  std::shared_ptr<IWorldHttp> http_;
  TGamePaths paths_;
  QSettings& store_;
  std::map<std::string, TBoardBest> known_;
  std::set<std::string> asking_;
};
