// The icefish binary: its options, headless runs with scripts, and the save tools.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "app/LayoutWalk.h"
#include "core/FolderLock.h"
#include "core/SaveBackups.h"
#include "core/SaveCodec.h"
#include "engine/Files.h"
#include "session/LogFile.h"
#include "tests/TestGame.h"

namespace icefish {
namespace {

// What one run of the binary left behind. In these tests 0 means success, 1 a run or tool that
// failed or refused, and 2 arguments or input files that were rejected before any work.
struct Outcome {
    // Stays -1 when the pipe cannot be opened, and is set to -1 when the command did not exit
    // normally, so it matches no expected code.
    int code = -1;
    std::string output;  // stdout and stderr together
};

// `environment` goes before the binary, as in "env HOME=/tmp/x".
Outcome RunIcefish(const std::string& arguments, const std::string& environment = {}) {
    // The shell parses this line, so arguments may carry quotes or a redirection such as "< file",
    // and a path with spaces would need quoting by the caller.
    const std::string command =
        environment + " " + std::string(ICEFISH_BINARY) + " " + arguments + " 2>&1";
    Outcome outcome;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    std::array<char, 4096> buffer{};
    // The pipe is read to its end before pclose; a child with much to say would otherwise block or
    // lose its output.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        outcome.output += buffer.data();
    const int status = ::pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// GoogleTest builds a new fixture for each test, so each one starts with a folder object of its
// own and no save from another test.
class CommandLine : public ::testing::Test {
protected:
    std::string Dir() const { return "--data-dir " + folder.path().string(); }
    std::filesystem::path File(const std::string& name) const { return folder.path() / name; }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the next run of the binary reads it.
        std::ofstream(File(name)) << text;
    }
    testing::TempFolder folder;
};

TEST_F(CommandLine, BadArgumentsExitWithTwo) {
    for (const char* arguments : {"--frames -1", "--frames x", "--frames 1 --seconds 1",
                                  "--clock tomorrow", "--bogus", "save", "save frobnicate"}) {
        // The data folder is a good one in each case, which leaves the arguments as the only cause
        // for the refusal.
        const Outcome outcome = RunIcefish(std::string(arguments) + " --headless " + Dir());
        EXPECT_EQ(outcome.code, 2) << arguments << "\n" << outcome.output;
        EXPECT_FALSE(outcome.output.empty()) << arguments;
    }
    EXPECT_EQ(RunIcefish("--help").code, 0);
}

TEST_F(CommandLine, AFolderThatCannotBeWrittenIsNamed) {
    // /dev/null is a device, not a folder, so nothing can be created below it, not even by root.
    const Outcome outcome = RunIcefish("--headless --frames 1 --data-dir /dev/null/icefish");
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.output.find("/dev/null/icefish"), std::string::npos) << outcome.output;
}

TEST_F(CommandLine, AHeadlessRunWritesTheSaveAndTheToolsReadIt) {
    // The fixed clock makes the saved attendance time predictable, so the text below can be
    // compared to the second.
    ASSERT_EQ(
        RunIcefish("--headless --frames 1 --seed 3 --clock \"2026-03-31 23:00:00\" " + Dir()).code,
        0);
    const Outcome shown = RunIcefish("save show " + Dir());
    EXPECT_EQ(shown.code, 0);
    EXPECT_NE(shown.output.find("\"lastAttendDay\": \"2026-03-31 23:00:00\""), std::string::npos);
    EXPECT_EQ(RunIcefish("save check " + Dir()).code, 0);

    // Export, change, import: the imported save is what loads, the old one is kept.
    ASSERT_EQ(RunIcefish("save export " + File("out.json").string() + " " + Dir()).code, 0);
    std::string json = *engine::ReadFile(File("out.json"));
    // The eight characters replaced are the key, colon, space and the 0 of a new game. If the text
    // were not found, replace would throw and the test would fail instead of importing an
    // unchanged file.
    json.replace(json.find("\"dia\": 0"), 8, "\"dia\": 4321");
    Write("edited.json", json);
    const Outcome imported =
        RunIcefish("save import " + File("edited.json").string() + " " + Dir());
    EXPECT_EQ(imported.code, 0) << imported.output;
    EXPECT_NE(RunIcefish("save show " + Dir()).output.find("\"dia\": 4321"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(File("backups")));

    // A file that is not a valid save changes nothing.
    Write("broken.json", "{\"holeSts\": [1]}");
    // The JSON itself is well formed; the refusal has to come from the contents of holeSts, which
    // the message must name.
    const Outcome refused = RunIcefish("save import " + File("broken.json").string() + " " + Dir());
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.output.find("holeSts"), std::string::npos);
    // The value from the earlier import is still there, so the refused one did not touch the save.
    EXPECT_NE(RunIcefish("save show " + Dir()).output.find("\"dia\": 4321"), std::string::npos);

    Write("playerData.json", "damaged");
    // A check reports the damage and leaves the file, whereas a game start would set it aside and
    // begin anew.
    const Outcome checked = RunIcefish("save check " + Dir());
    EXPECT_EQ(checked.code, 1);
    EXPECT_NE(checked.output.find("not Base64"), std::string::npos);
    EXPECT_EQ(*engine::ReadFile(File("playerData.json")), "damaged");  // the tools never move it
}

TEST_F(CommandLine, BackupsAreListedAndOnlySoundOnesRestored) {
    ASSERT_EQ(RunIcefish("--headless --frames 1 " + Dir()).code, 0);
    const std::string before = *engine::ReadFile(File("playerData.json"));
    // Values unlike those of a new game let the listing and the restored save be told apart from
    // the save already in place.
    PlayerData record = GameManager::NewGameRecord();
    record.dia = 11;
    record.userLevel = 4;
    record.gold = "777";
    SaveCodec codec;
    SaveBackups backups(folder.path());
    // Keep goes first because the Write below creates no folders and needs backups to exist. This
    // backup gets a current date, so it is listed as number 1, ahead of the one dated 2000.
    ASSERT_TRUE(backups.Keep(codec.Encode(record)));
    Write("backups/playerData-20000101-000000.json", "not a save");

    const Outcome listed = RunIcefish("save backups " + Dir());
    EXPECT_EQ(listed.code, 0);
    EXPECT_NE(listed.output.find("level 4  gold 777"), std::string::npos) << listed.output;
    // The date shown comes from the file name, since the contents cannot be decoded.
    EXPECT_NE(listed.output.find("2  2000-01-01 00:00:00  damaged: "), std::string::npos)
        << listed.output;

    // A damaged backup or a number that is not there changes nothing.
    for (const char* number : {"2", "3", "0"}) {
        // Number 2 is the damaged backup, 3 lies past the end of the list, and 0 lies before it
        // because numbering starts at 1.
        const Outcome refused = RunIcefish(std::string("save restore ") + number + " " + Dir());
        EXPECT_EQ(refused.code, 1) << number << "\n" << refused.output;
        EXPECT_EQ(*engine::ReadFile(File("playerData.json")), before);
        // Still two backups: a refused restore must not first put the current save among them.
        EXPECT_EQ(backups.List().size(), 2u);
    }

    const Outcome restored = RunIcefish("save restore 1 " + Dir());
    EXPECT_EQ(restored.code, 0) << restored.output;
    EXPECT_NE(RunIcefish("save show " + Dir()).output.find("\"dia\": 11"), std::string::npos);
    const auto list = backups.List();
    // Two backups from before plus the save that the restore replaced.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(*engine::ReadFile(list.front().path), before);  // the replaced save, kept first
}

TEST_F(CommandLine, ScriptsRunUntilTheyEndAndStopOnAMissingOrCoveredControl) {
    // The comment and the blank line must be skipped, leaving two commands.
    Write("ok.txt", "# wait a little\nframes 3\n\nwait 0.1\n");
    ASSERT_EQ(RunIcefish("--headless --script " + File("ok.txt").string() + " " + Dir()).code, 0);
    // Those seven frames last a thirtieth of a second each, and 7 / 30 is 0.23333 with more digits
    // after it, so the search stops at the fifth.
    const std::string shown = RunIcefish("save show " + Dir()).output;
    // The first frame, which the script waits for, 3 frames and 3 more for a tenth of a second.
    EXPECT_NE(shown.find("\"playTime\": 0.23333"), std::string::npos) << shown;

    Write("missing.txt", "frames 1\ntap NoSuchButton\n");
    const Outcome missing =
        RunIcefish("--headless --script " + File("missing.txt").string() + " " + Dir());
    EXPECT_EQ(missing.code, 1);
    // Lines are counted from 1, and the command that fails is the second.
    EXPECT_NE(missing.output.find("line 2"), std::string::npos) << missing.output;
    EXPECT_NE(missing.output.find("NoSuchButton"), std::string::npos);

    // The settings popup lies over the first hole, where the tutorial's first arrow points.
    Write("covered.txt", "click ClickSettingPopup\nclick arrow\n");
    const Outcome covered =
        RunIcefish("--headless --script " + File("covered.txt").string() + " " + Dir());
    EXPECT_EQ(covered.code, 1);
    EXPECT_NE(covered.output.find("line 2: the arrow's control GetFish0 is covered by"),
              std::string::npos)
        << covered.output;

    Write("bad.txt", "jump 3\n");
    // An unknown command is an error in the script itself and gives 2, while a known command that
    // fails during play gives 1.
    EXPECT_EQ(RunIcefish("--headless --script " + File("bad.txt").string() + " " + Dir()).code, 2);
}

TEST_F(CommandLine, TheTutorialScriptPlaysTheWholeTutorial) {
    const std::string script = std::string(ICEFISH_SOURCE_DIR) + "/tests/scripts/tutorial.txt";
    const Outcome played = RunIcefish("--headless --script " + script + " " + Dir());
    ASSERT_EQ(played.code, 0) << played.output;
    const std::string shown = RunIcefish("save show " + Dir()).output;
    // The comma ends the number, so that a step such as 110 could not pass for 11.
    EXPECT_NE(shown.find("\"tutorial\": 11,"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\"toturialEnd\": true"), std::string::npos);
}

// The screens hold every figure of a game played long, with every member of the save at the
// widest value play reaches; a file that is no save is refused before anything is walked.
TEST_F(CommandLine, TheLayoutCheckWalksTheWidestSaveCleanAndRefusesAFileThatIsNoSave) {
    std::filesystem::path widest;
    {
        // The game lives only in this block: the save is written and copied out, and the game is
        // gone before the binary walks the copy.
        testing::TestGame game(testing::TestMode());
        game.Frames(1);
        LayoutWalk::ApplyWidest(game.gm());
        game.gm().SavePlayerDataToJson();
        widest = File("widest.json");
        std::filesystem::copy_file(game.savePath(), widest);
    }
    const Outcome walked = RunIcefish("check layout --save " + widest.string());
    EXPECT_EQ(walked.code, 0) << walked.output;
    // Exit code 0 alone could come from a walk that skipped screens; this line shows that the
    // storage menu was reached with a full box selected.
    EXPECT_NE(walked.output.find("walked: StoreMenu, a full box chosen"), std::string::npos);

    Write("damaged.json", "not a save");
    const Outcome refused = RunIcefish("check layout --save " + File("damaged.json").string());
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.output.find("is not a save"), std::string::npos) << refused.output;
}

