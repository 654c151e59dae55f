#include "tests/support/TestGame.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace test {

std::string MapText(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row;
  return text;
}

std::string DefaultTable() {
  std::string text;
  for (int place = 1; place <= 10; ++place)
    text += "Hrac" + std::to_string(place) + "\r\n" + std::to_string(110 - place * 10) + "\r\n";
  return text;
}

int AsPlayer(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
    _exit(body());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

GameFolder::GameFolder() {
  static std::mt19937_64 random(std::random_device{}());
  dir_ = fs::temp_directory_path() / ("hltavec-test-" + std::to_string(random()));
  fs::create_directories(dir_ / "maps");
  fs::create_directories(dir_ / "sources");
  const fs::path data = HLTAVEC_DATA_DIR;
  fs::copy(data / "images", dir_ / "images", fs::copy_options::recursive);
  fs::copy(data / "sounds", dir_ / "sounds", fs::copy_options::recursive);
  WriteFile("sources/HiScore.dat", DefaultTable());
  oldCwd_ = fs::current_path();
  fs::current_path(dir_);
}

GameFolder::~GameFolder() {
  fs::current_path(oldCwd_);
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void GameFolder::WriteMap(int level, const std::vector<std::string>& rows) {
  WriteFile(fs::path("maps") / ("level_" + std::to_string(level) + ".map"), MapText(rows));
}

void GameFolder::WriteFile(const fs::path& relative, const std::string& bytes) {
  fs::create_directories((dir_ / relative).parent_path());
  std::ofstream(dir_ / relative, std::ios::binary) << bytes;
}

std::string GameFolder::ReadFile(const fs::path& relative) const {
  std::ifstream in(dir_ / relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void GameFolder::Remove(const fs::path& relative) { fs::remove_all(dir_ / relative); }

namespace {
HeadlessSession* current = nullptr;
}

TGame& Core() { return current->Game(); }

void SetCurrent(HeadlessSession* session) { current = session; }

Game::Game(const std::vector<std::vector<std::string>>& levels, bool start) {
  for (std::size_t i = 0; i < levels.size(); ++i) folder_.WriteMap(int(i + 1), levels[i]);
  session_ = std::make_unique<HeadlessSession>(folder_.Path());
  current = session_.get();
  if (start) Start();
}

Game::~Game() {
  if (current == session_.get()) current = nullptr;
  session_.reset();
}

nlohmann::ordered_json Game::Run(const std::vector<std::string>& lines) {
  const std::size_t before = session_->Dumps().size();
  session_->Run(lines);
  if (session_->Dumps().size() > before) return session_->Dumps().back();
  return nullptr;
}

nlohmann::ordered_json Game::Dump() { return Run({"dump"}); }

void Game::Ticks(int count) {
  for (int i = 0; i < count; ++i) session_->Run({"wait 60"});
}

}  // namespace test
