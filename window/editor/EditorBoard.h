#pragma once

#include <QPainter>
#include <QWidget>
#include <functional>

#include "core/editor/MapEditor.h"
#include "picture/Pictures.h"
#include "window/QtPicture.h"

// A cell holding map character c as the game shows it at the start of a
// level, its top-left corner at at.
void PaintMapCharacter(QPainter& painter, TQtDrawn& drawn, const TPictures& pictures, char c,
                       const QPoint& at);

// The board of the map editor: the map drawn as the game draws it, at a whole
// zoom, with the cell cursor. The mouse paints; the keyboard types.
class TEditorBoard : public QWidget {
 public:
  TEditorBoard(TMapEditor& editor, const TPictures& pictures, int zoom, QWidget* parent);

  // The cell under a point of the widget; row 0 off the board.
  TMapCell CellAt(const QPoint& point) const;
  // The top-left pixel of a cell in the widget.
  QPoint CellCorner(const TMapCell& cell) const;
  int Zoom() const { return zoom_; }
  void SetZoom(int zoom);
  // The cells to frame as wrong.
  void MarkProblems(std::vector<TMapCell> cells);
  // After every edit and every move of the cursor.
  std::function<void()> Edited;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab moves nothing on the board.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  // Paints every cell on the way from the last one, so a quick drag leaves no gaps.
  void PaintTo(const TMapCell& cell);

  TMapEditor& editor_;
  const TPictures& pictures_;
  TQtDrawn painter_;
  int zoom_;
  char brush_ = 0;  // what the held button paints; 0 when none is held
  TMapCell last_;
  TMapCell anchor_;  // where a rectangle's drag began
  std::vector<TMapCell> problems_;
};
