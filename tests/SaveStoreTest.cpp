// The save under stress: when it is written, one writer per folder, failing and unreadable
// disks, links and FIFOs planted where the game writes, the clock set back, and the backups'
// spread.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/DataFolder.h"
#include "app/SaveTool.h"
#include "core/FolderLock.h"
#include "core/SaveBackups.h"
#include "core/SaveCodec.h"
#include "core/SaveStore.h"
#include "engine/Files.h"
#include "engine/Text.h"
#include "session/GameSession.h"
#include "session/LogFile.h"
#include "tests/TestGame.h"

namespace icefish {
namespace {

using testing::TestGame;

PlayerData SavedRecord(const std::filesystem::path& path) {
    PlayerData record = GameManager::NewGameRecord();
    const auto text = engine::ReadFile(path);
    if (!text || SaveCodec::Decode(*text, record)) ADD_FAILURE() << "no loadable save at " << path;
    return record;
}

int Lines(const std::filesystem::path& path, const std::string& text) {
    std::ifstream file(path);
    int count = 0;
    for (std::string line; std::getline(file, line);) count += line.find(text) != std::string::npos;
    return count;
}

TEST(SaveCadence, ChangesAreOnDiskByTheEndOfTheirFrameTimersOnceASecond) {
    TestGame game;
    game.Frames(2);
    const float savedPlayTime = SavedRecord(game.savePath()).playTime;

    game.Frames(5);  // only the timers ran: nothing written
    EXPECT_EQ(SavedRecord(game.savePath()).playTime, savedPlayTime);

    game.gm().dia = 55;  // as a tap between frames would
    game.Frames(1);
    EXPECT_EQ(SavedRecord(game.savePath()).dia, 55);

    game.Seconds(1.0f);
    EXPECT_EQ(SavedRecord(game.savePath()).playTime, game.gm().playTime);
}

TEST(SaveCadence, AMilestoneMarkedInTheLastFrameIsSentOnceAcrossRestarts) {
    // The play-time milestone is marked after GameManager's own frame step: only a save at the
    // end of the frame holds it.
    TestGame game;
    game.Frames(1);
    GameManager& gm = game.gm();
    gm.playTime = 1199.95f;
    gm.playStep1 = gm.playStep2 = gm.playStep3 = true;
    game.Frames(2);
    EXPECT_TRUE(SavedRecord(game.savePath()).playStep4);
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(Lines(game.dataDir() / "analytics.jsonl", "playstep4"), 1);
}

TEST(SaveCadence, TenIdleMinutesWriteAboutOnceASecond) {
    TestGame game;
    game.Seconds(600.0f);
    const SaveStore& store = *game.gm().saveStore();
    EXPECT_GE(store.writes(), 600u);
    EXPECT_LE(store.writes(), 700u);  // every frame used to be 18,000
}

// A run of the program's own session (its log file, settings and analytics) on `folder`.
GameOptions SessionIn(const std::filesystem::path& folder) {
    GameOptions options;
    options.dataDir = folder;
    options.seed = 5;
    options.clock = engine::LocalDateTime{2026, 3, 10, 10, 0, 0};
    options.logToStderr = false;
    return options;
}

TEST(SaveCadence, AChangeAfterTheLastFrameIsSavedOnExit) {
    // The window handles a click while it reads its events; a quit in the same batch ends the
    // loop before another frame runs.
    testing::TempFolder folder;
    {
        GameSession session(SessionIn(folder.path()));
        for (int i = 0; i < 3; ++i) session.scene().Tick(1.0f / 30.0f);
        GameManager::Instance()->ice = 4321;
        EXPECT_EQ(session.SaveOnExit(), std::nullopt);
    }
    EXPECT_EQ(SavedRecord(folder.path() / SaveStore::kFileName).ice, 4321);
}

TEST(TimeAway, AClockSetBackCountsAsNoTimeAway) {
    TestGame game;
    game.Frames(1);
    game.Restart({2020, 1, 5, 12, 0, 0});  // a session with the clock in 2020
    game.Seconds(2.0f);
    game.Restart({2026, 3, 10, 10, 5, 0});
    game.Frames(1);
    EXPECT_LE(game.gm().rouletteTime, 3600.0f);
}

TEST(SaveFailure, AFullDiskKeepsTheLastSaveShowsANoticeAndLogsOnceAMinute) {
    TestGame game;
    game.Frames(1);
    SaveStore& store = *game.gm().saveStore();
    SaveStore::SteadyClock::time_point now{};
    store.now = [&now] { return now; };
    const auto good = engine::ReadFile(game.savePath());
    engine::GameObject& notice = game.Object("Canvas/Effects/SaveNotice/Panel");
    EXPECT_FALSE(notice.activeSelf());

    store.writeError = ENOSPC;
    game.gm().dia = 77;
    game.Frames(40);
    EXPECT_EQ(engine::ReadFile(game.savePath()), good);
    EXPECT_EQ(game.scene().log.Count("could not be written"), 1);
    EXPECT_EQ(game.scene().log.Count("still cannot be written"), 0);
    game.Frames(1);
    EXPECT_TRUE(notice.activeSelf());
    EXPECT_NE(game.Object("Canvas/Effects/SaveNotice/Panel/ReasonText")
                  .GetComponent<engine::Text>()
                  ->text()
                  .find("No space left on device"),
              std::string::npos);

    now += std::chrono::seconds(61);
    game.Frames(40);
    EXPECT_EQ(game.scene().log.Count("still cannot be written"), 1);

    store.writeError = 0;
    game.Frames(2);
    EXPECT_EQ(SavedRecord(game.savePath()).dia, 77);
    EXPECT_FALSE(notice.activeSelf());
}

TEST(SaveFailure, ADataFolderDeletedUnderTheGameIsNotSaidToKeepTheLastSave) {
    TestGame game;
    game.Frames(1);
    std::filesystem::remove_all(game.dataDir());
    game.gm().dia = 5;
    game.Frames(2);
    EXPECT_TRUE(game.scene().log.Contains("could not be written (cannot create a temp file"));
    EXPECT_TRUE(game.scene().log.Contains("there is no save on the disk now"));
    EXPECT_FALSE(game.scene().log.Contains("the last good save is kept"));
    EXPECT_TRUE(game.Object("Canvas/Effects/SaveNotice/Panel").activeSelf());
    std::filesystem::create_directory(game.dataDir());  // for the fixture to remove
}

TEST(SaveFailure, ABackupIsNotTakenWhenItWouldLeaveLessThanTwoSaves) {
    testing::TempFolder folder;
    SaveStore store(folder.path(), {});
    const PlayerData record = GameManager::NewGameRecord();
    const std::size_t saveBytes = store.codec().Encode(record).size();
    store.backups().Keep("old", std::time(nullptr) - 3600);  // a backup is due
    struct Case {
        std::uintmax_t freeBytes;
        std::size_t backups;
    };
    for (const Case c : {Case{2 * saveBytes, 1}, Case{3 * saveBytes + 3 * 4096, 2}}) {
        store.freeSpace = [&](const std::filesystem::path&) { return c.freeBytes; };
        ASSERT_TRUE(store.Save(record));
        EXPECT_EQ(store.backups().List().size(), c.backups) << c.freeBytes;
    }
}

TEST(SaveFailure, ABackupThatCannotBeWrittenIsTriedAgainFiveMinutesOnNotEverySave) {
    testing::TempFolder folder;
    int failures = 0;
    std::string logged;
    SaveStore store(folder.path(), [&](std::string_view line) {
        failures += line.find("backup could not be written") != std::string_view::npos;
        logged += line;
    });
    std::filesystem::create_directory(store.backups().folder());
    store.backups().Keep("old", std::time(nullptr) - 3600);  // a backup is due
    std::filesystem::remove_all(store.backups().folder());
    std::ofstream(store.backups().folder()) << "a file where the folder should be";
    const PlayerData record = GameManager::NewGameRecord();
    for (int save = 0; save < 5; ++save) ASSERT_TRUE(store.Save(record));
    EXPECT_EQ(failures, 1);
    EXPECT_NE(logged.find("(cannot make the folder: "), std::string::npos) << logged;
}

TEST(SaveFailure, AnUnreadableSaveIsLeftWhereItIsAndNeverOverwritten) {
    // A folder in the save's place cannot be read, as a file without permission would not be
    // (the tests may run as root, who reads anything).
    TestGame game;
    std::filesystem::create_directory(game.savePath());
    game.Restart();
    game.Frames(2);
    EXPECT_TRUE(std::filesystem::is_directory(game.savePath()));
    for (const auto& entry : std::filesystem::directory_iterator(game.dataDir())) {
        EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos);
    }
    EXPECT_TRUE(game.gm().saveStore()->failing());
    EXPECT_TRUE(game.Object("Canvas/Effects/SaveNotice/Panel").activeSelf());
    EXPECT_TRUE(SaveStore::Unreadable(game.dataDir()).has_value());
}

TEST(SaveFailure, ASaveTooLargeToReadIsDamagedNotUnreadable) {
    // It reads fine but holds more than any save can: it is moved aside and a new game starts.
    TestGame game;
    std::ofstream(game.savePath()) << std::string(engine::kMaxReadBytes + 1, ' ');
    game.Restart();
    game.Frames(2);
    EXPECT_FALSE(game.gm().saveStore()->failing());
    EXPECT_FALSE(SaveStore::Unreadable(game.dataDir()).has_value());
    int movedAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(game.dataDir())) {
        if (entry.path().filename().string().starts_with("playerData.json.bad-")) {
            ++movedAside;
            EXPECT_EQ(entry.file_size(), engine::kMaxReadBytes + 1);
        }
    }
    EXPECT_EQ(movedAside, 1);
}