TEST_F(CommandLine, ASecondWriterIsRefusedWhileTheReadersStillWork) {
    ASSERT_EQ(RunIcefish("--headless --frames 1 " + Dir()).code, 0);
    const std::string before = *engine::ReadFile(File("playerData.json"));
    // The export is made before the lock is taken, so the import below has a valid file and the
    // lock is the only reason to refuse it.
    ASSERT_EQ(RunIcefish("save export " + File("out.json").string() + " " + Dir()).code, 0);
    {
        // The test process holds the lock itself, which spares it from timing a second game in the
        // background.
        FolderLock running;  // as a game on this folder holds it
        ASSERT_EQ(running.Acquire(folder.path()), FolderLock::Status::Held);
        for (const std::string& writer :
             std::vector<std::string>{"--headless --frames 1", "save restore 1",
                                      "save import " + File("out.json").string()}) {
            const Outcome refused = RunIcefish(writer + " " + Dir());
            EXPECT_EQ(refused.code, 1) << writer;
            // The message is checked as well as the code, because restoring without a backup would
            // also end with 1.
            EXPECT_NE(
                refused.output.find("another Ice Fishing Shop is running with this data folder"),
                std::string::npos)
                << writer << "\n"
                << refused.output;
        }
        for (const char* reader : {"save show", "save check", "save backups"}) {
            EXPECT_EQ(RunIcefish(std::string(reader) + " " + Dir()).code, 0) << reader;
        }
        EXPECT_EQ(RunIcefish("save export " + File("again.json").string() + " " + Dir()).code, 0);
        // Neither the refused writers nor the readers changed a byte of the save.
        EXPECT_EQ(*engine::ReadFile(File("playerData.json")), before);
    }
    // The lock went with the block above, so a game can start on the folder again.
    EXPECT_EQ(RunIcefish("save check " + Dir()).code, 0);
    EXPECT_EQ(RunIcefish("--headless --frames 1 " + Dir()).code, 0);
}

