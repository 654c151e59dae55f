#pragma once

#include <deque>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/Script.h"

// A bad script line; nothing more is run.
struct ScriptError {
  int line;
  std::string message;
};

// The game on the headless backend, driven by script lines.
class HeadlessSession {
 public:
  // dumps go to out; with no stream they are only kept in Dumps().
  explicit HeadlessSession(const std::filesystem::path& exeDir, std::ostream* out = nullptr);
  ~HeadlessSession();

  // Start-up as in the real game; raises StartupError.
  void Start();
  // Runs lines given here, then lines read from input until its end. Modal
  // windows take their lines from the same source. Raises ScriptError.
  void Run(const std::vector<std::string>& lines);
  void RunFrom(std::istream& input);
  // Lines for the modal windows that code run directly will open.
  void Queue(const std::vector<std::string>& lines) {
    pending_.insert(pending_.end(), lines.begin(), lines.end());
  }
  // The end of the script: open windows close, then the main window.
  void Finish();

  nlohmann::ordered_json Dump();
  const std::vector<nlohmann::ordered_json>& Dumps() const { return dumps_; }
  bool Quit() const { return backend_.Terminated(); }
  platform::headless::HeadlessBackend& Backend() { return backend_; }
  void SaveShot(const std::string& file);

 private:
  bool RunNextLine();
  void Execute(const platform::headless::Command& command);
  void RefuseWhileModal(const char* what);

  platform::headless::HeadlessBackend backend_;
  std::unique_ptr<platform::TApplication> application_;
  std::ostream* out_;
  std::istream* input_ = nullptr;
  std::deque<std::string> pending_;
  std::vector<nlohmann::ordered_json> dumps_;
  int lineNumber_ = 0;
  bool started_ = false;
};