TEST(SaveFolder, OneLockPerFolderThatNothingInTheFolderTakesAwayFreedWithItsHolder) {
    TestGame game;
    game.Frames(1);
    auto first = std::make_unique<FolderLock>();
    ASSERT_EQ(first->Acquire(game.dataDir()), FolderLock::Status::Held);
    // Whatever is deleted in the folder, a lock file of an earlier version included.
    for (const auto& entry : std::filesystem::directory_iterator(game.dataDir())) {
        std::filesystem::remove_all(entry.path());
    }
    FolderLock second;
    EXPECT_EQ(second.Acquire(game.dataDir()), FolderLock::Status::Busy);
    first.reset();
    EXPECT_EQ(second.Acquire(game.dataDir()), FolderLock::Status::Held);
}

TEST(SaveFolder, AFolderPutInTheDataFoldersPlaceIsNeverWrittenByTheGameThatRan) {
    // The data folder moved away under a running game, and another game made a new one: the
    // first game stops saving there and says why.
    TestGame game;
    game.Frames(1);
    const std::filesystem::path moved = game.dataDir().string() + "-moved";
    std::filesystem::rename(game.dataDir(), moved);
    std::filesystem::create_directory(game.dataDir());
    std::ofstream(game.savePath()) << "the other game's save";
    game.gm().dia = 5;
    game.Frames(2);
    EXPECT_EQ(*engine::ReadFile(game.savePath()), "the other game's save");
    EXPECT_TRUE(game.gm().saveStore()->failing());
    EXPECT_TRUE(game.scene().log.Contains("another folder took the place of the data folder"));
    EXPECT_TRUE(game.Object("Canvas/Effects/SaveNotice/Panel").activeSelf());
    std::filesystem::remove_all(moved);
}