TEST_F(CommandLine, ExportAndImportThroughStandardStreams) {
    ASSERT_EQ(RunIcefish("--headless --frames 1 " + Dir()).code, 0);
    const Outcome exported = RunIcefish("save export - " + Dir());
    ASSERT_EQ(exported.code, 0);
    // The output joins stdout and stderr, so a notice printed ahead of the JSON would fail here
    // and would also spoil the text that is imported below.
    EXPECT_TRUE(exported.output.starts_with("{")) << exported.output;
    // A dash taken as a file name would have left a file in the working folder.
    EXPECT_FALSE(std::filesystem::exists("-"));
    std::string json = exported.output;
    // Seven characters of key, colon and space plus the first digit of the value: 0 becomes 987.
    // Any further digits would stay behind it, which the search for the prefix below still
    // accepts.
    json.replace(json.find("\"ice\": "), 8, "\"ice\": 987");
    Write("edited.json", json);
    const Outcome imported =
        RunIcefish("save import - " + Dir() + " < " + File("edited.json").string());
    EXPECT_EQ(imported.code, 0) << imported.output;
    EXPECT_NE(RunIcefish("save show " + Dir()).output.find("\"ice\": 987"), std::string::npos);
}

TEST_F(CommandLine, AnExportWritesIntoAStreamOrThroughALinkAndRenamesOverNeither) {
    ASSERT_EQ(RunIcefish("--headless --frames 1 " + Dir()).code, 0);
    // A link to standard output, as /dev/stdout is (a link of our own: a failure must not
    // replace the system's): the JSON goes into the pipe, and the link stays.
    std::filesystem::create_symlink("/proc/self/fd/1", File("stdout"));
    // In the child, descriptor 1 is the pipe that RunIcefish reads, so the link leads the export
    // back into the output checked here.
    const Outcome piped = RunIcefish("save export " + File("stdout").string() + " " + Dir());
    EXPECT_EQ(piped.code, 0) << piped.output;
    EXPECT_TRUE(piped.output.starts_with("{")) << piped.output;
    EXPECT_TRUE(std::filesystem::is_symlink(File("stdout")));

    // A FIFO that nobody reads is refused at once; it is never replaced.
    ASSERT_EQ(::mkfifo(File("fifo").c_str(), 0644), 0);
    // Opening a FIFO for writing normally waits for a reader. The timeout turns such a wait into
    // its own exit code, 124, so a hang fails the test instead of stalling it.
    const Outcome unread =
        RunIcefish("save export " + File("fifo").string() + " " + Dir(), "timeout 5");
    EXPECT_EQ(unread.code, 1) << unread.output;
    EXPECT_NE(unread.output.find("nothing reads from it"), std::string::npos) << unread.output;
    EXPECT_TRUE(std::filesystem::is_fifo(File("fifo")));

    // Through a link to a file, the file is replaced and the link kept.
    Write("real.json", "old");
    std::filesystem::create_symlink(File("real.json"), File("link.json"));
    EXPECT_EQ(RunIcefish("save export " + File("link.json").string() + " " + Dir()).code, 0);
    // Renaming a new file over the path would have replaced the link and left the old text in
    // real.json.
    EXPECT_TRUE(std::filesystem::is_symlink(File("link.json")));
    EXPECT_TRUE(engine::ReadFile(File("real.json"))->starts_with("{"));

    // A folder is refused.
    std::filesystem::create_directory(File("folder"));
    EXPECT_EQ(RunIcefish("save export " + File("folder").string() + " " + Dir()).code, 1);
}

