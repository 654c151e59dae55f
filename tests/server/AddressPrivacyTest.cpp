#include <gtest/gtest.h>

#include "server/store/Sqlite.h"
#include "server/store/Store.h"
#include "tests/server/support/ServerProcess.h"
#include "tests/support/TestFiles.h"

namespace {

constexpr std::int64_t kDayMs = 24 * 60 * 60 * 1000;
constexpr std::int64_t kT0 = 1'800'000'000'000;

std::int64_t RateRows(const std::filesystem::path& db) {
  TSqliteDatabase sqlite(db.string());
  auto rows = sqlite.Prepare("SELECT COUNT(*) FROM rate_counts");
  rows.Step();
  return rows.Int(0);
}

TEST(AddressPrivacy, RateCountsOlderThanADayAreDropped) {
  test::TempFolder folder;
  const auto db = folder.Path() / "world.db";
  const auto store = OpenStore("sqlite:" + db.string());
  store->Migrate();
  const TRateLimit limit{5, 60'000};
  store->CountSubmission("address:a", kT0, limit);
  store->CountSubmission("address:b", kT0 + 1, limit);
  EXPECT_EQ(RateRows(db), 2);
  store->CountSubmission("address:c", kT0 + kDayMs - 60'000, limit);
  EXPECT_EQ(RateRows(db), 3);  // not a day old yet
  store->CountSubmission("address:c", kT0 + kDayMs + 60'000, limit);
  EXPECT_EQ(RateRows(db), 2);  // c's two windows
}

TEST(AddressPrivacy, NoAddressIsWrittenToTheStoreOrTheLog) {
  test::TempFolder folder;
  test::TServerProcess server(folder.Path(), {"--workers", "0"});
  ASSERT_TRUE(server.Started()) << server.Stderr();
  auto client = server.Client();
  const test::TPlayer player(4);
  for (int i = 0; i < 3; ++i) {
    const std::string replay = "# Hltavec replay 1\n# game " + std::to_string(i) + "\n";
    ASSERT_EQ(
        client.Post("/api/v1/games", test::SubmissionBody(replay, "A", player), "application/json")
            ->status,
        201);
  }
  ASSERT_EQ(server.Terminate(), 0);
  std::string stored;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    if (entry.path().filename().string().starts_with("world.db"))
      stored += test::ReadBytes(entry.path());
  ASSERT_NE(stored.find("address:"), std::string::npos);  // the counts are there, hashed
  EXPECT_EQ(stored.find("127.0.0.1"), std::string::npos);
  EXPECT_EQ(server.Stdout().find("127.0.0.1", server.Stdout().find('\n')), std::string::npos);
}

}  // namespace
