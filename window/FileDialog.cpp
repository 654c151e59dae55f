#include "window/FileDialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>
#include <algorithm>

#include "core/text/Texts.h"
#include "window/QtLanguage.h"

namespace {

// The columns of Qt's file model.
constexpr int kNameColumn = 0, kSizeColumn = 1, kTypeColumn = 2, kDateColumn = 3;
// Enough for a few columns of names beside the sizes, types and dates.
constexpr int kDialogWidth = 760;

// Qt's file model writes sizes and dates as the desktop's locale has them; the
// game's locale (QLocale's default) follows the language the game speaks.
class TGameLocaleFiles : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || index.column() == kNameColumn)
      return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
    // Qt's own Czech has no word for a folder; a file's type is the desktop's.
    if (index.column() == kTypeColumn)
      return files->isDir(file) ? QTr(texts::kFileFolder) : QIdentityProxyModel::data(index, role);
    if (index.column() == kSizeColumn)
      return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
    return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
  }
};

}  // namespace

void FitFileDialog(QFileDialog& dialog) {
  // Only Qt's own dialog takes a model of ours and has columns to fit.
  dialog.setProxyModel(new TGameLocaleFiles(&dialog));
  dialog.resize(std::max(dialog.width(), kDialogWidth), dialog.height());
  for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  }
}