// Counts the places where part begins. The search resumes one character after each hit, so
// overlapping hits count too: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST_F(CommandLine, AStopSignalEndsAHeadlessRunWithEveryPurchaseSaved) {
    Write(
        "buy.txt", "tap ClickShopMenu\n" + [] {
            std::string taps;
            // The starting 10000 diamonds cover the whole script: 150 purchases at 50 each cost
            // 7500, so no tap is turned down for lack of diamonds.
            for (int i = 0; i < 150; ++i) taps += "tap DiaReward_gold1000\nframes 2\n";
            return taps;
        }());
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        // A folder for each signal keeps one run's save and log from being counted in the next.
        const std::filesystem::path data = File("data-" + std::to_string(signal));
        std::filesystem::create_directory(data);
        const std::string script = File("buy.txt").string();
        const std::string dir = data.string();
        // The array holds bare pointers, so script and dir must outlive the spawn, and the closing
        // null is what ends the argument list.
        std::vector<const char*> argv{ICEFISH_BINARY, "--headless", "--test-mode",  "--seconds",
                                      "100000",       "--script",   script.c_str(), "--data-dir",
                                      dir.c_str(),    nullptr};
        // The game is spawned without a shell, so that the process id is its own and the signal
        // reaches it directly. Its output goes to /dev/null, as nobody here would drain a pipe.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t game = -1;
        ASSERT_EQ(::posix_spawn(&game, ICEFISH_BINARY, &quiet, nullptr,
                                const_cast<char* const*>(argv.data()), environ),
                  0);
        posix_spawn_file_actions_destroy(&quiet);
        // Among the purchases, at whatever frame.
        const auto log = [&] { return engine::ReadFile(data / "icefish.log").value_or(""); };
        // Polls every 10 ms for at most about a minute until 20 purchases are logged. The log may
        // not exist at first and then reads as empty text.
        for (int wait = 0; wait < 6000 && Count(log(), "tap DiaReward_gold1000") < 20; ++wait) {
            ::usleep(10000);
        }
        ::kill(game, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(game, &status, 0), game);
        // A signal left at its default action would kill the process and fail here; a normal exit
        // shows that the game caught it and shut down on its own.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const std::string logged = log();
        EXPECT_NE(logged.find(std::string("stopping on SIG")), std::string::npos) << logged;
        // Counted again after the exit, because purchases may have gone through between the last
        // poll and the signal.
        const int tapped = Count(logged, "tap DiaReward_gold1000");
        EXPECT_GE(tapped, 20);
        // The last save, on the way out, holds every purchase to the last.
        const std::string shown = RunIcefish("save show --data-dir " + dir).output;
        // Each purchase costs 50, so 20 taps leave 9000. The comma keeps a shorter number from
        // matching the start of a longer one.
        EXPECT_NE(shown.find("\"dia\": " + std::to_string(10000 - 50 * tapped) + ","),
                  std::string::npos)
            << tapped << " tapped\n"
            << shown.substr(0, 200);
    }
}

