/*
 * Runs the program without a screen, on a clock that moves only through Wait, Beep and Sleep. Wait
 * fires due timers; a handler may open a modal window, whose loop runs further script lines
 * through NextLine, and these may answer the window or wait again. Calls can therefore nest,
 * sharing now_, timers_ and the stack modals_. Sounds, messages, errors and file writes go to a
 * log stamped with virtual time, which TakeLog hands over.
 */
#include "platform/headless/HeadlessBackend.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Timer.h"
#include "platform/render/ImageDecode.h"

namespace platform::headless {

HeadlessBackend::HeadlessBackend() { Backend::Install(this); }

HeadlessBackend::~HeadlessBackend() { Backend::Install(nullptr); }

void HeadlessBackend::Log(nlohmann::ordered_json event) {
  // The time is put in first so that it leads each entry.
  nlohmann::ordered_json entry = {{"t", now_}};
  entry.update(event);
  log_.push_back(std::move(entry));
}

nlohmann::ordered_json HeadlessBackend::TakeLog() {
  auto taken = std::move(log_);
  // The moved-from log is replaced by an empty array, so a call with nothing to report still
  // returns an array.
  log_ = nlohmann::ordered_json::array();
  return taken;
}

bool HeadlessBackend::DecodeImage(const std::vector<std::uint8_t>& bytes, TBitmap& out) {
  return render::DecodeImage(bytes, out);
}

int HeadlessBackend::LoadCursorFile(const std::filesystem::path& path) {
  // Only a number is handed out, counting from 1; 0 means the file gave no image.
  return render::LoadCursorFile(path).Image.isNull() ? 0 : ++cursors_;
}

void HeadlessBackend::TimerChanged(TTimer& timer) {
  // Scheduled timers thus have an interval above 0, which Wait relies on when it divides by it.
  if (!timer.Enabled() || timer.Interval() <= 0 || !timer.OnTimer()) {
    timers_.erase(&timer);
    return;
  }
  Schedule& s = timers_[&timer];
  s.origin = now_;
  s.due = now_ + timer.Interval();
  s.late = false;
  // Tells a Wait that is in the middle of firing this timer to keep the new due time.
  s.restarted = true;
}

void HeadlessBackend::TimerDestroyed(TTimer& timer) { timers_.erase(&timer); }

HeadlessBackend::Schedule* HeadlessBackend::NextDue(std::int64_t until) {
  Schedule* next = nullptr;
  for (auto& [timer, s] : timers_) {
    if (timer->Running()) continue;  // a handler is never re-entered
    // A late timer is taken even when its due time lies beyond until, because its handler has
    // already overrun the wait.
    if (s.due > until && !s.late) continue;
    if (!next || s.due < next->due) next = &s;
  }
  return next;
}

void HeadlessBackend::Wait(std::int64_t milliseconds) {
  const std::int64_t until = now_ + std::max<std::int64_t>(milliseconds, 0);
  while (Schedule* s = NextDue(until)) {
    TTimer* timer = nullptr;
    for (auto& [t, schedule] : timers_)
      if (&schedule == s) timer = t;
    // A handler that beeps or sleeps can move the clock past another timer's due time; the clock
    // must not go back.
    now_ = std::max(now_, s->due);
    const std::int64_t firedAt = now_;
    // Both flags are cleared before firing, so restarted being set afterwards means the handler
    // restarted the timer.
    s->restarted = false;
    s->late = false;
    timer->Fire();
    // Looked up again because the handler may have disabled or destroyed the timer, which removes
    // its schedule.
    auto found = timers_.find(timer);
    if (found == timers_.end() || found->second.restarted) continue;
    // The grid stays where the last restart put it; events that fell due while
    // the handler ran come once, at once.
    Schedule& after = found->second;
    const std::int64_t interval = timer->Interval();
    // Next grid point after the firing. With origin 0 and interval 100, a timer fired at 100 is
    // next due at 200; if its handler slept 250, the clock shows 350, so it fires once at 350 and
    // then at 400.
    after.due = after.origin + ((firedAt - after.origin) / interval + 1) * interval;
    if (after.due <= now_) {
      after.due = now_;
      after.late = true;
    }
  }
  now_ = std::max(now_, until);
}

void HeadlessBackend::RunModalWindow(ModalWindow& window) {
  modals_.push_back(&window);
  // Takes the window off the stack even if a script line throws, since the window lives in the
  // caller's frame.
  struct Pop {
    std::vector<ModalWindow*>& modals;
    ~Pop() { modals.pop_back(); }
  } pop{modals_};
  while (!window.Closed) {
    if (!NextLine || !NextLine()) {
      // The script has ended: close what is open, OK or cancel.
      if (window.Closed) break;
      if (window.Kind == "OpenDlg")
        AnswerCancel();
      else
        PressOk();
      if (!window.Closed) window.Closed = true;  // a form that ignores OK still closes
    }
  }
}

void HeadlessBackend::RunModal(TForm& form) {
  ModalWindow window{form.Name, &form};
  RunModalWindow(window);
  // Covers a window closed by the end of the script without a result, so ShowModal does not return
  // mrNone here.
  if (form.ModalResult() == mrNone) form.SetModalResult(mrOk);
}

void HeadlessBackend::ModalResultSet(TForm& form) {
  // Searches the whole stack, as the form may lie under another modal window.
  for (ModalWindow* w : modals_)
    if (w->Form == &form) w->Closed = true;
}

void HeadlessBackend::ShowMessage(const std::string& text) {
  Log({{"event", "message"}, {"text", text}});
  ModalWindow window{"Message"};
  RunModalWindow(window);
}

void HeadlessBackend::ReportError(const std::string& text) {
  // Logged as an error, but answered by the script like any other message box.
  Log({{"event", "error"}, {"text", text}});
  ModalWindow window{"Message"};
  RunModalWindow(window);
}

bool HeadlessBackend::ExecuteOpenDialog(TOpenDialog& dialog) {
  ModalWindow window{"OpenDlg", nullptr, &dialog};
  RunModalWindow(window);
  return window.Accepted;
}

void HeadlessBackend::PressOk() {
  ModalWindow* top = TopModal();
  if (!top) return;
  if (top->Form) {
    // An edit box takes precedence and receives Enter as a typed character; the default button is
    // pressed only on forms without one. An open dialog is left alone.
    if (TEdit* edit = top->Form->EditBox())
      edit->KeyPress(U'\r');
    else if (TBitBtn* button = top->Form->DefaultButton())
      button->Press();
  } else if (top->Kind == "Message") {
    top->Accepted = true;
    top->Closed = true;
  }
}

void HeadlessBackend::ModalKey(Word key, TShiftState shift) {
  ModalWindow* top = TopModal();
  if (!top) return;
  if (key == vk::Return || (key == vk::Space && top->Kind == "Message")) {
    if (top->Kind != "OpenDlg") PressOk();
    return;
  }
  // Escape does nothing on a form with an edit box.
  if (key == vk::Escape) {
    if (top->Kind == "OpenDlg")
      AnswerCancel();
    else if (top->Kind == "Message")
      top->Closed = true;
    else if (top->Form && !top->Form->EditBox())
      top->Form->SetModalResult(mrCancel);
    return;
  }
  // In the name box a key types its character.
  if (TEdit* edit = top->Form ? top->Form->EditBox() : nullptr) {
    // Letter keys carry the capital's code, so without Shift 32 is added: 65 (A) becomes 97 (a).
    if (key >= 'A' && key <= 'Z')
      edit->KeyPress(shift & ssShift ? key : key + 32);
    else if ((key >= '0' && key <= '9') || key == vk::Space)
      edit->KeyPress(key);
    else if (key == vk::Back)
      edit->KeyPress(vk::Back);
  }
}

// Needs an open dialog on top of the stack. A relative path is resolved against the current
// directory and stored with forward slashes.
void HeadlessBackend::AnswerOpen(const std::string& path) {
  ModalWindow* top = TopModal();
  top->Dialog->FileName = std::filesystem::absolute(path).lexically_normal().generic_string();
  top->Accepted = true;
  top->Closed = true;
}

void HeadlessBackend::AnswerCancel() {
  ModalWindow* top = TopModal();
  top->Accepted = false;
  top->Closed = true;
}

void HeadlessBackend::PlayWave(const std::vector<std::uint8_t>& wave, const std::string& name) {
  // A skipped sound is still logged, with played false, and does not extend the one playing.
  const bool played = now_ >= soundEnds_;
  Log({{"event", "sound"}, {"name", name}, {"played", played}});
  if (!played) return;
  // Lengths are cached by buffer address and size, so each wave is parsed once; a buffer must keep
  // its contents for the cached length to hold.
  const auto key = std::make_pair(static_cast<const void*>(wave.data()), wave.size());
  auto found = waveLengths_.find(key);
  if (found == waveLengths_.end()) {
    // SDL reads the wave; a sound it cannot read plays as silence of no length.
    std::int64_t length = 0;
    SDL_AudioSpec sampleFormat;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), int(wave.size())), 1, &sampleFormat, &buffer,
                       &bytes)) {
      // Bytes per sample times channels: 16-bit stereo gives 4. The length is rounded up to whole
      // milliseconds, so 1000 frames at 22050 Hz last 46.
      const std::int64_t frameBytes =
          SDL_AUDIO_BITSIZE(sampleFormat.format) / 8 * sampleFormat.channels;
      if (frameBytes > 0 && sampleFormat.freq > 0)
        length =
            (std::int64_t(bytes) / frameBytes * 1000 + sampleFormat.freq - 1) / sampleFormat.freq;
      SDL_FreeWAV(buffer);
    }
    found = waveLengths_.emplace(key, length).first;
  }
  soundEnds_ = now_ + found->second;
}

void HeadlessBackend::Beep(int frequency, int milliseconds) {
  Log({{"event", "beep"}, {"freq", frequency}, {"ms", milliseconds}});
  // Moves the clock without firing timers; those falling due meanwhile are picked up by Wait. A
  // negative duration counts as 0.
  now_ += std::max(milliseconds, 0);
}

void HeadlessBackend::Sleep(int milliseconds) {
  Log({{"event", "sleep"}, {"ms", milliseconds}});
  now_ += std::max(milliseconds, 0);
}

void HeadlessBackend::FileWritten(const std::string& name) {
  Log({{"event", "write"}, {"file", name}});
}

}  // namespace platform::headless
