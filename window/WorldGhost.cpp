#include "window/WorldGhost.h"

#include <QApplication>
#include <QPointer>
#include <QSettings>
#include <thread>

TWorldGhost::TWorldGhost(const std::string& url, const TGamePaths& paths, QSettings& store)
    : http_(WorldHttp(url)), paths_(paths), store_(store) {}

std::optional<TGhostTrack> TWorldGhost::Track(const std::string& board) {
  if (!http_ || board.empty() || !store_.value("world/send").toBool()) return std::nullopt;
  Ask(board);
  const auto known = known_.find(board);
  return known != known_.end() ? known->second.Track : std::nullopt;
}

void TWorldGhost::Ask(const std::string& board) {
  if (!asking_.insert(board).second) return;
  const auto was = known_.find(board);
  std::optional<TBoardBest> known;
  if (was != known_.end()) known = was->second;
  // A server that does not answer holds this thread, never the window's; an
  // answer that comes after the window let this go is dropped.
  std::thread([http = http_, paths = paths_, board, known = std::move(known),
               self = QPointer(this)] {
    std::optional<TBoardBest> best = FetchBoardBest(*http, board, paths, known ? &*known : nullptr);
    QMetaObject::invokeMethod(qApp, [self, board, best = std::move(best), known] {
      if (!self) return;
      self->asking_.erase(board);
      if (!best || (known && known->Game == best->Game)) return;
      self->known_[board] = *best;
      if (self->Came) self->Came();
    });
  }).detach();
}