TEST_F(CommandLine, AnUnreadableSaveStopsTheStartAndStaysWhereItIs) {
    // Permissions would not stop root from reading a file, but a folder cannot be read as one by
    // anybody.
    std::filesystem::create_directory(File("playerData.json"));  // read fails even for root
    const Outcome started = RunIcefish("--headless --frames 1 " + Dir());
    // Unlike a damaged save, which is set aside so that play can go on, one that cannot be read
    // ends the start: its contents may still be good.
    EXPECT_EQ(started.code, 1);
    EXPECT_NE(started.output.find("cannot be read"), std::string::npos) << started.output;
    EXPECT_TRUE(std::filesystem::is_directory(File("playerData.json")));
}

TEST_F(CommandLine, AFifoInTheSavesPlaceIsRefusedAtOnceLikeADamagedSave) {
    // Read as a file, a FIFO waits for a writer forever.
    ASSERT_EQ(::mkfifo(File("playerData.json").c_str(), 0644), 0);
    for (const char* reader : {"save check", "save show", "save export -"}) {
        // The timeout bounds a read that would otherwise wait forever, and its exit code of 124
        // cannot be taken for the refusal.
        const Outcome refused = RunIcefish(std::string(reader) + " " + Dir(), "timeout 5");
        EXPECT_EQ(refused.code, 1) << reader << "\n" << refused.output;
        EXPECT_NE(refused.output.find("holds a FIFO, not a regular file"), std::string::npos)
            << refused.output;
    }
    const Outcome started = RunIcefish("--headless --frames 1 " + Dir(), "timeout 5");
    // The game, unlike the tools, moves the FIFO aside and starts with a new save.
    EXPECT_EQ(started.code, 0) << started.output;
    EXPECT_NE(started.output.find("its name holds a FIFO"), std::string::npos) << started.output;
    // A regular file now stands under the save's name, so the check passes.
    EXPECT_EQ(RunIcefish("save check " + Dir(), "timeout 5").code, 0);
    int fifos = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        // Adds 1 for each entry that is both a FIFO and named as a rejected save; the exact count
        // below also catches one that was lost or set aside twice.
        fifos +=
            entry.is_fifo() && entry.path().filename().string().starts_with("playerData.json.bad-");
    }
    EXPECT_EQ(fifos, 1);  // kept aside, as a damaged save is
}

