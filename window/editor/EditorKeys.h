#pragma once

#include <QKeySequence>
#include <QList>
#include <vector>

// A menu item of the map editor's and its keys.
struct TEditorKey {
  const char* Caption;
  QList<QKeySequence> Keys;
};

// The editor's menu items that have keys, in its menus' order: the editor
// takes its short cuts from here and the help lists them. (Built on each call:
// the desktop's standard keys are known once the application runs.)
std::vector<TEditorKey> EditorMenuKeys();
QList<QKeySequence> EditorKeysOf(const char* caption);