TEST(SaveFolder, AFifoPlantedWhileASaveIsBeingWrittenIsNotRenamedOver) {
    // The save's name is looked at before the write; a FIFO planted after the look, while the
    // bytes go to the disk, must still not be replaced. The race is run a few times over.
    TestGame game;
    for (int round = 0; round < 10; ++round) {
        game.Frames(1);
        std::atomic<bool> planted{false};
        std::thread planter([&] {
            while (true) {
                std::error_code ignored;
                std::filesystem::remove(game.savePath(), ignored);
                if (::mkfifo(game.savePath().c_str(), 0644) == 0) break;
            }
            planted = true;
        });
        for (int frame = 0; !planted || frame < 10; ++frame) {
            game.gm().dia = frame;  // every frame saves
            game.Frames(1);
        }
        planter.join();
        ASSERT_EQ(std::filesystem::symlink_status(game.savePath()).type(),
                  std::filesystem::file_type::fifo)
            << "round " << round;
        std::filesystem::remove(game.savePath());
    }
}

// What someone with write access to the data folder may plant where the game writes.
enum class Planted { Link, Fifo };

struct PlantCase {
    const char* name;
    Planted planted;
    // The names, relative to the data folder; {pid} is the process's id, {t} and {u} each of the
    // next few seconds' stamps in local time ("20260310-100000") and in UTC ("20260310T100000Z"),
    // {n} the numbers of the first few temp files of one writer.
    std::vector<std::string> at;
};