// A 64 KB filesystem mounted for the test's life, where the machine lets us make one.
class TinyDisk {
public:
    explicit TinyDisk(std::filesystem::path at) : at_(std::move(at)) {
        std::filesystem::create_directory(at_);
        // Mounting usually needs root. A failure is only remembered, so that the test can skip
        // itself instead of failing.
        mounted_ = Run("mount -t tmpfs -o size=64k tmpfs " + at_.string());
    }
    // A TinyDisk local to a test is destroyed before the fixture's folder, so the mount is gone by
    // the time the folder is deleted.
    ~TinyDisk() {
        if (mounted_) Run("umount " + at_.string());
    }
    bool mounted() const { return mounted_; }
    bool MakeReadOnly() { return Run("mount -o remount,ro " + at_.string()); }

private:
    static bool Run(const std::string& command) {
        // The shell's exit code is the answer; the error text is dropped because a refused mount
        // is an expected case.
        return std::system((command + " 2>/dev/null").c_str()) == 0;
    }
    std::filesystem::path at_;
    bool mounted_ = false;
};

TEST_F(CommandLine, OnAFullDiskTheLastSaveStaysWholeAndTheRunFails) {
    TinyDisk disk(File("disk"));
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string dir = "--data-dir " + File("disk").string();
    EXPECT_EQ(RunIcefish("--headless --frames 1 " + dir).code, 0);
    // Taken while there is still room, as the state that the failed run must leave behind.
    const std::string good = *engine::ReadFile(File("disk/playerData.json"));
    {
        std::ofstream filler(File("disk/filler"), std::ios::binary);
        const std::string block(4096, 'x');
        // The write itself is the loop's condition: the stream turns false once the disk takes no
        // more, and the body has nothing to do.
        while (filler.write(block.data(), block.size())) {
        }
    }
    const Outcome full = RunIcefish("--headless --frames 60 " + dir);
    EXPECT_EQ(full.code, 1);
    EXPECT_NE(full.output.find("No space left on device"), std::string::npos) << full.output;
    // A save that was emptied first and then rewritten in place would be lost here, so this holds
    // only if the old file stays until a new one is complete.
    EXPECT_EQ(*engine::ReadFile(File("disk/playerData.json")), good);
}

