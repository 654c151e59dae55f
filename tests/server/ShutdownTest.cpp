#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/server/support/ServerProcess.h"
#include "tests/support/TestFiles.h"

namespace {

// A SIGTERM that comes the moment the server says it listens ends it: the
// listener must already be running, or stopping it does nothing and the
// server waits for it forever.
TEST(Shutdown, ASigtermRightAfterListeningEndsTheServer) {
  test::TempFolder folder;
  for (int run = 0; run < 20; ++run) {
    const auto here = folder.Path() / ("run" + std::to_string(run));
    std::filesystem::create_directories(here);
    test::TServerProcess server(here, {"--db", "sqlite:" + (folder.Path() / "world.db").string()});
    ASSERT_TRUE(server.Started()) << server.Stderr();
    ASSERT_EQ(server.Terminate(std::chrono::seconds(10)), 0) << "run " << run;
  }
}

}  // namespace
