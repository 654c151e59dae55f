#include "window/WorldSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QVBoxLayout>

#include "core/Errors.h"
#include "core/text/Texts.h"
#include "view/Language.h"
#include "window/QtLanguage.h"
#include "world/WorldKey.h"

namespace {

constexpr int kNameLength = 8;

}  // namespace

QString WorldName(const QString& typed) { return typed.trimmed().left(kNameLength); }

TWorldSettingsDialog::TWorldSettingsDialog(QWidget* parent, QSettings& store,
                                           std::filesystem::path keyFile)
    : QDialog(parent), store_(store), keyFile_(std::move(keyFile)) {
  setWindowTitle(QTr(texts::kWorldTableTitle));
  auto* layout = new QVBoxLayout(this);
  send_ = new QCheckBox(QTr(texts::kWorldSendGames), this);
  send_->setObjectName("send");
  send_->setChecked(store_.value("world/send").toBool());
  layout->addWidget(send_);
  auto* form = new QFormLayout;
  name_ = new QLineEdit(store_.value("world/name").toString(), this);
  name_->setObjectName("name");
  name_->setMaxLength(kNameLength);
  form->addRow(QTr(texts::kWorldNameField), name_);
  url_ = new QLineEdit(store_.value("world/url").toString(), this);
  url_->setObjectName("url");
  url_->setPlaceholderText("http://127.0.0.1:8090");
  form->addRow(QTr(texts::kWorldUrlField), url_);
  ownCode_ = new QLineEdit(this);
  ownCode_->setObjectName("ownCode");
  ownCode_->setReadOnly(true);
  form->addRow(QTr(texts::kWorldOwnCode), ownCode_);
  otherCode_ = new QLineEdit(this);
  otherCode_->setObjectName("otherCode");
  form->addRow(QTr(texts::kWorldOtherCode), otherCode_);
  layout->addLayout(form);
  problem_ = new QLabel(this);
  problem_->setObjectName("problem");
  problem_->setWordWrap(true);
  layout->addWidget(problem_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TWorldSettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  try {
    ownCode_->setText(QString::fromStdString(TWorldKey::LoadOrMake(keyFile_).RecoveryCode()));
    // The whole code in sight, to be written down.
    ownCode_->setMinimumWidth(ownCode_->fontMetrics().horizontalAdvance(ownCode_->text()) + 24);
  } catch (const EGameError& error) {
    problem_->setText(QShown(error.Message()));
  }
}

void TWorldSettingsDialog::accept() {
  const std::string code = otherCode_->text().trimmed().toStdString();
  if (!code.empty()) {
    const auto key = TWorldKey::FromRecoveryCode(code);
    if (!key) {
      problem_->setText(QTr(texts::kWorldBadCode));
      return;
    }
    try {
      key->Save(keyFile_);
    } catch (const EGameError& error) {
      problem_->setText(QShown(error.Message()));
      return;
    }
  }
  const QString name = WorldName(name_->text());
  // Sending with no name would only ask again at the game's end.
  store_.setValue("world/send", send_->isChecked() && !name.isEmpty());
  store_.setValue("world/name", name);
  store_.setValue("world/url", url_->text().trimmed());
  store_.sync();
  QDialog::accept();
}