void PrintTo(const PlantCase& plant, std::ostream* out) {
    *out << plant.name;
}

// Replaces the first `field` in `text`, if any, with `value`.
void Fill(std::string& text, std::string_view field, const std::string& value) {
    if (const auto at = text.find(field); at != std::string::npos) {
        text.replace(at, field.size(), value);
    }
}

std::string Stamp(std::time_t t, bool utc) {
    std::tm parts{};
    if (utc) {
        gmtime_r(&t, &parts);
    } else {
        localtime_r(&t, &parts);
    }
    char stamp[32];
    std::strftime(stamp, sizeof stamp, utc ? "%Y%m%dT%H%M%SZ" : "%Y%m%d-%H%M%S", &parts);
    return stamp;
}

std::vector<std::string> PlantNames(const std::vector<std::string>& patterns) {
    std::vector<std::string> names;
    const std::time_t now = std::time(nullptr);
    for (const std::string& pattern : patterns) {
        const bool stamped =
            pattern.find("{t}") != std::string::npos || pattern.find("{u}") != std::string::npos;
        const bool numbered = pattern.find("{n}") != std::string::npos;
        for (std::time_t t = now; t <= now + (stamped ? 8 : 0); ++t) {
            for (int n = 1; n <= (numbered ? 3 : 1); ++n) {
                std::string name = pattern;
                Fill(name, "{pid}", std::to_string(::getpid()));
                Fill(name, "{t}", Stamp(t, false));
                Fill(name, "{u}", Stamp(t, true));
                Fill(name, "{n}", std::to_string(n));
                names.push_back(name);
            }
        }
    }
    return names;
}

// Whether `name` is one that `pattern` plants, at any moment and any write's number ({x}: the
// six characters mkstemp picks).
bool PlantedBy(std::string_view pattern, std::string_view name) {
    // `shape` spells a field: '9' a digit, '+' one digit or more, 'a' a letter or digit, and any
    // other character itself.
    const auto take = [&name](std::string_view shape) {
        for (const char want : shape) {
            const auto digit = [&] {
                return !name.empty() && std::isdigit(static_cast<unsigned char>(name[0])) != 0;
            };
            if (want == '+') {
                if (!digit()) return false;
                while (digit()) name.remove_prefix(1);
                continue;
            }
            if (name.empty()) return false;
            const auto c = static_cast<unsigned char>(name[0]);
            const bool fits = want == '9'   ? std::isdigit(c) != 0
                              : want == 'a' ? std::isalnum(c) != 0
                                            : name[0] == want;
            if (!fits) return false;
            name.remove_prefix(1);
        }
        return true;
    };
    const std::string pid = std::to_string(::getpid());
    const std::pair<std::string_view, std::string_view> fields[] = {
        {"{pid}", pid}, {"{t}", "99999999-999999"}, {"{u}", "99999999T999999Z"},
        {"{n}", "+"},   {"{x}", "aaaaaa"},
    };
    while (!pattern.empty()) {
        std::string_view shape = pattern.substr(0, 1);
        std::size_t length = 1;
        for (const auto& [field, spelled] : fields) {
            if (pattern.starts_with(field)) {
                shape = spelled;
                length = field.size();
            }
        }
        if (!take(shape)) return false;
        pattern.remove_prefix(length);
    }
    return name.empty();
}

