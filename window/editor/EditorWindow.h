#pragma once

#include <QMainWindow>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/editor/MapEditor.h"
#include "core/text/Text.h"

class QAction;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QListWidget;
class QListWidgetItem;
class TEditorBoard;
class TGame;
class TPictures;
class TWindowEvents;

// The map editor in a window of its own: the board, the palette of tools, the
// problems of the map, and the files. Play starts the saved map in the game.
class TEditorWindow : public QMainWindow {
 public:
  TEditorWindow(TGame& game, const TPictures& pictures, TWindowEvents& events, int zoom = 1);

  // Opens file, or starts a new map that saves to it when there is none.
  void OpenOrNew(const std::filesystem::path& file);

  // The commands of the menu.
  void NewMap();
  void Open();
  bool Save();
  bool SaveAs();
  void Play();
  // The board at a whole zoom of its own, remembered for the next time.
  void SetZoom(int zoom);

  TMapEditor& Model() { return editor_; }
  TEditorBoard* Board() const { return board_; }
  QListWidget* ProblemList() const { return problems_; }
  const std::filesystem::path& File() const { return file_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Load(const std::filesystem::path& file);
  bool SaveTo(const std::filesystem::path& file);
  // The player's maps folder, made if it is not there yet.
  QString PlayerMaps() const;
  // Unsaved changes: asks whether to save them; false when the player keeps them open.
  bool MayDiscard();
  void ProblemChosen(QListWidgetItem* item);
  // After every change: the title, the problems, the commands, the palette.
  void Refresh();
  QWidget* BuildPalette(const TPictures& pictures);
  // Every caption again, in the language the game speaks now.
  void Retranslate();
  // The window as wide as the board and the side panel.
  void FitBoard();
  // The window's size with the board at zoom.
  QSize SizeAt(int zoom) const;
  // The file's name, or that the map has none yet.
  TText MapName() const;

  TGame& game_;
  TWindowEvents& events_;
  TMapEditor editor_;
  std::filesystem::path file_;  // empty for a map never saved
  TEditorBoard* board_;
  QListWidget* problems_;
  QButtonGroup* tools_ = nullptr;
  QButtonGroup* shapes_ = nullptr;
  QWidget* central_ = nullptr;
  std::vector<QAction*> sizes_;  // the zoom items, 1× first
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  // The table's texts of the menus and labels, for a change of language.
  std::vector<std::pair<QAction*, const char*>> captions_;
  std::vector<std::pair<QLabel*, const char*>> labels_;
  std::vector<std::pair<QAbstractButton*, const char*>> buttons_;
};
