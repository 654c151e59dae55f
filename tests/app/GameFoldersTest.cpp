/*
 * Checks where the game looks for its data and where it writes the player's files, for two
 * layouts: all beside the program, or shared system data with a separate player's folder. The
 * fixture builds a small system in a temporary folder and points XDG_DATA_HOME into it, so the
 * folders are found there and not in the home of whoever runs the tests. Cases locate the folders,
 * derive the paths, prepare the player's folder and compare what is on disk. A further test plays
 * a headless session over such folders.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/GameFolders.h"
#include "tests/support/Maps.h"
#include "tests/support/TestGame.h"

namespace {

namespace fs = std::filesystem;

// Reads bytes unchanged, so "\r\n" can be compared. A file that cannot be opened reads as empty
// text.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Every folder and file under DIR with its permissions, size and a hash of its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // Keyed by relative path, so the order of the walk does not matter. The permissions are printed
  // in decimal: an empty folder with mode 0755 begins "493:0:". Times are not included, so
  // rewriting a file with the same bytes goes unnoticed.
  std::map<std::string, std::string> seen;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const auto perms = std::to_string(int(entry.status().permissions()));
    const auto bytes = entry.is_regular_file() ? Read(entry.path()) : "";
    seen[entry.path().lexically_relative(dir).string()] =
        perms + ":" + std::to_string(bytes.size()) + ":" +
        std::to_string(std::hash<std::string>{}(bytes));
  }
  return seen;
}

// An environment variable set, or unset with nullptr, for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv need not survive the setenv that
    // follows.
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // Tells a variable that was unset from one that was empty, and puts back whichever it was.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

const std::string kShipped = "Hrac1\r\n100\r\n";

// A fake system: the program in usr/games with no images beside it, its data
// in usr/share/games/hltavec, and a player's home.
class GameFoldersTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "hltavec-folders-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    root_ = name;
    // Held by the fixture, so the variable stays set through the test and TearDown and is restored
    // when the fixture is destroyed.
    xdg_.emplace("XDG_DATA_HOME", (root_ / "xdg").c_str());
    data_ = root_ / "usr/share/games/hltavec";
    exeDir_ = root_ / "usr/games";
    fs::create_directories(exeDir_);
    Write(data_ / "sources/HiScore.dat", kShipped);
    Write(data_ / "images/Life.bmp", "BM");
  }
  void TearDown() override {
    std::error_code ec;
    // Access is given back before deleting, since entries cannot be removed from a folder its
    // owner may not write to. Errors go to ec, so a set-up that failed halfway does not throw
    // here.
    fs::permissions(data_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& entry : fs::recursive_directory_iterator(data_, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }

  // Locates the folders for the fake system and checks that the system layout was chosen, which
  // the tests calling it depend on.
  GameFolders System() {
    const GameFolders folders = LocateGameFolders(exeDir_, data_);
    EXPECT_TRUE(folders.system);
    return folders;
  }

  fs::path root_, data_, exeDir_;
  std::optional<ScopedEnv> xdg_;
};

TEST_F(GameFoldersTest, ImagesBesideTheProgramKeepTheBuildLayout) {
  fs::create_directories(exeDir_ / "images");
  // Two ways to the same layout: images beside the program win over an existing data folder, and
  // with no data folder given the program's folder is used even without images.
  for (const GameFolders& folders :
       {LocateGameFolders(exeDir_, data_), LocateGameFolders(root_ / "usr", {})}) {
    EXPECT_FALSE(folders.system);
    EXPECT_TRUE(folders.user.empty());
    const TGamePaths paths = PathsIn(folders);
    EXPECT_EQ(paths.TableFile, folders.data / "sources/HiScore.dat");
    // Relative in this layout, so the saves go with the working directory, while the table is tied
    // to the data folder.
    EXPECT_EQ(paths.SavesFile, fs::path("sources/saves.sav"));
    EXPECT_EQ(paths.WorkDir, fs::path());
    EXPECT_EQ(PrepareUserFolder(folders).Czech(), "");
  }
  EXPECT_EQ(LocateGameFolders(exeDir_, data_).data, exeDir_);
  // Neither locating nor preparing the folders made anything in the player's place.
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

TEST_F(GameFoldersTest, WithoutADataFolderTheBuildLayoutStays) {
  // A build without a system data folder, or a package whose data is gone.
  EXPECT_FALSE(LocateGameFolders(exeDir_, {}).system);
  EXPECT_EQ(LocateGameFolders(exeDir_, root_ / "nowhere").data, exeDir_);
}

TEST_F(GameFoldersTest, FromTheSystemFoldersThePlayerWritesInTheirOwn) {
  const GameFolders folders = System();
  EXPECT_EQ(folders.data, data_);
  EXPECT_EQ(folders.user, root_ / "xdg" / "hltavec");
  const TGamePaths paths = PathsIn(folders);
  EXPECT_EQ(paths.ExeDir, data_);
  EXPECT_EQ(paths.TableFile, folders.user / "sources/HiScore.dat");
  EXPECT_EQ(paths.SavesFile, folders.user / "sources/saves.sav");
  // The working directory is the data folder, so relative names of game files resolve there.
  EXPECT_EQ(paths.WorkDir, data_);
}

TEST_F(GameFoldersTest, FirstRunStartsThePlayersTableFromTheShippedOne) {
  const GameFolders folders = System();
  EXPECT_EQ(PrepareUserFolder(folders).Czech(), "");
  const fs::path table = folders.user / "sources/HiScore.dat";
  EXPECT_EQ(Read(table), kShipped);
  // The shipped table may be read-only, but the player's copy has to take new records.
  EXPECT_NE(fs::status(table).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_FALSE(fs::exists(folders.user / "sources/HiScore.dat.new"));
}

TEST_F(GameFoldersTest, LaterRunsKeepThePlayersTableAndSaves) {
  const GameFolders folders = System();
  ASSERT_EQ(PrepareUserFolder(folders).Czech(), "");
  // Both files now differ from anything shipped, so a second preparation that copied again would
  // show.
  Write(folders.user / "sources/HiScore.dat", "Ema\r\n5000\r\n");
  Write(folders.user / "sources/saves.sav", "slots");
  EXPECT_EQ(PrepareUserFolder(folders).Czech(), "");
  EXPECT_EQ(Read(folders.user / "sources/HiScore.dat"), "Ema\r\n5000\r\n");
  EXPECT_EQ(Read(folders.user / "sources/saves.sav"), "slots");
  // An emptied table is the player's too, not a reason to copy again.
  Write(folders.user / "sources/HiScore.dat", "");
  EXPECT_EQ(PrepareUserFolder(folders).Czech(), "");
  EXPECT_EQ(Read(folders.user / "sources/HiScore.dat"), "");
}

TEST_F(GameFoldersTest, TheShippedDataIsNeverWritten) {
  // Read-only as installed; a test run as root could write anyway, so the
  // bytes and permissions are compared as well.
  fs::permissions(data_ / "sources/HiScore.dat", fs::perms::owner_write | fs::perms::group_write,
                  fs::perm_options::remove);
  // Taken after the permissions were changed, so that this change does not count as a difference.
  const auto before = Snapshot(data_);
  const GameFolders folders = System();
  ASSERT_EQ(PrepareUserFolder(folders).Czech(), "");
  Write(folders.user / "sources/HiScore.dat", "Ema\r\n5000\r\n");
  EXPECT_EQ(PrepareUserFolder(folders).Czech(), "");
  EXPECT_EQ(Snapshot(data_), before);
}

TEST_F(GameFoldersTest, WithoutXdgDataHomeTheFolderIsInLocalShare) {
  const fs::path home = root_ / "home";
  // HOME is redirected as well, so that the fallback folder also lies inside the temporary root.
  ScopedEnv homeEnv("HOME", home.c_str());
  {
    // Nested over the fixture's setting, which comes back at the end of this block.
    ScopedEnv unset("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(UserDataFolder(), home / ".local/share/hltavec");
    const GameFolders folders = System();
    ASSERT_EQ(PrepareUserFolder(folders).Czech(), "");
    EXPECT_EQ(Read(home / ".local/share/hltavec/sources/HiScore.dat"), kShipped);
  }
  // Empty or relative counts as unset.
  for (const char* value : {"", "relative/share"}) {
    // Destroyed at the end of each round, so each value is tried on its own.
    ScopedEnv other("XDG_DATA_HOME", value);
    EXPECT_EQ(UserDataFolder(), home / ".local/share/hltavec") << value;
  }
}

TEST_F(GameFoldersTest, AFolderThatCannotBeMadeGivesAMessageAndTheGameGoesOn) {
  // A file where the folder should be: refused even to root.
  Write(root_ / "xdg", "not a folder");
  const GameFolders folders = System();
  // The failure comes back as text, not as an exception. It has to name the folder that could not
  // be made and say that the game will run.
  const std::string message = PrepareUserFolder(folders).Czech();
  EXPECT_NE(message.find("Nelze vytvořit složku " + (folders.user / "sources").string()),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("Hra poběží"), std::string::npos) << message;
  EXPECT_EQ(Read(data_ / "sources/HiScore.dat"), kShipped);
}

// The game played from the system folders: pictures from the data folder
// although the working directory has none, the record and the saves in the
// player's folder, the data folder left as it was.
TEST(SystemFolders, TheGameReadsTheDataFolderAndWritesThePlayersOwn) {
  test::GameFolder folder;
  folder.WriteMap(1, test::kQuiet);
  const fs::path data = folder.Path();
  // Beside the data folder, not in it, so that what is written there stays out of the snapshot of
  // data.
  const fs::path user = data.string() + "-player";
  const fs::path elsewhere = data.string() + "-cwd";
  fs::create_directories(elsewhere);
  // Declared before the session, so the folders are removed after the session is gone, and also
  // when an ASSERT leaves the test early.
  struct Cleanup {
    fs::path user, elsewhere;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(user, ec);
      fs::remove_all(elsewhere, ec);
    }
  } cleanup{user, elsewhere};
  const auto before = Snapshot(data);
  const GameFolders folders{true, data, user};
  ASSERT_EQ(PrepareUserFolder(folders).Czech(), "");
  // An empty folder: a picture looked up relative to it would not be found, and a file written
  // there by mistake would fail the last check.
  fs::current_path(elsewhere);
  HeadlessSession session(PathsIn(folders));
  // Returns the newest dump of the session, so the lines given must end with "dump"; otherwise an
  // older state would come back.
  auto run = [&](const std::vector<std::string>& lines) {
    session.Run(lines);
    return session.Dumps().back();
  };

  auto state = run({"dump"});
  // No window is open after start-up, so no error message is waiting for an answer.
  EXPECT_EQ(state["modal"], nlohmann::json::array());
  EXPECT_EQ(state["window"]["LifeIcons"], nlohmann::json({true, true, true, true}));
  // Queued beforehand, because the next call opens the name entry and does not return until lines
  // have closed it.
  session.Queue({"type Ema", "ok"});
  session.Game().ZaradNovyRekord(95);
  EXPECT_NE(Read(user / "sources/HiScore.dat").find("Ema\r\n95\r\n"), std::string::npos);
  const auto saved = run({"menu Hra21", "dump"});
  EXPECT_EQ(fs::file_size(user / "sources/saves.sav"), 7888u);
  const auto loaded = run({"menu Hra22", "dump"});
  EXPECT_EQ(loaded["modal"], nlohmann::json::array());
  EXPECT_EQ(loaded["world"]["Ranked"], false);
  // Compared with the dump taken right after saving, so it is the saved score that must come back.
  EXPECT_EQ(loaded["hero"]["Score"], saved["hero"]["Score"]);

  EXPECT_EQ(Snapshot(data), before);
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

}  // namespace

namespace {

// The editor's dialogs start in the player's own maps; the levels the game
// came with are those of the data folder's maps/, by their names.
TEST(GameFolders, ThePlayersMapsAndTheShippedLevels) {
  test::TempFolder root;
  const fs::path data = root.Path() / "data", user = root.Path() / "user";
  Write(data / "maps" / "level_3.map", "");
  const GameFolders build{false, data, {}}, system{true, data, user};
  EXPECT_EQ(PlayerMapsFolder(build), data / "maps");
  EXPECT_EQ(PlayerMapsFolder(system), user / "maps");
  // Only level_3.map exists on disk, yet level_12.map counts as shipped: the folder and the name
  // decide, not whether the file is there. The "." in its path must not matter. The name needs a
  // number after "level_" and nothing after ".map", and the same name in the player's maps or
  // outside maps/ does not count.
  const std::pair<fs::path, bool> files[] = {
      {data / "maps" / "level_3.map", true},      {data / "maps" / "." / "level_12.map", true},
      {data / "maps" / "level_3.map.bak", false}, {data / "maps" / "level_.map", false},
      {data / "maps" / "level_x.map", false},     {data / "maps" / "mine.map", false},
      {user / "maps" / "level_3.map", false},     {data / "level_3.map", false},
  };
  for (const auto& [file, shipped] : files)
    EXPECT_EQ(IsShippedLevel(system, file), shipped) << file;
}

}  // namespace