// Everything that writes in a data folder, once: the write probe and the lock, a game (its log,
// settings, analytics, saves), an export and an import (which keeps a backup), a damaged save
// moved aside at the next start, and the log's rotation.
void WriteEverywhere(const std::filesystem::path& folder) {
    EXPECT_EQ(PrepareDataFolder(folder), std::nullopt);
    FolderLock lock;
    EXPECT_EQ(lock.Acquire(folder), FolderLock::Status::Held);
    const GameOptions options = SessionIn(folder);
    {
        GameSession session(options);
        for (int i = 0; i < 3; ++i) session.scene().Tick(1.0f / 30.0f);
        GameManager::Instance()->dia = 9;
        session.scene().settings.SetInt("BgmAudioOn", 0);
        session.scene().analytics.LogEvent("plant");
        session.scene().Tick(1.0f / 30.0f);
        EXPECT_EQ(session.SaveOnExit(), std::nullopt);
    }
    SaveExport(folder, folder / "out.json");
    SaveImport(folder, folder / "out.json");
    std::ofstream(folder / SaveStore::kFileName) << "damaged";
    {
        GameSession session(options);
        session.scene().Tick(1.0f / 30.0f);
    }
    LogFile log(folder / "icefish.log", 64);
    for (int i = 0; i < 4; ++i) log.Write(std::string(40, 'x'));
}

class PlantedInTheFolder : public ::testing::TestWithParam<PlantCase> {};

TEST_P(PlantedInTheFolder, IsNeverWrittenThroughNorWaitedOn) {
    const PlantCase& plant = GetParam();
    testing::TempFolder root;
    const std::filesystem::path folder = root.path() / "data";
    const std::filesystem::path elsewhere = root.path() / "elsewhere";
    std::filesystem::create_directories(folder / "backups");
    std::filesystem::create_directories(elsewhere / "folder");
    // An old backup, so that one is due at the first save.
    std::ofstream(folder / "backups/playerData-20000101-000000.json") << "old";
    int planted = 0;
    std::vector<std::filesystem::path> targets;
    for (const std::string& name : PlantNames(plant.at)) {
        const std::filesystem::path at = folder / name;
        std::filesystem::remove_all(at);
        if (plant.planted == Planted::Fifo) {
            ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0) << name;
        } else if (name == "backups") {
            std::filesystem::create_directory_symlink(elsewhere / "folder", at);
        } else {
            const std::filesystem::path target = elsewhere / std::to_string(planted);
            std::ofstream(target) << "untouched";
            std::filesystem::create_symlink(target, at);
            targets.push_back(target);
        }
        ++planted;
    }
    ::alarm(120);  // a wait on a FIFO ends the tests here instead of hanging them
    WriteEverywhere(folder);
    ::alarm(0);

    int links = 0;
    int fifos = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        links += entry.is_symlink();
        fifos += entry.symlink_status().type() == std::filesystem::file_type::fifo;
    }
    // Each one planted is still there (a save's or settings' name may have been kept aside).
    EXPECT_EQ(plant.planted == Planted::Link ? links : fifos, planted);
    for (const std::filesystem::path& target : targets) {
        EXPECT_TRUE(engine::ReadFile(target) == "untouched") << "written through: " << target;
    }
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere / "folder"));
    EXPECT_EQ(SaveCheck(folder), 0);
}

