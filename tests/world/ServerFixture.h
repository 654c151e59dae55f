#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

// One of the server's test replays (tests/server/replays), as the world's tests send them.
inline std::string ServerFixture(const char* name) {
  std::ifstream in(std::filesystem::path(HLTAVEC_SERVER_FIXTURES) / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace test
