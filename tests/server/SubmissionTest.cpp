#include <gtest/gtest.h>

#include <variant>

#include "server/http/Answers.h"
#include "server/submit/Crypto.h"
#include "server/submit/Submission.h"
#include "tests/server/support/ServerProcess.h"

namespace {

TEST(ClaimedScore, TheLastFinalScoreLineIsTheClaim) {
  const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
      {"# Hltavec replay 1\nwait 5\n", std::nullopt},
      {"# final score: 1230\n", 1230},
      {"# final score: 10\nwait 1\n# final score: 20\n", 20},
      {"# final score: 20\r\n", 20},
      {"# final score: 20", 20},
      {"# final score: -5\n", -5},
      {"# final score: 12x\n", std::nullopt},
      {"# final score: \n", std::nullopt},
      {"# final score: 99999999999999999999999\n", std::nullopt},
      {"wait 1 # final score: 3\n", std::nullopt},
  };
  for (const auto& [replay, claimed] : cases) EXPECT_EQ(ClaimedScore(replay), claimed) << replay;
}

TEST(ParseSubmission, AGoodOneKeepsTheReplayAndTheNameAsSentAndTheKeyInOneSpelling) {
  const test::TPlayer player(7);
  const std::string replay = "# Hltavec replay 1\n# final score: 5\n";
  const auto parsed = ParseSubmission(test::SubmissionBody(replay, "Šárka", player), 1 << 20);
  ASSERT_TRUE(std::holds_alternative<TParsedSubmission>(parsed));
  const auto& s = std::get<TParsedSubmission>(parsed);
  EXPECT_EQ(s.Replay, replay);
  EXPECT_EQ(s.Name, "Šárka");
  EXPECT_EQ(s.Key, player.Key);
  EXPECT_EQ(s.Claimed, 5);
}

TEST(ParseSubmission, TheReplayCapCountsTheReplaysBytes) {
  const test::TPlayer player(7);
  const std::string replay(100, 'x');
  const auto at = [&](std::size_t cap) {
    const auto parsed = ParseSubmission(test::SubmissionBody(replay, "A", player), cap);
    const auto* error = std::get_if<TSubmissionError>(&parsed);
    return error ? error->Status : 201;
  };
  EXPECT_EQ(at(100), 201);
  EXPECT_EQ(at(99), 413);
}

TEST(Crypto, Base64IsStrictAboutItsLength) {
  const std::string key(32, '\x01');
  const std::string text = EncodeBase64(key);
  EXPECT_EQ(DecodeBase64(text, 32), key);
  EXPECT_FALSE(DecodeBase64(text, 31));
  EXPECT_FALSE(DecodeBase64(text + "A", 32));
  EXPECT_FALSE(DecodeBase64(text.substr(0, text.size() - 1), 32));
  EXPECT_FALSE(DecodeBase64(" " + text, 32));
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Answers, BoardNames) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"main", true},
      {"map-" + std::string(64, 'f'), true},
      {"map-" + std::string(64, 'F'), false},
      {"map-" + std::string(63, 'a'), false},
      {"map-" + std::string(65, 'a'), false},
      {"Main", false},
      {"", false},
      {"map-", false},
  };
  for (const auto& [board, ok] : cases) EXPECT_EQ(IsBoardName(board), ok) << board;
  EXPECT_EQ(IsoDate(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(IsoDate(1'798'761'600'999), "2027-01-01T00:00:00Z");
}

}  // namespace
