#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "session/replay/ReplayFolder.h"
#include "session/replay/ReplayRecorder.h"
#include "session/script/Session.h"

namespace test {

// The runner's session with the recorder listening to its input and its
// windows, as the window and the page have it.
class RecordedSession : public HeadlessSession {
 public:
  RecordedSession(const std::filesystem::path& folder, const std::filesystem::path& replay,
                  const std::filesystem::path& index = {})
      : HeadlessSession(folder),
        recorder(replay, HeaderFor(Game().Paths(), 0, "cs", "test"), Game(), Clock(), index) {}

  void InputTaken(const TInput& input, std::int64_t) override { recorder.Input(input); }
  void ShowMessage(const TText& text) override {
    HeadlessSession::ShowMessage(text);
    recorder.Closed();
  }
  void ReportError(const TText& text) override {
    HeadlessSession::ReportError(text);
    recorder.Closed();
  }
  std::optional<std::string> AskMapFile() override {
    const std::optional<std::string> chosen = HeadlessSession::AskMapFile();
    if (chosen)
      recorder.Opened(*chosen);
    else
      recorder.Cancelled();
    return chosen;
  }
  std::string AskName(const std::string& name) override {
    const std::string typed = HeadlessSession::AskName(name);
    recorder.Named(name, typed);
    return typed;
  }
  void ShowTable() override {
    HeadlessSession::ShowTable();
    recorder.Closed();
  }
  void ShowAbout() override {
    HeadlessSession::ShowAbout();
    recorder.Closed();
  }
  void GameEnded() override { recorder.GameEnded(); }
  void FileWritten(const std::string& name) override {
    HeadlessSession::FileWritten(name);
    recorder.FileWritten(name);
  }

  TReplayRecorder recorder;
};

// A dump as a replay plays it the same: without the log of the whole run,
// where the map was read from, and the names of the table, which a replay
// carries neutral but for the player's own.
inline nlohmann::ordered_json AsReplayed(nlohmann::ordered_json state) {
  state.erase("log");
  state["world"].erase("MapFile");
  state["window"].erase("HiScorer");
  state["table"].erase("jmena");
  return state;
}

}  // namespace test
