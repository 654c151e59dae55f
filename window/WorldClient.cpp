#include "window/WorldClient.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>
#include <fstream>
#include <sstream>

#include "core/Errors.h"
#include "core/text/Texts.h"
#include "session/replay/GameOfReplay.h"
#include "view/Language.h"
#include "window/QtLanguage.h"
#include "window/WorldSettingsDialog.h"

namespace {

constexpr const char* kSendKey = "world/send";
constexpr const char* kNameKey = "world/name";

}  // namespace

TWorldClient::TWorldClient(QWidget* window, QSettings& store, const std::string& url,
                           const std::filesystem::path& folder)
    : window_(window),
      store_(store),
      url_(url),
      http_(WorldHttp(url)),
      folder_(folder),
      outbox_(folder / "world-outbox") {
  retry_.setSingleShot(true);
  connect(&retry_, &QTimer::timeout, this, [this] { SendNow(); });
  // What an earlier run left waiting goes first.
  QTimer::singleShot(0, this, [this] { SendNow(); });
}

TWorldClient::~TWorldClient() {
  if (sender_.joinable()) sender_.join();
}

bool TWorldClient::TakesPart() {
  if (store_.contains(kSendKey)) return store_.value(kSendKey).toBool();
  const bool yes =
      QMessageBox::question(window_, QTr(texts::kTitle), QTr(texts::kWorldAsk)) == QMessageBox::Yes;
  QString name;
  if (yes) {
    bool ok = false;
    name =
        WorldName(QInputDialog::getText(window_, QTr(texts::kTitle), QTr(texts::kWorldAskName),
                                        QLineEdit::Normal, store_.value(kNameKey).toString(), &ok));
    if (!ok || name.isEmpty()) return false;  // asked again next time
    store_.setValue(kNameKey, name);
  }
  store_.setValue(kSendKey, yes);
  return yes;
}

void TWorldClient::GameEnded(const std::filesystem::path& replay, int game,
                             const TGamePaths& paths) {
  if (!http_ || !TakesPart()) return;
  try {
    std::ifstream in(replay, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string alone = ReplayOfGame(text.str(), game, paths);
    std::string shown;
    {
      std::lock_guard lock(mutex_);
      if (!key_) key_ = TWorldKey::LoadOrMake(folder_ / "world-key");
      outbox_.Put(alone, store_.value(kNameKey).toString().toStdString(), *key_);
      shown = StatusText(outbox_.LastGame(nullptr));
    }
    if (Status) Status(shown);
  } catch (const EGameError& error) {
    if (Status) Status(Shown(error.Message()));
    return;
  } catch (const std::exception&) {
    return;  // a game that would not play alone is not sent
  }
  SendNow();
}

void TWorldClient::SendNow() {
  if (!http_) return;
  // What was put while the sender ran goes once it is done.
  if (sending_.exchange(true)) {
    again_ = true;
    return;
  }
  if (sender_.joinable()) sender_.join();
  sender_ = std::thread([this] {
    std::string text;
    std::optional<TOutbox::TClock::time_point> next;
    bool ranked = false;
    {
      std::lock_guard lock(mutex_);
      outbox_.SendDue(*http_);
      const TWorldStatus last = outbox_.LastGame(http_.get());
      text = StatusText(last);
      ranked = last.State == TWorldStatus::Ranked;
      next = outbox_.NextTry();
    }
    const bool checking = text == Tr(texts::kWorldChecking);
    QMetaObject::invokeMethod(this, [this, text, next, checking, ranked] {
      sending_ = false;
      if (Status && !text.empty()) Status(text);
      if (ranked && Ranked) Ranked();
      if (again_.exchange(false)) return SendNow();
      // Waiting to be judged: its place is asked for again shortly.
      if (checking) {
        retry_.start(1000);
      } else if (next) {
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(*next - TOutbox::TClock::now());
        retry_.start(std::max<int>(100, static_cast<int>(wait.count())));
      }
    });
  });
}

std::string TWorldClient::OwnGame() {
  std::lock_guard lock(mutex_);
  return outbox_.LastGame(nullptr).Game;
}
