#include "window/editor/EditorKeys.h"

#include <string_view>

#include "core/text/Texts.h"

std::vector<TEditorKey> EditorMenuKeys() {
  return {
      {texts::kEditorNew, {QKeySequence(QKeySequence::New)}},
      {texts::kEditorOpen, {QKeySequence(QKeySequence::Open)}},
      {texts::kEditorSave, {QKeySequence(QKeySequence::Save)}},
      {texts::kEditorSaveAs, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
      {texts::kEditorPlay, {QKeySequence(Qt::Key_F5)}},
      {texts::kEditorClose, {QKeySequence(Qt::CTRL | Qt::Key_W)}},
      {texts::kEditorUndo, {QKeySequence(QKeySequence::Undo)}},
      {texts::kEditorRedo,
       {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
  };
}

QList<QKeySequence> EditorKeysOf(const char* caption) {
  for (const TEditorKey& item : EditorMenuKeys())
    if (std::string_view(item.Caption) == caption) return item.Keys;
  return {};
}
