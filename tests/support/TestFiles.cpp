#include "tests/support/TestFiles.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/Maps.h"

namespace test {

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
    // The group changes first, since after setuid the process may no longer change it.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
    // _exit runs no exit handlers and flushes no stdio buffers inherited from the parent. Only the
    // low 8 bits arrive: 256 reads as 0.
    _exit(body());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A folder no other run has had: a name made of the process id alone comes
// back once the ids wrap, and finds what a run killed before it left there.
TempFolder::TempFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "hltavec-test-XXXXXX").string();
  if (!::mkdtemp(name.data())) throw std::runtime_error("no temporary folder: " + name);
  path_ = name;
  // Open to others as a folder made by hand is: some tests play as another user.
  std::filesystem::permissions(
      path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                 std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                 std::filesystem::perms::others_exec);
  std::filesystem::create_directories(path_ / "maps");
  std::filesystem::create_directories(path_ / "sources");
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports failure without throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempFolder::WriteFile(const std::filesystem::path& relative, const std::string& bytes) const {
  WriteBytes(path_ / relative, bytes);
}

std::string TempFolder::ReadFile(const std::filesystem::path& relative) const {
  return ReadBytes(path_ / relative);
}

void TempFolder::WriteMap(int level, const std::vector<std::string>& rows) const {
  WriteFile(std::filesystem::path("maps") / ("level_" + std::to_string(level) + ".map"),
            MapText(rows));
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace test
