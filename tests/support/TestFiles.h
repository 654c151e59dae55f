#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace test {

// The scores of the table every test starts with: 100, 90, ... 10.
std::string DefaultTable();

// Runs body in a child process as a player who is not root (as nobody when the
// tests run as root), so that file permissions hold; returns body's result, or
// -1 when the child did not end normally.
int AsPlayer(const std::function<int()>& body);

// A folder of a test's own under the temporary folder, with maps/ and sources/
// in it, removed with all it holds at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void WriteFile(const std::filesystem::path& relative, const std::string& bytes) const;
  std::string ReadFile(const std::filesystem::path& relative) const;
  // Writes maps/level_N.map from 16 rows of 24 cell characters.
  void WriteMap(int level, const std::vector<std::string>& rows) const;

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
std::string ReadBytes(const std::filesystem::path& file);

}  // namespace test
