#pragma once

#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/game/State.h"
#include "core/text/Text.h"
#include "session/replay/GhostTrack.h"
#include "view/Language.h"
#include "window/Settings.h"

class QAction;
class QDialog;
class QLabel;
class QSettings;
class TCanvas;
class TMenuWatch;
class TGame;
class TPictures;
class TReplayViewer;
class TWindowEvents;
struct TMenuItem;

// How the window starts.
struct TWindowOptions {
  // Where the player's choices are kept; none: nothing is read nor remembered.
  QSettings* Store = nullptr;
  // For this run only (the command line): not remembered.
  std::optional<int> Zoom;
  bool FullScreen = false;
};

// The game's main window: the menu bar built from the game's menu, and the
// canvas. Its size follows the zoom and is not the player's to drag; full
// screen shows the picture alone.
class TMainWindow : public QMainWindow {
 public:
  TMainWindow(TGame& game, TPictures& pictures, TWindowEvents& events,
              const TWindowOptions& options = {});
  ~TMainWindow() override;

  TCanvas* Canvas() const { return canvas_; }
  // The action of a menu item by its name; a submenu's is the one that opens it.
  // The window's own items: "ZoomMenu", "Zoom1" … "Zoom4", "ZoomIn", "ZoomOut", "FullScreen",
  // "FillScreen", "PauseOnLeave", "LanguageMenu", "Languagecs", "Languageen", "Keys", "VolumeMenu",
  // "Volume10" … "Volume100", "Mute" (M), "Help" (F1), and "LeaveFullScreen" (Esc, no menu).
  QAction* Action(const std::string& name) const;

  // Shows the window as the player left it, or as the command line asks.
  void ShowAtStart();
  // The zoom of the window when not full screen.
  int Zoom() const { return zoom_; }
  // The map editor's size: its own once chosen, else the window's.
  int EditorZoom() const { return settings_.EditorZoom > 0 ? settings_.EditorZoom : zoom_; }
  void RememberEditorZoom(int zoom);
  void SetZoom(int zoom);
  // The player's keys, from now on and for the next runs.
  void SetKeys(const TKeyBindings& keys);
  const TSettings& Settings() const { return settings_; }
  // Plays a replay in the window, the game paused behind it until the player
  // leaves with Esc; a file that cannot be played is refused with the reason.
  // game: the game of the run to start at (its "# game N"); 0 for the start.
  void Watch(const std::filesystem::path& file, int game = 0);
  TReplayViewer* Viewer() const { return viewer_.get(); }
  // The replay stops showing, at once or as soon as its game leaves the
  // window it waits in; true when it has gone.
  bool LeaveReplay();

  // The world table's best of the board being played (PlayedBoard), raced by
  // the ghost before the player's own best; nothing while it has not come.
  // best may be empty: the player's own best alone.
  using TWorldBest = std::function<std::optional<TGhostTrack>(const std::string& board)>;
  void RaceWorldBest(TWorldBest best);
  // The ghost's source has something new: its track is taken again.
  void RetakeGhost();

  // After a command, a key, a click or a tick: the menu follows the game and
  // the canvas draws what changed.
  void Refresh();
  // The canvas draws what changed at once.
  void PaintNow();
  // The line under the picture: what the game is doing, or for a few seconds
  // what was just done.
  QString StateLine() const;
  // The state line's text: a confirmation for a few seconds, the replay's or
  // the name entry's words, or what the game is doing.
  TText StateText() const;
  void Confirm(const TText& text);
  // The name entry waits for the player's name.
  void SetNameEntry(bool open);
  // The height of the line under the picture at a zoom factor.
  int StateLineHeight(int factor) const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Run(const TMenuItem& item);
  // The items of a menu captioned afresh.
  void Recaption(const std::string& menu);
  // Esc on an open menu leaves the menu bar holding the keyboard, its arrows
  // walking the bar; once the menu has closed the game has the keys again.
  void ReturnKeysAfter(QMenu* menu);
  // A short cut of the game's menu: shown in the menu, run by the game's front end.
  void GameShortCut(QAction* action);
  void AddWindowItems(QMenu* settings);
  QAction* AddItem(QMenu* menu, const std::string& name, const QString& caption,
                   const QList<QKeySequence>& keys);
  QAction* AddWindowItem(QMenu* menu, const std::string& name, const TText& caption,
                         const QList<QKeySequence>& keys);
  void AddLanguageItems(QMenu* settings);
  // Nastavení → Hlasitost: the steps, and the mute on M.
  void AddVolumeItems(QMenu* settings);
  void SetVolume(int volume, bool muted);
  // The marks and the sound follow the settings.
  void ShowVolume();
  void ChangeLanguage(TLanguage language);
  // Every caption again, in the language the game speaks now.
  void Retranslate();
  void ChangeFullScreen(bool on, bool remember);
  // In full screen the menu bar stays hidden until Alt, alone, calls it up;
  // it goes again with the last menu.
  void ShowMenuInFullScreen();
  void Remember();
  // The ghost as the setting has it: the world table's best or the player's
  // own, or none.
  void RaceGhost();
  // The window as small as the canvas, and on its screen.
  void FitWindow();
  // The menu bar and the frame: what the window adds to the picture.
  QSize Around() const;
  QRect Available() const;
  bool Fits(int zoom) const;
  // Whether full screen shows the picture as large as fits: the player's
  // choice, else whether 2× does not fit the screen.
  bool Fills() const;
  void UpdateZoomItems();
  void UpdateStateLine();
  // The line's letters and height follow the factor the picture is shown at.
  void ScaleStateLine();
  // Runs a dialog of the window's own, not one of the game's windows: a game in
  // play pauses as the window is left for it. Then the window has the keys again.
  int OpenOwnDialog(QDialog& dialog);
  // Leaving the window stops a running game, as the player would with F3.
  void PauseOnLeave();
  // Under the same setting an open menu holds the game until it closes.
  void MenuOpened(bool open);
  // The replay has ended its showing: the game is seen again, as it was.
  void StopWatching(const TText& problem);

  TGame& game_;
  TPictures& pictures_;
  TWindowEvents& events_;
  TCanvas* canvas_;
  QLabel* state_ = nullptr;
  std::map<std::string, QAction*> actions_;
  // The window's own items' captions, by action name.
  std::map<std::string, TText> captions_;
  QSettings* store_;
  TSettings settings_;
  int zoom_ = 1;
  bool fullScreen_ = false;
  bool altAlone_ = false;   // Alt is down and no other key came with it
  bool menuHolds_ = false;  // the game was told the menu opened
  TMenuWatch* menuWatch_ = nullptr;
  QSize frame_;                     // the window manager's frame, once seen
  std::optional<QPoint> normalAt_;  // where the client area stood before full screen
  std::unique_ptr<TReplayViewer> viewer_;
  TText confirmed_;  // what was just done, while confirmation_ runs
  QTimer confirmation_;
  bool nameEntry_ = false;
  TWorldBest worldBest_;
  // What the board being played depends on, as last seen: another is raced when it changes.
  std::pair<TUnranked, std::string> playedOn_;
};

// The player's keys as the state line names them.
TStateKeys StateKeys(const TKeyBindings& keys);
