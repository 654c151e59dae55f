#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Errors.h"
#include "server/submit/Crypto.h"
#include "tests/support/TestFiles.h"
#include "view/Language.h"
#include "world/Outbox.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A server of the test's own: answers in the order given, and what was sent.
class TScriptedHttp : public IWorldHttp {
 public:
  std::deque<THttpAnswer> Answers;
  std::vector<std::string> Posted;
  THttpAnswer Post(const std::string&, const std::string& body) override {
    Posted.push_back(body);
    return Next();
  }
  THttpAnswer Get(const std::string&) override { return Next(); }

 private:
  THttpAnswer Next() {
    if (Answers.empty()) return {};
    THttpAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
};

std::string FreshFolder(const char* name) {
  const fs::path folder = fs::temp_directory_path() /
                          ("hltavec_world_" + std::string(name) + "_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder.string();
}

TEST(WorldKeyTest, MadeOnceKeptPrivateAndTheSameWhenLoadedAgain) {
  const fs::path file = fs::path(FreshFolder("key")) / "world" / "key";
  const TWorldKey made = TWorldKey::LoadOrMake(file);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const TWorldKey loaded = TWorldKey::LoadOrMake(file);
  EXPECT_EQ(loaded.PublicKeyBase64(), made.PublicKeyBase64());
  // The server's own check takes the signature.
  const std::string replay = "# Hltavec replay 1\nwait 3\n";
  EXPECT_TRUE(SignatureHolds(replay, *DecodeBase64(made.PublicKeyBase64(), 32),
                             *DecodeBase64(loaded.SignBase64(replay), 64)));
  EXPECT_FALSE(SignatureHolds(replay + " ", *DecodeBase64(made.PublicKeyBase64(), 32),
                              *DecodeBase64(loaded.SignBase64(replay), 64)));
}

TEST(WorldKeyTest, ADamagedKeyFileIsAnErrorNotANewPlayer) {
  const fs::path file = fs::path(FreshFolder("badkey")) / "key";
  for (const std::string text : {"", "hltavec world key 1\nabc\n", "something else\n"}) {
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_THROW(TWorldKey::LoadOrMake(file), EInOutError) << text;
    EXPECT_TRUE(fs::exists(file));
  }
}

TEST(WorldKeyTest, TheRecoveryCodeGivesTheSameKeyAndAMistypedOneNone) {
  const TWorldKey key = TWorldKey::LoadOrMake(fs::path(FreshFolder("code")) / "key");
  const std::string code = key.RecoveryCode();
  ASSERT_EQ(TWorldKey::FromRecoveryCode(code)->PublicKeyBase64(), key.PublicKeyBase64());
  std::string upper = code;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(TWorldKey::FromRecoveryCode(" " + upper + "\n")->PublicKeyBase64(),
            key.PublicKeyBase64());
  std::string swapped = code;
  swapped[0] = swapped[0] == '0' ? '1' : '0';
  for (const std::string& bad : {swapped, code.substr(5), code + "-0000",
                                 code.substr(0, 4) + "g" + code.substr(5), std::string()})
    EXPECT_FALSE(TWorldKey::FromRecoveryCode(bad)) << bad;
}

// RFC 8032's first test key: the page's code of the same seed is checked
// against the same text, so both installs write and read one format.
TEST(WorldKeyTest, TheRecoveryCodeOfAKnownSeedIsFixed) {
  const std::string code =
      "9d61-b19d-effd-5a60-ba84-4af4-92ec-2cc4-4449-c569-7b32-6919-703b-ac03-1cae-7f60-e4ea";
  const auto key = TWorldKey::FromRecoveryCode(code);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->PublicKeyBase64(), "11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=");
  EXPECT_EQ(key->RecoveryCode(), code);
}

struct TAnswerCase {
  int Status;
  std::string Body;
  bool Sent, Waits, Refused;
};

TEST(OutboxTest, EachAnswerLeavesTheGameWhereItBelongs) {
  const TAnswerCase cases[] = {
      {201, R"({"id":"g1","status":"queued"})", true, false, false},
      {201, "not json", false, true, false},  // no id: not known to be taken
      {0, "", false, true, false},            // no server
      {500, "", false, true, false},
      {503, "", false, true, false},
      {429, R"({"error":"too many"})", false, true, false},
      {400, R"({"error":"not a submission"})", false, false, true},
      {401, R"({"error":"bad signature"})", false, false, true},
      {413, "", false, false, true},
  };
  for (const TAnswerCase& c : cases) {
    const fs::path folder = FreshFolder("answers");
    const TWorldKey key = TWorldKey::LoadOrMake(folder / "key");
    TOutbox outbox(folder / "outbox");
    outbox.Put("# Hltavec replay 1\n", "Šárka", key);
    TScriptedHttp http;
    http.Answers.push_back({c.Status, c.Body, 0});
    EXPECT_EQ(outbox.SendDue(http), c.Sent ? 1 : 0) << c.Status << c.Body;
    EXPECT_EQ(outbox.Waiting(), c.Waits ? 1u : 0u) << c.Status << c.Body;
    const TWorldStatus status = outbox.LastGame(nullptr);
    const auto expected = c.Sent      ? TWorldStatus::Checking
                          : c.Refused ? TWorldStatus::Refused
                                      : TWorldStatus::Waiting;
    EXPECT_EQ(status.State, expected) << c.Status << c.Body;
    if (c.Refused) {
      EXPECT_FALSE(status.Reason.empty());
    }
  }
}

TEST(OutboxTest, TheBodyIsSignedAndWrittenBeforeAnythingIsSent) {
  const fs::path folder = FreshFolder("body");
  const TWorldKey key = TWorldKey::LoadOrMake(folder / "key");
  const std::string replay = "# Hltavec replay 1\n# game 1\nwait 3\n";
  {
    TOutbox outbox(folder / "outbox");
    outbox.Put(replay, "Šárka", key);
  }
  // Another run of the program finds it and sends it as it was signed.
  TOutbox again(folder / "outbox");
  ASSERT_EQ(again.Waiting(), 1u);
  TScriptedHttp http;
  http.Answers.push_back({201, R"({"id":"g1","status":"queued"})", 0});
  ASSERT_EQ(again.SendDue(http), 1);
  const auto body = nlohmann::json::parse(http.Posted.at(0));
  EXPECT_EQ(body["replay"], replay);
  EXPECT_EQ(body["name"], "Šárka");
  EXPECT_EQ(body["key"], key.PublicKeyBase64());
  EXPECT_TRUE(SignatureHolds(replay, *DecodeBase64(body["key"].get<std::string>(), 32),
                             *DecodeBase64(body["sig"].get<std::string>(), 64)));
  EXPECT_EQ(again.SendDue(http), 0);
  EXPECT_EQ(http.Posted.size(), 1u);
}

TEST(OutboxTest, AGameNotTakenWaitsLongerAfterEachTry) {
  const fs::path folder = FreshFolder("backoff");
  const TWorldKey key = TWorldKey::LoadOrMake(folder / "key");
  TOutbox outbox(folder / "outbox");
  outbox.Put("# Hltavec replay 1\n", "Eva", key);
  TScriptedHttp http;
  const auto start = TOutbox::TClock::now();
  outbox.SendDue(http, start);
  ASSERT_EQ(http.Posted.size(), 1u);
  // Each wait twice the one before: a second early nothing is sent, then it is.
  std::chrono::seconds at{0};
  std::size_t tries = 1;
  for (const std::chrono::seconds wait : {2s, 4s, 8s, 16s}) {
    outbox.SendDue(http, start + at + wait - 1s);
    EXPECT_EQ(http.Posted.size(), tries) << wait.count();
    at += wait;
    outbox.SendDue(http, start + at);
    EXPECT_EQ(http.Posted.size(), ++tries) << wait.count();
  }
  EXPECT_EQ(http.Posted.size(), 5u);
  // The server's Retry-After is kept to when it says more.
  http.Answers.push_back({429, "", 600});
  at += 32s;
  outbox.SendDue(http, start + at);
  ASSERT_EQ(http.Posted.size(), 6u);
  outbox.SendDue(http, start + at + 599s);
  EXPECT_EQ(http.Posted.size(), 6u);
  http.Answers.push_back({201, R"({"id":"g9","status":"queued"})", 0});
  EXPECT_EQ(outbox.SendDue(http, start + at + 600s), 1);
  EXPECT_FALSE(outbox.NextTry());
}

TEST(OutboxTest, TheStatusLineSaysWhatBecameOfTheGame) {
  SetLanguage(TLanguage::English);
  TWorldStatus ranked;
  ranked.State = TWorldStatus::Ranked;
  ranked.Rank = 7;
  ranked.Total = 57;
  EXPECT_EQ(StatusText(ranked), "Sent to the world table: 7th of 57");
  ranked.Rank = 2;
  EXPECT_EQ(StatusText(ranked), "Sent to the world table: 2nd of 57");
  ranked.Rank = 12;
  EXPECT_EQ(StatusText(ranked), "Sent to the world table: 12th of 57");
  TWorldStatus refused;
  refused.State = TWorldStatus::Refused;
  refused.Reason = "bad signature";
  EXPECT_EQ(StatusText(refused), "Refused by the world table: bad signature");
  TWorldStatus waiting;
  waiting.State = TWorldStatus::Waiting;
  EXPECT_EQ(StatusText(waiting), "World table: waiting to be sent");
  EXPECT_EQ(StatusText(TWorldStatus{}), "");
  SetLanguage(TLanguage::Czech);
  ranked.Rank = 7;
  EXPECT_EQ(StatusText(ranked), "Odesláno do světové tabulky: 7. z 57");
}

}  // namespace
