#include "window/WorldTableDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/text/Texts.h"
#include "window/QtLanguage.h"

namespace {

constexpr int kPage = 20;

}  // namespace

TWorldTableDialog::TWorldTableDialog(QWidget* parent, std::shared_ptr<IWorldHttp> http,
                                     std::string mapBoard, std::string ownGame)
    : QDialog(parent),
      http_(std::move(http)),
      board_(mapBoard.empty() ? "main" : mapBoard),
      ownGame_(std::move(ownGame)) {
  setWindowTitle(QTr(texts::kWorldTableTitle));
  auto* layout = new QVBoxLayout(this);
  auto* boards = new QComboBox(this);
  boards->setObjectName("boards");
  if (!mapBoard.empty())
    boards->addItem(QTr(texts::kWorldMapBoard), QString::fromStdString(mapBoard));
  boards->addItem(QTr(texts::kWorldMainBoard), QString("main"));
  layout->addWidget(boards);
  connect(boards, &QComboBox::currentIndexChanged, this, [this, boards] {
    board_ = boards->currentData().toString().toStdString();
    offset_ = 0;
    Load();
  });
  place_ = new QLabel(this);
  layout->addWidget(place_);
  table_ = new QTableWidget(0, 3, this);
  table_->setHorizontalHeaderLabels(
      {QTr(texts::kWorldRankColumn), QTr(texts::kWorldNameColumn), QTr(texts::kWorldScoreColumn)});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setMinimumSize(360, 420);
  layout->addWidget(table_);
  auto* buttons = new QHBoxLayout;
  auto* previous = new QPushButton(QTr(texts::kWorldPrevious), this);
  auto* next = new QPushButton(QTr(texts::kWorldNext), this);
  auto* watch = new QPushButton(QTr(texts::kWorldWatch), this);
  auto* download = new QPushButton(QTr(texts::kWorldDownload), this);
  auto* close = new QPushButton(QTr(texts::kEditorClose), this);
  for (QPushButton* button : {previous, next, watch, download, close}) buttons->addWidget(button);
  layout->addLayout(buttons);
  connect(previous, &QPushButton::clicked, this, [this] {
    offset_ = std::max(0, offset_ - kPage);
    Load();
  });
  connect(next, &QPushButton::clicked, this, [this] {
    if (offset_ + kPage < total_) offset_ += kPage;
    Load();
  });
  connect(watch, &QPushButton::clicked, this, [this] {
    WithChosenReplay([this](const std::string& file) {
      if (!Watch) return;
      accept();
      Watch(file);
    });
  });
  connect(download, &QPushButton::clicked, this, [this] {
    WithChosenReplay([this](const std::string& file) {
      const QString target = QFileDialog::getSaveFileName(
          this, QTr(texts::kWorldDownload),
          QStandardPaths::writableLocation(QStandardPaths::DownloadLocation) + "/world.replay");
      if (!target.isEmpty()) {
        QFile::remove(target);
        QFile::copy(QString::fromStdString(file), target);
      }
    });
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  Load();
}

void TWorldTableDialog::Fetch(const std::string& path,
                              std::function<void(const THttpAnswer&)> done) {
  // A server that does not answer holds this thread, never the window's; an
  // answer that comes after the dialog closed, or after a newer question, is
  // dropped.
  const int asked = ++asked_;
  std::thread([http = http_, path, done = std::move(done), dialog = QPointer(this), asked] {
    THttpAnswer answer = http->Get(path);
    QMetaObject::invokeMethod(qApp, [dialog, asked, answer = std::move(answer), done] {
      if (dialog && dialog->asked_ == asked) done(answer);
    });
  }).detach();
}

void TWorldTableDialog::Load() {
  Fetch("/api/v1/boards/" + board_ + "?limit=" + std::to_string(kPage) +
            "&offset=" + std::to_string(offset_),
        [this](const THttpAnswer& answer) { ShowPage(answer); });
}

void TWorldTableDialog::ShowPage(const THttpAnswer& answer) {
  table_->setRowCount(0);
  const nlohmann::json list = nlohmann::json::parse(answer.Body, nullptr, false);
  if (answer.Status != 200 || !list.is_object() || !list["entries"].is_array()) {
    place_->setText(QTr(texts::kWorldUnreachable));
    return;
  }
  total_ = list.value("total", 0);
  for (const auto& entry : list["entries"]) {
    if (!entry.is_object()) continue;
    const int row = table_->rowCount();
    table_->insertRow(row);
    const std::string game = entry.value("game", "");
    const QString cells[] = {QString::number(entry.value("rank", 0)),
                             QString::fromStdString(entry.value("name", "")),
                             QString::number(entry.value("score", 0))};
    for (int column = 0; column < 3; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      item->setData(Qt::UserRole, QString::fromStdString(game));
      if (!ownGame_.empty() && game == ownGame_) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      table_->setItem(row, column, item);
    }
  }
  QString place = QShown(TText(
      texts::kWorldPage, {std::to_string(offset_ + std::min(1, table_->rowCount())),
                          std::to_string(offset_ + table_->rowCount()), std::to_string(total_)}));
  place_->setText(place);
  if (ownGame_.empty()) return;
  Fetch("/api/v1/games/" + ownGame_, [this, place](const THttpAnswer& own) {
    const nlohmann::json game = nlohmann::json::parse(own.Body, nullptr, false);
    if (own.Status == 200 && game.is_object() && game.contains("rank") &&
        game["rank"].is_number_integer())
      place_->setText(
          place + " · " +
          QShown(TText(texts::kWorldOwnPlace, {std::to_string(game["rank"].get<int>())})));
  });
}

void TWorldTableDialog::WithChosenReplay(std::function<void(const std::string& file)> then) {
  const auto rows = table_->selectionModel()->selectedRows();
  if (rows.isEmpty()) return;
  const std::string game =
      table_->item(rows.first().row(), 0)->data(Qt::UserRole).toString().toStdString();
  Fetch("/api/v1/games/" + game + "/replay", [this, game, then](const THttpAnswer& answer) {
    if (answer.Status != 200) {
      place_->setText(QTr(texts::kWorldUnreachable));
      return;
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hltavec-world-" + game + ".replay");
    QFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(answer.Body.data(), static_cast<qint64>(answer.Body.size())) !=
            static_cast<qint64>(answer.Body.size()))
      return;
    out.close();
    then(file.string());
  });
}
