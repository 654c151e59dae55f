/*
 * Carries out the platform's requests with Qt widgets, timers and event loops. Model objects come
 * in by reference, and the maps find the QTimer, dialog or cursor that belongs to them.
 * ShowMainForm creates the main window and RunMessageLoop then serves it, while RunModal runs a
 * nested loop with its dialog registered in dialogs_, so that repaints and modal results can reach
 * it. Nested loops go on delivering timer ticks, which is why Fire holds a tick back while the
 * same timer's handler is still running.
 */
#include "platform/qt/QtBackend.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QThread>
#include <QTreeView>

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Menu.h"
#include "platform/Timer.h"
#include "platform/qt/FormDialog.h"
#include "platform/qt/MainWindow.h"
#include "platform/render/ImageDecode.h"

namespace platform::qt {

QtBackend::QtBackend() : audio_(std::make_unique<SdlAudio>()) { Backend::Install(this); }

QtBackend::~QtBackend() {
  // The window goes while painter_ still exists, since its canvas keeps a reference to it.
  delete mainWindow_;
  for (auto& [timer, state] : timers_) delete state.timer;
  Backend::Install(nullptr);
}

bool QtBackend::DecodeImage(const std::vector<std::uint8_t>& bytes, TBitmap& out) {
  return render::DecodeImage(bytes, out);
}

int QtBackend::LoadCursorFile(const std::filesystem::path& path) {
  const render::CursorImage cursor = render::LoadCursorFile(path);
  if (cursor.Image.isNull()) return 0;
  // Ids start at 1 because 0 reports failure. Nothing is erased from cursors_, so the next number
  // is always free.
  const int id = int(cursors_.size()) + 1;
  cursors_[id] = QCursor(QPixmap::fromImage(cursor.Image), cursor.HotSpot.x(), cursor.HotSpot.y());
  return id;
}

void QtBackend::TimerChanged(TTimer& timer) {
  // The first change of a timer creates its entry; later ones reuse the same QTimer.
  TimerState& state = timers_[&timer];
  if (!state.timer) {
    state.timer = new QTimer();
    state.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(state.timer, &QTimer::timeout, [this, t = &timer] { Fire(*t); });
  }
  // A tick held back from before the change is dropped.
  state.pending = false;
  // An interval of 0 must stop the timer: a QTimer started with 0 would fire on every pass of the
  // event loop.
  if (timer.Enabled() && timer.Interval() > 0 && timer.OnTimer())
    state.timer->start(timer.Interval());  // the countdown restarts
  else
    state.timer->stop();
}

void QtBackend::TimerDestroyed(TTimer& timer) {
  auto found = timers_.find(&timer);
  if (found == timers_.end()) return;
  delete found->second.timer;
  timers_.erase(found);
}

// A tick that falls due while the handler runs (in a message box's loop) waits
// until it returns, and then comes once.
void QtBackend::Fire(TTimer& timer) {
  auto found = timers_.find(&timer);
  if (found == timers_.end()) return;
  if (timer.Running()) {
    found->second.pending = true;
    return;
  }
  timer.Fire();
  // Looked up again, because the handler may have destroyed the timer and with it the entry that
  // found pointed to.
  found = timers_.find(&timer);
  if (found != timers_.end() && found->second.pending) {
    found->second.pending = false;
    // Goes through the event loop instead of calling Fire directly, so the handlers do not nest.
    // With a tick every 100 ms and a message box open for 350 ms, three ticks fall due but one
    // follows. The QTimer is the context object, so deleting it also cancels this call.
    QTimer::singleShot(0, found->second.timer, [this, t = &timer] { Fire(*t); });
  }
}

QWidget* QtBackend::WidgetOf(TForm& form) const {
  // The canvas and not the window, since form coordinates start below the menu bar.
  if (&form == mainForm_ && mainWindow_) return mainWindow_->canvas();
  auto found = dialogs_.find(&form);
  return found == dialogs_.end() ? nullptr : found->second;
}

void QtBackend::Invalidate(TForm& form, const TRect& area) {
  if (QWidget* widget = WidgetOf(form))
    widget->update(QRect(area.Left, area.Top, area.Width, area.Height));
}

void QtBackend::PaintNow(TForm& form, const TRect& area) {
  QWidget* widget = WidgetOf(form);
  // repaint draws before it returns, whereas update in Invalidate waits for the event loop and may
  // merge several requests.
  if (widget && widget->isVisible())
    widget->repaint(QRect(area.Left, area.Top, area.Width, area.Height));
}

void QtBackend::FormChanged(TForm& form) {
  if (&form != mainForm_ || !mainWindow_) return;
  mainWindow_->UpdateForm();
  // Two lookups: the form's cursor number gives an id from LoadCursorFile, and the id gives the
  // QCursor. If either is missing, the default cursor returns.
  auto id = Screen().Cursors.find(form.Cursor());
  if (id != Screen().Cursors.end() && cursors_.count(id->second))
    mainWindow_->canvas()->setCursor(cursors_[id->second]);
  else
    mainWindow_->canvas()->unsetCursor();
  if (!form.Icon.Empty())
    mainWindow_->setWindowIcon(QPixmap::fromImage(painter_.Picture(form.Icon, true)));
}

void QtBackend::MenuChanged(TMenuItem& item) {
  if (mainWindow_) mainWindow_->UpdateItem(item);
}

void QtBackend::ShowMainForm(TForm& form) {
  mainForm_ = &form;
  mainWindow_ = new MainWindow(form, painter_);
  // Needs both members set above, or it would return at once. Called before show, so the window
  // appears with its title, cursor and icon.
  FormChanged(form);
  mainWindow_->show();
}

void QtBackend::RunMessageLoop() { QApplication::exec(); }

void QtBackend::Terminate() { QApplication::quit(); }

void QtBackend::RunModal(TForm& form) {
  FormDialog dialog(form, painter_, mainWindow_);
  // The dialog lives on the stack, so its entry must be erased before this function returns.
  dialogs_[&form] = &dialog;
  dialog.exec();
  dialogs_.erase(&form);
  // Some window managers leave the keyboard nowhere once a dialog has gone.
  if (mainWindow_) mainWindow_->activateWindow();
  // A dialog that ended without a result counts as cancelled, so the caller does not find mrNone.
  if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
}

void QtBackend::ModalResultSet(TForm& form) {
  auto found = dialogs_.find(&form);
  // done() ends the exec() in RunModal. A form that is not open as a dialog is left alone.
  if (found != dialogs_.end()) found->second->done(form.ModalResult());
}

void QtBackend::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(Application->Title),
                  QString::fromStdString(text), QMessageBox::Ok, mainWindow_);
  box.exec();
}