std::vector<PlantCase> PlantCases() {
    const std::vector<std::pair<const char*, std::vector<std::string>>> names{
        {"Save", {"playerData.json"}},
        {"SaveTemp",
         {"playerData.json.tmp-{pid}-{n}", "playerData.json.tmp", "playerData.json.tmp-{pid}"}},
        {"WriteProbe", {".write-test-{pid}"}},
        {"Lock", {"icefish.lock"}},
        {"Settings", {"settings.json"}},
        {"SettingsTemp", {"settings.json.tmp-{pid}-{n}", "settings.json.tmp"}},
        {"Log", {"icefish.log"}},
        {"LogBefore", {"icefish.log.1"}},
        {"Analytics", {"analytics.jsonl"}},
        {"Backups", {"backups"}},
        {"Backup", {"backups/playerData-{u}.json", "backups/playerData-{u}-2.json"}},
        {"BackupTemp",
         {"backups/playerData-{u}.json.tmp-{pid}-{n}",
          "backups/playerData-{u}-2.json.tmp-{pid}-{n}"}},
        {"DamagedSaveAside", {"playerData.json.bad-{t}"}},
        {"ExportTemp", {"out.json.tmp-{pid}-{n}", "out.json.tmp"}},
    };
    std::vector<PlantCase> cases;
    for (const auto& [name, at] : names) {
        cases.push_back({name, Planted::Link, at});
        // A FIFO cannot stand for a folder.
        if (std::string(name) != "Backups") cases.push_back({name, Planted::Fifo, at});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, PlantedInTheFolder, ::testing::ValuesIn(PlantCases()),
                         [](const ::testing::TestParamInfo<PlantCase>& param) {
                             return std::string(param.param.name) +
                                    (param.param.planted == Planted::Link ? "Link" : "Fifo");
                         });

TEST(SaveFolder, EveryNameWrittenInTheFolderIsOneThePlantsCover) {
    // The plants above see only the names they know: every name made in the folder while
    // everything writes there once must be one of them.
    testing::TempFolder root;
    const std::filesystem::path folder = root.path() / "data";
    std::filesystem::create_directories(folder / "backups");
    std::ofstream(folder / "backups/playerData-20000101-000000.json") << "old";
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    const int top = ::inotify_add_watch(watcher, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    const int backups =
        ::inotify_add_watch(watcher, (folder / "backups").c_str(), IN_CREATE | IN_MOVED_TO);
    ASSERT_GE(top, 0);
    ASSERT_GE(backups, 0);
    WriteEverywhere(folder);

    std::set<std::string> made;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t got; (got = ::read(watcher, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            EXPECT_FALSE(event->mask & IN_Q_OVERFLOW) << "names were missed";
            if (event->len > 0) {
                made.insert((event->wd == backups ? "backups/" : "") + std::string(event->name));
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watcher);

    std::vector<std::string> patterns{
        ".write-test-{x}",  // mkstemp's: a new name each time, made exclusively
    };
    for (const PlantCase& plant : PlantCases()) {
        if (plant.planted == Planted::Link) {
            patterns.insert(patterns.end(), plant.at.begin(), plant.at.end());
        }
    }
    for (const std::string& name : made) {
        if (name == "out.json") continue;  // the export's own target, which the player names
        EXPECT_TRUE(
            std::any_of(patterns.begin(), patterns.end(),
                        [&](const std::string& pattern) { return PlantedBy(pattern, name); }))
            << name << " is written but never planted";
    }
    // The watch saw every kind of write, those whose names are gone by the end too.
    for (const char* pattern : {"playerData.json.tmp-{pid}-{n}", "backups/playerData-{u}.json",
                                "playerData.json.bad-{t}", "icefish.log.1"}) {
        EXPECT_TRUE(std::any_of(made.begin(), made.end(), [&](const std::string& name) {
            return PlantedBy(pattern, name);
        })) << pattern;
    }
}

TEST(SaveFolder, EverySaveLeavesNoTempFileAndOldOnesAreRemovedAtStart) {
    TestGame game;
    const auto temps = [&] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(game.dataDir())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("playerData.json.tmp")) names.insert(name);
        }
        return names;
    };
    game.gm().dia = 5;
    game.Frames(3);
    EXPECT_EQ(temps(), std::set<std::string>{});

    // What killed runs of this and earlier versions leave goes; names of other shapes, and links
    // (someone else's), stay.
    for (const char* stale : {".tmp", ".tmp-999999999", ".tmp-12-345"}) {
        std::ofstream(game.savePath().string() + stale) << "eyJwbGF5";
    }
    std::ofstream(game.savePath().string() + ".tmp-notes") << "not ours";
    std::filesystem::create_symlink(game.dataDir() / "elsewhere",
                                    game.savePath().string() + ".tmp-7-7");
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(temps(),
              (std::set<std::string>{"playerData.json.tmp-7-7", "playerData.json.tmp-notes"}));
}

TEST(SaveBackups, KeepTheLastSixAndHourlyForADayAndDailyForAWeek) {
    testing::TempFolder folder;
    SaveBackups backups(folder.path());
    std::tm start{};
    start.tm_year = 2026 - 1900;
    start.tm_mon = 2;
    start.tm_mday = 1;
    start.tm_isdst = -1;
    const std::time_t t0 = std::mktime(&start);
    // Ten days of play, a backup every five minutes from 10:00 to 14:00 each day.
    std::time_t last = 0;
    for (int day = 0; day < 10; ++day) {
        for (int minute = 0; minute <= 240; minute += 5) {
            last = t0 + day * 86400 + 10 * 3600 + minute * 60;
            ASSERT_TRUE(backups.Keep("x", last));
        }
    }
    std::set<std::string> kept;
    for (const auto& backup : backups.List()) kept.insert(backup.time);
    // The last six, the newest of each hour younger than a day (14:00 of the day before is
    // exactly a day old), and the newest of each day younger than a week.
    const std::set<std::string> expected{
        "2026-03-10 13:35:00", "2026-03-10 13:40:00", "2026-03-10 13:45:00", "2026-03-10 13:50:00",
        "2026-03-10 13:55:00", "2026-03-10 14:00:00", "2026-03-10 10:55:00", "2026-03-10 11:55:00",
        "2026-03-10 12:55:00", "2026-03-04 14:00:00", "2026-03-05 14:00:00", "2026-03-06 14:00:00",
        "2026-03-07 14:00:00", "2026-03-08 14:00:00", "2026-03-09 14:00:00"};
    EXPECT_EQ(kept, expected);
}

// A save file's text whose gems tell it apart.
std::string SaveWithDia(int dia) {
    PlayerData record = GameManager::NewGameRecord();
    record.dia = dia;
    SaveCodec codec;
    return std::string(codec.Encode(record));
}

int DiaIn(const std::filesystem::path& file) {
    PlayerData record = GameManager::NewGameRecord();
    const auto text = engine::ReadFile(file);
    return text && !SaveCodec::Decode(*text, record) ? record.dia : -1;
}

// A backup as the game names it, written at `when`.
void PlantBackup(const std::filesystem::path& dataDir, std::time_t when, const std::string& text) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char name[64];
    std::strftime(name, sizeof name, "playerData-%Y%m%dT%H%M%SZ.json", &utc);
    std::filesystem::create_directories(dataDir / "backups");
    std::ofstream(dataDir / "backups" / name) << text;
}

