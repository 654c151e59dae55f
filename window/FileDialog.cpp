#include "window/FileDialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>
#include <algorithm>

namespace {

// The columns of Qt's file model.
constexpr int kNameColumn = 0, kSizeColumn = 1, kDateColumn = 3;
// Enough for a few columns of names beside the sizes, types and dates.
constexpr int kDialogWidth = 760;

// Qt's file model writes sizes and dates as the desktop's locale has them; the
// game's locale (QLocale's default) follows the language the game speaks.
class TGameLocaleFiles : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files ||
        (index.column() != kSizeColumn && index.column() != kDateColumn))
      return QIdentityProxyModel::data(index, role);
    const QModelIndex file = mapToSource(index);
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
