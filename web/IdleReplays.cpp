#include "web/IdleReplays.h"

#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/Menu.h"
#include "session/replay/ReplayRecorder.h"

namespace {

// A menu item that only looks or sets, as the recorder counts it.
bool Looks(const std::string& name) {
  const TMenuItem* item = FindMenuItem(name);
  return item && !CommandPlays(item->Does);
}

bool Idle(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    // Leaving the page, a menu opened and closed, a controller gone: nothing played.
    const bool looks = (line.rfind("menu ", 0) == 0 && Looks(line.substr(5))) || line == "leave" ||
                       line == "menubar open" || line == "menubar close" || line == "pad gone";
    if (!line.empty() && line[0] != '#' && line.rfind("wait ", 0) != 0 && line != "ok" && !looks)
      return false;
  }
  return true;
}

}  // namespace

void RemoveIdleReplays(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> idle;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".replay" && entry.is_regular_file(ec) && Idle(entry.path()))
      idle.push_back(entry.path());
  for (const auto& file : idle) std::filesystem::remove(file, ec);
}