TEST(DamagedStart, TheNewestBackupThatLoadsComesBackAndThePlayerIsToldWhichAndWhen) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> backups;  // minutes ago, file text
        int dia;              // the gems of the game that starts: 0 for a new game
        const char* message;  // part of the notice
    };
    const Case cases[] = {
        {"one good backup", {{10, SaveWithDia(77)}}, 77, "was brought back in its place"},
        {"the newest damaged too",
         {{2, "damaged as well"}, {30, SaveWithDia(66)}, {90, SaveWithDia(55)}},
         66,
         "was brought back in its place"},
        {"no backup loads", {{2, "damaged"}, {30, ""}}, 0, "so a new game has begun"},
        {"no backup at all", {}, 0, "so a new game has begun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame game;  // not started yet: its first frame reads the save
        const std::time_t now = std::time(nullptr);
        std::string shownTime;
        for (const auto& [minutesAgo, text] : c.backups) {
            PlantBackup(game.dataDir(), now - 60 * minutesAgo, text);
            if (text == SaveWithDia(c.dia) && shownTime.empty()) {
                const std::time_t when = now - 60 * minutesAgo;
                std::tm local{};
                localtime_r(&when, &local);
                char stamp[32];
                std::strftime(stamp, sizeof stamp, "on %Y-%m-%d at %H:%M", &local);
                shownTime = stamp;
            }
        }
        std::ofstream(game.savePath()) << "not a save any more";
        game.Frames(2);

        EXPECT_EQ(game.gm().dia, c.dia);
        EXPECT_EQ(SavedRecord(game.savePath()).dia, c.dia);  // in the save's place at once
        int kept = 0;
        for (const auto& entry : std::filesystem::directory_iterator(game.dataDir())) {
            if (entry.path().filename().string().starts_with("playerData.json.bad-")) {
                EXPECT_EQ(*engine::ReadFile(entry.path()), "not a save any more");
                ++kept;
            }
        }
        EXPECT_EQ(kept, 1);
        ASSERT_TRUE(game.Object("Canvas/Popups/DamagedSavePopup").activeSelf());
        const std::string message = game.Object("Canvas/Popups/DamagedSavePopup/MessageText")
                                        .GetComponent<engine::Text>()
                                        ->text();
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_NE(message.find(shownTime), std::string::npos) << message;
        EXPECT_NE(message.find("The damaged file is kept"), std::string::npos) << message;

        // Closed by the player, and not told again at the next start.
        game.Tap("ClickCloseNotice");
        EXPECT_FALSE(game.Object("Canvas/Popups/DamagedSavePopup").activeSelf());
        game.Restart();
        game.Frames(2);
        EXPECT_FALSE(game.Object("Canvas/Popups/DamagedSavePopup").activeSelf());
        EXPECT_EQ(game.gm().dia, c.dia);
    }
}

