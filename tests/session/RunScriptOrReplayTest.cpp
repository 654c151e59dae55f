// The one entry that plays what a host was given: a replay, known by its
// first line, plays from what it carries; anything else runs as a script.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "session/RunScriptOrReplay.h"
#include "session/replay/ReplayFile.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"
#include "view/Language.h"

namespace {

using namespace test;

TEST(RunScriptOrReplay, ReplaysPlayFromWhatTheyCarryScriptsFromTheFolder) {
  GameFolder folder;
  folder.WriteMap(1, kQuiet);
  const std::string table = folder.ReadFile(kTableFileName);
  // The replay's table, not the folder's (whose first place is Hrac1).
  std::string carried;
  for (int place = 1; place <= 10; ++place)
    carried += "Zaznam\r\n" + std::to_string(1000 - place) + "\r\n";
  const std::string replay =
      ReplayHeaderText({"2027-01-01 12:00:00",
                        "test",
                        "en",
                        "maps/level_1.map",
                        std::vector<std::uint8_t>(carried.begin(), carried.end()),
                        std::nullopt,
                        {}});
  struct TCase {
    const char* what;
    std::string input;
    int exitCode;
    const char* inOut;  // what the output holds, or "" for none
    const char* inErr;
    TLanguage language;  // what the entry left set
  };
  const TCase cases[] = {
      {"a script", "wait 100\ndump\n", 0, "\"jmena\":[\"Hrac1\"", "", TLanguage::Czech},
      {"a script whose comment names a replay", "# " + std::string(kReplayMark) + "\ndump\n", 0,
       "\"jmena\":[\"Hrac1\"", "", TLanguage::Czech},
      {"a replay", replay + "wait 100\ndump\n", 0, "\"jmena\":[\"Zaznam\"", "", TLanguage::English},
      {"a replay with a line no replay holds", replay + "shot x.png\n", 2, "",
       "cannot play the replay", TLanguage::Czech},
      {"a replay larger than any the game writes", replay + std::string(kReplayFileCap, '#'), 2, "",
       "larger than 64 MB", TLanguage::Czech},
      {"nothing", "", 0, "", "", TLanguage::Czech},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case begins as a host would: in Czech, until a replay says otherwise.
    SetLanguage(TLanguage::Czech);
    std::istringstream input(c.input);
    std::ostringstream out, err;
    EXPECT_EQ(RunScriptOrReplay(folder.Path(), input, std::nullopt, out, err), c.exitCode)
        << err.str();
    if (*c.inOut)
      EXPECT_NE(out.str().find(c.inOut), std::string::npos) << out.str().substr(0, 2000);
    else
      EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(c.inErr), std::string::npos) << err.str();
    EXPECT_EQ(Language(), c.language);
  }
  SetLanguage(TLanguage::Czech);
  EXPECT_EQ(folder.ReadFile(kTableFileName), table) << "a replay plays on a table of its own";
}

// A language given holds over the replay's own.
TEST(RunScriptOrReplay, ALanguageGivenHoldsOverTheReplays) {
  GameFolder folder;
  folder.WriteMap(1, kQuiet);
  std::istringstream input(ReplayHeaderText(
      {"2027-01-01 12:00:00", "test", "en", "maps/level_1.map", std::nullopt, std::nullopt, {}}));
  std::ostringstream out, err;
  EXPECT_EQ(RunScriptOrReplay(folder.Path(), input, TLanguage::Czech, out, err), 0) << err.str();
  EXPECT_EQ(Language(), TLanguage::Czech);
}

}  // namespace