TEST_F(CommandLine, TheReadersWorkOnAReadOnlyFolder) {
    TinyDisk disk(File("disk"));
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string dir = "--data-dir " + File("disk").string();
    ASSERT_EQ(RunIcefish("--headless --frames 1 " + dir).code, 0);
    // The first run has to write its save, so the folder becomes read-only only after it.
    ASSERT_TRUE(disk.MakeReadOnly());
    for (const char* reader : {"save show", "save check", "save backups", "save export -"}) {
        // A reader that had to create a lock, a log or a temporary file in the folder would fail
        // here.
        const Outcome read = RunIcefish(std::string(reader) + " " + dir);
        EXPECT_EQ(read.code, 0) << reader << "\n" << read.output;
    }
}

TEST_F(CommandLine, RunsThatWouldNeverEndSeedsThatWouldWrapAndAnEmptyFolderAreRefused) {
    // An empty --data-dir must not fall back to the player's own folder: HOME points here.
    const std::string home = "env -u XDG_DATA_HOME HOME=" + File("home").string();
    struct Case {
        const char* arguments;
        const char* named;  // the option the message speaks of
    };
    // Some numbers lie just past a bound: 31536001 seconds is one more than 365 days, 946080001
    // frames is one more than the same span at 30 frames a second, and 18446744073709551616 is 2
    // to the 64th, one more than a 64-bit unsigned number holds.
    const Case cases[] = {
        {"--frames 99999999999999999999", "--frames"},
        {"--frames 946080001", "--frames"},
        {"--seconds nan", "--seconds"},
        {"--seconds inf", "--seconds"},
        {"--seconds 1e300", "--seconds"},
        {"--seconds 31536001", "--seconds"},
        // Seeds that would wrap into others, and a run that never ends.
        {"--seed -1", "--seed"},
        {"--seed 18446744073709551616", "--seed"},
        {"sim --seed -1 --hours 0.01", "--seed"},
        {"sim --hours nan", "--hours"},
        {"--data-dir ''", "--data-dir"},
        {"--data-dir '' sim --hours 0.01", "--data-dir"},
    };
    for (const Case& c : cases) {
        // The cases about --data-dir bring their own; adding the test's folder as well would hide
        // the empty value.
        const bool ownFolder = std::string(c.arguments).find("--data-dir") == 0;
        const Outcome outcome = RunIcefish(
            "--headless " + std::string(c.arguments) + (ownFolder ? "" : " " + Dir()), home);
        EXPECT_EQ(outcome.code, 2) << c.arguments << "\n" << outcome.output;
        // Exit code 2 fits any bad argument, so the message must also name the option that was at
        // fault.
        EXPECT_NE(outcome.output.find(c.named), std::string::npos) << c.arguments << "\n"
                                                                   << outcome.output;
    }
    EXPECT_FALSE(std::filesystem::exists(File("home"))) << "the player's folder was used";
    // A run inside the bounds still goes.
    EXPECT_EQ(RunIcefish("--headless --seconds 0.5 " + Dir()).code, 0);
}