TEST(SaveBackups, ARestoreOrImportKeepsTheGameItReplacesThoughLaterStampsFillTheHour) {
    for (const bool restore : {true, false}) {
        testing::TempFolder folder;
        std::ofstream(folder.path() / SaveStore::kFileName) << SaveWithDia(1234);
        const std::time_t now = std::time(nullptr);
        // Ten minutes ago; then the clock ran ahead a while and left seven backups stamped later
        // in the hour, as the end of daylight saving time also would.
        for (int i = 0; i <= 7; ++i) {
            PlantBackup(folder.path(), i == 0 ? now - 600 : now + 60 * i,
                        SaveWithDia(i == 0 ? 99 : i));
        }
        SaveBackups backups(folder.path());
        EXPECT_EQ(DiaIn(backups.List().front().path), 99);  // the future is not the newest

        if (restore) {
            ASSERT_EQ(SaveRestore(folder.path(), 1), 0);
            EXPECT_EQ(DiaIn(folder.path() / SaveStore::kFileName), 99);
        } else {
            std::ofstream(folder.path() / "import.json") << SaveCodec::ToJson([] {
                PlayerData record = GameManager::NewGameRecord();
                record.dia = 555;
                return record;
            }());
            ASSERT_EQ(SaveImport(folder.path(), folder.path() / "import.json"), 0);
            EXPECT_EQ(DiaIn(folder.path() / SaveStore::kFileName), 555);
        }
        // The game it replaced is the newest backup, not pruned at once.
        EXPECT_EQ(DiaIn(backups.List().front().path), 1234) << (restore ? "restore" : "import");
    }
}

TEST(SaveBackups, AreDueFiveMinutesFromTheNewestEitherWay) {
    testing::TempFolder folder;
    SaveBackups backups(folder.path());
    const std::time_t now = std::time(nullptr);
    EXPECT_FALSE(backups.Due(now));  // none yet: the first comes five minutes on
    EXPECT_TRUE(backups.Due(now + 300));
    backups.Keep("x", now + 300);
    EXPECT_FALSE(backups.Due(now + 599));
    EXPECT_TRUE(backups.Due(now + 600));
    EXPECT_TRUE(backups.Due(now - 3600));  // the clock set back an hour
}

}  // namespace
}  // namespace icefish