void QtBackend::ReportError(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(Application->Title),
                  QString::fromStdString(text), QMessageBox::Ok, mainWindow_);
  box.exec();
}

bool QtBackend::ExecuteOpenDialog(TOpenDialog& dialog) {
  // "mapy|*.map|všechny soubory|*.*" becomes Qt's "mapy (*.map)" and so on.
  QStringList parts = QString::fromStdString(dialog.Filter).split('|');
  QStringList filters;
  // Names and patterns come in pairs; a last name without a pattern is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters << parts[i] + " (" + (parts[i + 1] == "*.*" ? QString("*") : parts[i + 1]) + ")";
  QFileDialog files(mainWindow_);
  files.setFileMode(QFileDialog::ExistingFile);
  files.setNameFilters(filters);
  // FilterIndex counts from 1: 2 selects filters[1]. A value out of range leaves Qt's own choice.
  if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
    files.selectNameFilter(filters[dialog.FilterIndex - 1]);
  // Names, sizes and dates are read whole, not cut off by a fixed column width.
  for (QTreeView* view : files.findChildren<QTreeView*>())
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // On cancel, FileName keeps its old value.
  if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return false;
  dialog.FileName = files.selectedFiles().first().toStdString();
  return true;
}

void QtBackend::FormDestroyed(TForm& form) {
  if (&form == mainForm_) {
    // Both pointers are cleared, so later calls for this form find no widget and do nothing.
    delete mainWindow_;
    mainWindow_ = nullptr;
    mainForm_ = nullptr;
  }
}

void QtBackend::PlayWave(const std::vector<std::uint8_t>& wave, const std::string&) {
  audio_->PlayWave(wave);
}

void QtBackend::Beep(int frequency, int milliseconds) { audio_->Beep(frequency, milliseconds); }

// msleep takes an unsigned number, so a negative one would become a very long wait.
void QtBackend::Sleep(int milliseconds) { QThread::msleep(std::max(milliseconds, 0)); }

}  // namespace platform::qt