TEST_F(CommandLine, TheTerminalShowsOnlyWarningsUnlessVerboseAndTheLogKeepsEverything) {
    const Outcome quiet = RunIcefish("--headless --frames 3 " + Dir());
    EXPECT_EQ(quiet.code, 0);
    // Exactly empty: a run with nothing to warn about prints no line at all, while the same run's
    // log file holds the messages.
    EXPECT_EQ(quiet.output, "");
    const std::string logged = *engine::ReadFile(File("icefish.log"));
    EXPECT_NE(logged.find("logTest"), std::string::npos) << logged;

    const Outcome verbose = RunIcefish("--headless --frames 3 --verbose " + Dir());
    EXPECT_EQ(verbose.code, 0);
    // The "info: " prefix shows that the line was printed at its own level and not raised to a
    // warning.
    EXPECT_NE(verbose.output.find("info: logTest"), std::string::npos) << verbose.output;

    // A damaged save is worth the player's eye: it shows without --verbose, and in the file.
    Write("playerData.json", "damaged");
    const Outcome refused = RunIcefish("--headless --frames 1 " + Dir());
    // A rejected save does not fail the run, which makes the warning the only sign the player
    // gets.
    EXPECT_EQ(refused.code, 0);
    EXPECT_NE(refused.output.find("warning: save file rejected"), std::string::npos)
        << refused.output;
    EXPECT_NE(engine::ReadFile(File("icefish.log"))->find("warning: save file rejected"),
              std::string::npos);
}

// Works on LogFile directly, with a limit of 100 bytes that 30 lines of 10 bytes exceed several
// times over.
TEST(LogFile, NeverGrowsPastItsLimitAndKeepsTheFileBefore) {
    testing::TempFolder folder;
    const auto path = folder.path() / "game.log";
    // The += appends to a temporary copy of the path, giving game.log.1 and leaving path itself
    // alone.
    const auto before = std::filesystem::path(path) += ".1";
    {
        LogFile log(path, 100);
        // Counting from 100 keeps each number at three digits, so that all lines have the same
        // length and the number can be cut out by position.
        for (int i = 0; i < 30; ++i) log.Write("line " + std::to_string(100 + i));  // 9 + 1 bytes
    }
    EXPECT_LE(std::filesystem::file_size(path), 100u);
    EXPECT_LE(std::filesystem::file_size(before), 100u);
    const std::string last = *engine::ReadFile(path);
    const std::string earlier = *engine::ReadFile(before);
    EXPECT_EQ(last.substr(last.size() - 9), "line 129\n");
    // Nothing between the two files is lost: the old one ends where the new one begins.
    const int firstKept = std::stoi(last.substr(5, 3));
    EXPECT_NE(earlier.find("line " + std::to_string(firstKept - 1) + "\n"), std::string::npos)
        << earlier << "---\n"
        << last;

    // A file left over the limit by an earlier run is moved aside at the start.
    std::filesystem::resize_file(path, 500);
    LogFile reopened(path, 100);
    reopened.Write("fresh");
    // Only the new line is here, so the oversized file was moved aside before the write rather
    // than appended to.
    EXPECT_EQ(*engine::ReadFile(path), "fresh\n");
    // The full 500 bytes were kept, and they took the place of the earlier .1 file, which was at
    // most 100.
    EXPECT_EQ(std::filesystem::file_size(before), 500u);
}

}  // namespace
}  // namespace icefish
