#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/game/Game.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"
#include "view/Startup.h"
#include "window/Canvas.h"
#include "window/MainWindow.h"
#include "window/WindowEvents.h"

namespace test {

// A game started in folder, on kJunction, as the window starts it.
inline std::unique_ptr<TGame> StartedGame(GameFolder& folder, TWindowEvents& events,
                                          TPictures& pictures, TSounds& sounds) {
  folder.WriteMap(1, kJunction);
  auto game = std::make_unique<TGame>(
      events, TGamePaths{folder.Path(), folder.Path() / kTableFileName, kSavesFileName, {}});
  events.Attach(*game);
  StartGame(*game, pictures, sounds);
  return game;
}

// What a test of the main window holds, in the order they are made and in
// reverse the order they go: the game in a folder of its own, its window and
// its settings file.
struct WindowParts {
  // The window as a new run opens it at 1×, its settings file read afresh;
  // shown and active, so that its short cuts take their keys.
  void OpenShown() {
    window_.reset();
    store_ = std::make_unique<QSettings>(
        QString::fromStdString((folder_.Path() / "hltavec.conf").string()), QSettings::IniFormat);
    window_ =
        std::make_unique<TMainWindow>(*game_, pictures_, events_, TWindowOptions{store_.get(), 1});
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    window_->Canvas()->setFocus();
  }

  GameFolder folder_;
  TPictures pictures_;
  TSounds sounds_;
  TWindowEvents events_{pictures_, sounds_};
  std::unique_ptr<TGame> game_;
  std::unique_ptr<QSettings> store_;
  std::unique_ptr<TMainWindow> window_;
};

// Runs body on the modal window that the next call opens, from within its own
// event loop; a window body leaves open is closed, so that the test never hangs.
inline void WhenModal(const std::function<void(QWidget*)>& body, int tries = 100) {
  QTimer::singleShot(0, [body, tries] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && tries > 0) return WhenModal(body, tries - 1);
    ASSERT_NE(modal, nullptr);
    body(modal);
    if (modal->isVisible()) {
      ADD_FAILURE() << "the window stayed open: " << modal->windowTitle().toStdString();
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Accepted);
    }
  });
}

}  // namespace test
